#include "app/picture_editor.h"

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"

namespace app {

EditedIcon iconOfPicture(platform::Bitmap picture) {
    EditedIcon icon;
    icon.MaskBitmap =
        platform::Bitmap(picture.width(), picture.height(), platform::PixelFormat::pf8bit);
    // A picture whose alpha bytes are all 0 is opaque.
    const bool withAlpha = picture.hasAlpha();
    for (int y = 0; y < picture.height() && withAlpha; ++y)
        for (int x = 0; x < picture.width(); ++x)
            icon.MaskBitmap.setIndex(x, y, picture.pixel(x, y).alpha == 0 ? 255 : 0);
    if (!withAlpha)
        picture.setPixelFormat(platform::PixelFormat::pf24bit);
    icon.ColorBitmap = std::move(picture);
    return icon;
}

std::optional<EditedIcon> pictureAsIcon(const std::string& pictureFile) {
    auto bytes = platform::files::readFile(pictureFile);
    if (!bytes)
        return std::nullopt;
    auto picture = platform::decodeBmp(*bytes);
    if (!picture)
        return std::nullopt;
    return iconOfPicture(std::move(*picture));
}

} // namespace app
