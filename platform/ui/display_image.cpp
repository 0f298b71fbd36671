#include "platform/ui/display_image.h"

#include <algorithm>
#include <cstring>

namespace platform::ui {

Bitmap displayBitmapOf(const QImage& image) {
    if (image.isNull())
        return {};
    // RGB32 rows are blue, green, red, 0xff in memory: the display format
    // but for the fourth byte, which the display format keeps at 0.
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap(source.width(), source.height(), PixelFormat::pfDevice);
    const auto rowBytes = static_cast<std::size_t>(source.width()) * 4;
    for (int y = 0; y < source.height(); ++y) {
        const auto row = bitmap.scanLine(y);
        std::memcpy(row.data(), source.constScanLine(y), rowBytes);
        for (std::size_t x = 3; x < rowBytes; x += 4)
            row[x] = 0;
    }
    return bitmap;
}

} // namespace platform::ui
