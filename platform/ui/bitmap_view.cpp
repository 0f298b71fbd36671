#include "platform/ui/bitmap_view.h"

#include <QPainter>
#include <cstring>

namespace platform::ui {

QImage toQImage(const Bitmap& bitmap) {
    if (bitmap.empty())
        return {};
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    const PixelFormat format = bitmap.pixelFormat();
    const bool fourBytes = format == PixelFormat::pf32bit || format == PixelFormat::pfDevice ||
                           format == PixelFormat::pfCustom;
    for (int y = 0; y < bitmap.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (fourBytes) {
            const auto row = bitmap.scanLine(y);
            for (int x = 0; x < bitmap.width(); ++x) {
                const std::uint8_t* p = row.data() + 4 * static_cast<std::size_t>(x);
                out[x] = qRgb(p[2], p[1], p[0]);
            }
        } else if (format == PixelFormat::pf24bit) {
            const auto row = bitmap.scanLine(y);
            for (int x = 0; x < bitmap.width(); ++x) {
                const std::uint8_t* p = row.data() + 3 * static_cast<std::size_t>(x);
                out[x] = qRgb(p[2], p[1], p[0]);
            }
        } else {
            for (int x = 0; x < bitmap.width(); ++x) {
                const Rgba p = bitmap.pixel(x, y);
                out[x] = qRgb(p.red, p.green, p.blue);
            }
        }
    }
    return image;
}

Bitmap fromQImage(const QImage& image) {
    if (image.isNull())
        return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap bitmap(source.width(), source.height(), PixelFormat::pf32bit);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto row = bitmap.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            std::uint8_t* p = row.data() + 4 * static_cast<std::size_t>(x);
            p[0] = static_cast<std::uint8_t>(qBlue(in[x]));
            p[1] = static_cast<std::uint8_t>(qGreen(in[x]));
            p[2] = static_cast<std::uint8_t>(qRed(in[x]));
            p[3] = static_cast<std::uint8_t>(qAlpha(in[x]));
        }
    }
    return bitmap;
}

BitmapView::BitmapView(QWidget* parent) : QWidget(parent) {}

void BitmapView::setBitmap(const Bitmap& bitmap) {
    image_ = toQImage(bitmap);
    update();
}

void BitmapView::clear() {
    image_ = QImage();
    update();
}

void BitmapView::paintEvent(QPaintEvent*) {
    if (image_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

} // namespace platform::ui
