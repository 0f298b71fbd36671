// The PNG row: read whole (flattened on request), or reduced row by row
// into the halftone stretch, holding only the rows the stretch needs.

#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/pictures/codec_picture_rows.h"
#include "platform/core/pictures/picture_background.h"
#include "platform/core/pictures/reduced_picture.h"

namespace platform {

namespace {

constexpr int kColourTypeWithAlpha = 6;

bool flattens(const PngHeader& header, const PictureRequest& request) {
    return request.flattenPngWithoutAlpha && header.colourType != kColourTypeWithAlpha;
}

// Read whole, the picture costs its size at 32 bits; reduced, only a row
// of it, unless it is interlaced (no row is whole before the last pass).
std::optional<PictureCost> pngCost(PictureBytes bytes, const PictureRequest& request) {
    const auto header = readPngHeader(bytes);
    if (!header)
        return std::nullopt;
    const PictureSize size{static_cast<std::uint64_t>(header->width),
                           static_cast<std::uint64_t>(header->height)};
    const bool byRows = request.reduceTo && !header->interlaced;
    return PictureCost{size, {size.width, byRows ? 1 : size.height}, 32};
}

PictureResult pngWhole(PictureBytes bytes, const PictureRequest& request) {
    auto header = readPngHeader(bytes);
    if (!header)
        return unreadablePicture(header.error());
    auto decoded = decodePng(bytes);
    if (!decoded)
        return damagedPicture(decoded.error());
    if (flattens(*header, request))
        return Picture{flattenedPicture(*decoded), std::nullopt};
    return Picture{std::move(*decoded), std::nullopt};
}

PictureResult pngReduced(PictureBytes bytes, const PictureRequest& request) {
    auto header = readPngHeader(bytes);
    if (!header)
        return unreadablePicture(header.error());
    const bool flatten = flattens(*header, request);
    ReducedPictureRows rows(*request.reduceTo, flatten, !flatten);
    const Expected<void> read = readPngRows(bytes, rows);
    if (!read)
        return damagedPicture(read.error());
    return reducedFromRows(read, rows);
}

} // namespace

PictureRow pngPictureRow() {
    return {.format = PictureFormat::png,
            .recognise = hasPngSignature,
            .cost = pngCost,
            .readWhole = pngWhole,
            .readReduced = pngReduced};
}

} // namespace platform
