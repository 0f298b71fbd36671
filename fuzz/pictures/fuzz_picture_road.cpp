// Any bytes taken the import's way: read as the picture their content
// says, made into the editor's picture, turned into an icon image and
// written as an icon file in memory. An error anywhere is fine; a fault,
// or a result outside the editor's sides, is not.

#include "app/picture_conversion.h"
#include "app/picture_editor.h"
#include "iconfile/icon_writer.h"
#include "platform/core/bmp_codec.h"
#include "platform/core/gif_codec.h"
#include "platform/core/icon.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const platform::PictureFormat format = platform::sniffPictureFormat(bytes);
    platform::Bitmap picture;
    if (format == platform::PictureFormat::gif) {
        auto frames = platform::decodeGifFrames(bytes);
        if (!frames)
            return 0;
        picture = platform::gifFrameBitmap(frames->back());
    } else {
        auto decoded = app::decodePicture(bytes, format);
        if (!decoded.outcome.ok())
            return 0;
        picture = std::move(decoded.bitmap);
    }
    const platform::Bitmap scaled = app::editorPicture(picture);
    if (scaled.width() > 256 || scaled.height() > 256 ||
        scaled.pixelFormat() != platform::PixelFormat::pf32bit)
        std::abort();
    // The editor's picture file as the editor reads it back.
    auto reread = platform::decodeBmp(platform::encodeBmp(scaled));
    if (!reread || !(*reread == scaled))
        std::abort();
    const app::EditedIcon icon = app::iconOfPicture(std::move(*reread));
    auto file = iconfile::singleImageIcoBytes(
        platform::createIconIndirect(icon.ColorBitmap, icon.MaskBitmap),
        iconfile::iconBitCountFor(icon.ColorBitmap.pixelFormat()));
    if (!file)
        std::abort();
    return 0;
}
