// Any bytes taken the import's way: read as the picture their content
// says, made into the editor's picture (a PNG or JPEG while it is read),
// turned into an icon image and written as an icon file in memory. An
// error anywhere is fine; a fault, a result outside the editor's sides, or
// a picture made while reading that is not the reduction of the picture
// read whole (at the same scale) is not.

#include "app/picture_conversion.h"
#include "app/picture_editor.h"
#include "iconfile/icon_writer.h"
#include "iconfile/picture_registry.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/imaging/icon.h"

#include <cstdlib>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const platform::PictureFormat format = iconfile::pictureRegistry().recognise(bytes);
    platform::Bitmap picture;
    if (format == platform::PictureFormat::gif) {
        auto frames = platform::decodeGifFrames(bytes);
        if (!frames)
            return 0;
        picture = platform::gifFrameBitmap(frames->back());
    } else if (format != platform::PictureFormat::png && format != platform::PictureFormat::jpeg) {
        auto decoded = app::convertedPicture(bytes, format);
        if (!decoded.outcome.ok())
            return 0;
        picture = std::move(decoded.bitmap);
    }
    platform::Bitmap scaled;
    if (picture.empty()) {
        app::DecodedPicture made = app::editorPictureOf(bytes, format);
        // The same picture read whole, at the scale the road reads it at.
        std::optional<platform::Bitmap> whole;
        // Read whole, a PNG may be beyond the caps that its rows keep.
        bool wholeTooLarge = false;
        if (format == platform::PictureFormat::png) {
            auto decoded = app::convertedPicture(bytes, format);
            if (decoded.outcome.ok())
                whole = std::move(decoded.bitmap);
            wholeTooLarge = decoded.outcome.failure == app::PictureFailure::tooLarge;
        } else if (auto size = platform::readJpegSize(bytes)) {
            const auto target = app::editorSizeFor(size->width, size->height);
            if (auto decoded = platform::decodeJpegFor(bytes, static_cast<int>(target.width),
                                                       static_cast<int>(target.height)))
                whole = std::move(*decoded);
        }
        if (made.outcome.ok() != whole.has_value() && !(made.outcome.ok() && wholeTooLarge))
            std::abort();
        if (!whole)
            return 0;
        if (!(made.bitmap == app::editorPicture(*whole)))
            std::abort();
        scaled = std::move(made.bitmap);
    } else {
        scaled = app::editorPicture(picture);
    }
    if (scaled.width() > 256 || scaled.height() > 256 ||
        scaled.pixelFormat() != platform::PixelFormat::pf32bit)
        std::abort();
    // The editor's picture file as the editor reads it back.
    auto reread = platform::decodeBmp(platform::encodeBmp(scaled));
    if (!reread || !(*reread == scaled))
        std::abort();
    const platform::IconImage icon = app::iconOfPicture(std::move(*reread));
    auto file = iconfile::singleImageIcoBytes(
        platform::createIconIndirect(icon.colour(), icon.mask()),
        iconfile::iconBitCountFor(icon.colour().pixelFormat()));
    if (!file)
        std::abort();
    return 0;
}
