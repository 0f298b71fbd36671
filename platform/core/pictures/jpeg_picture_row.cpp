// The JPEG row: read at libjpeg's reduced scale whenever the picture is
// wanted smaller, so a photo of hundreds of megapixels is decoded into a
// few megabytes.

#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/pictures/codec_picture_rows.h"
#include "platform/core/pictures/reduced_picture.h"

namespace platform {

namespace {

bool isJpeg(PictureBytes bytes) {
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The size the picture is read toward: the reduced size, or the largest
// side's square; none for the whole picture.
std::optional<PictureSize> targetOf(PictureSize picture, const PictureRequest& request) {
    if (request.reduceTo)
        return reducedSizeOf(picture, *request.reduceTo);
    if (request.largestSide > 0)
        return PictureSize{static_cast<std::uint64_t>(request.largestSide),
                           static_cast<std::uint64_t>(request.largestSide)};
    return std::nullopt;
}

int scaleOf(PictureSize picture, const PictureRequest& request) {
    const auto target = targetOf(picture, request);
    if (!target)
        return 8;
    return jpegScaleFor(picture.width, picture.height, static_cast<int>(target->width),
                        static_cast<int>(target->height));
}

std::optional<PictureCost> jpegCost(PictureBytes bytes, const PictureRequest& request) {
    const auto size = readJpegSize(bytes);
    if (!size)
        return std::nullopt;
    return PictureCost{*size, jpegScaledSize(*size, scaleOf(*size, request)), 24};
}

PictureResult jpegWhole(PictureBytes bytes, const PictureRequest& request) {
    auto decoded = request.largestSide > 0
                       ? decodeJpegFor(bytes, request.largestSide, request.largestSide)
                       : decodeJpeg(bytes);
    if (!decoded)
        return unreadablePicture(decoded.error());
    return Picture{std::move(*decoded), std::nullopt};
}

PictureResult jpegReduced(PictureBytes bytes, const PictureRequest& request) {
    const auto size = readJpegSize(bytes);
    if (!size)
        return unreadablePicture(size.error());
    const PictureSize target = reducedSizeOf(*size, *request.reduceTo);
    ReducedPictureRows rows(*request.reduceTo, false, false);
    return reducedFromRows(
        readJpegRows(bytes, static_cast<int>(target.width), static_cast<int>(target.height), rows),
        rows);
}

} // namespace

PictureRow jpegPictureRow() {
    return {.format = PictureFormat::jpeg,
            .recognise = isJpeg,
            .cost = jpegCost,
            .readWhole = jpegWhole,
            .readReduced = jpegReduced};
}

} // namespace platform
