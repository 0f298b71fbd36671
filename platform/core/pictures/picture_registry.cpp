/*
 * Picks the row for some bytes, by asking the rows in turn or by a format the caller names, and
 * hands the request to readWith. There the row's cost is held against the caps before the row's
 * reader is called; then the picture is read whole, reduced while it is read, or read whole and
 * reduced afterwards. Failures come back as a PictureFault in the result.
 */
#include "platform/core/pictures/picture_registry.h"

#include "platform/core/pictures/reduced_picture.h"

#include <algorithm>

namespace platform {

namespace {

std::optional<PictureFault> beyondCaps(const PictureRow& row, PictureBytes bytes,
                                       const PictureRequest& request) {
    if (!row.cost)
        return std::nullopt;
    const std::optional<PictureCost> cost = row.cost(bytes, request);
    // The side limit looks at the picture itself, the pixel and byte caps at the buffer: a 40000 x
    // 100 picture is refused for its width although its pixels would fit.
    if (!cost ||
        (cost->picture.width <= kMaxPictureSide && cost->picture.height <= kMaxPictureSide &&
         fitsPictureLimits(cost->buffer.width, cost->buffer.height, cost->bitsPerPixel)))
        return std::nullopt;
    return PictureFault{PictureFailure::tooLarge,
                        "the picture is too large (" +
                            pictureSizeText(cost->picture.width, cost->picture.height) + ")",
                        cost->picture};
}

PictureResult readWith(const PictureRow& row, PictureBytes bytes, const PictureRequest& request) {
    if (auto fault = beyondCaps(row, bytes, request))
        return *fault;
    if (!request.reduceTo)
        return row.readWhole(bytes, request);
    // A row without readReduced, such as GIF's, falls through and holds the whole picture and the
    // reduced one together.
    if (row.readReduced)
        return row.readReduced(bytes, request);
    auto whole = row.readWhole(bytes, request);
    if (!whole)
        return whole.error();
    return reducedPicture(*whole, *request.reduceTo);
}

} // namespace

PictureRegistry::PictureRegistry(std::vector<PictureRow> rows) : rows_(std::move(rows)) {}

PictureFormat PictureRegistry::recognise(PictureBytes bytes) const {
    for (const PictureRow& row : rows_)
        if (row.recognise(bytes))
            return row.format;
    return PictureFormat::unknown;
}

PictureResult PictureRegistry::read(PictureBytes bytes, const PictureRequest& request) const {
    for (const PictureRow& row : rows_)
        if (row.recognise(bytes))
            return readWith(row, bytes, request);
    return PictureFault{PictureFailure::unrecognised, "not a picture", {}};
}

PictureResult PictureRegistry::readAs(PictureFormat format, PictureBytes bytes,
                                      const PictureRequest& request) const {
    const auto row = std::find_if(rows_.begin(), rows_.end(),
                                  [format](const PictureRow& r) { return r.format == format; });
    if (row == rows_.end())
        return PictureFault{PictureFailure::unrecognised, "not a picture", {}};
    return readWith(*row, bytes, request);
}

// The sides are cut independently, so proportions may change, and neither side grows: 100 x 3000
// within 256 x 256 becomes 100 x 256.
PictureSize reducedSizeOf(PictureSize picture, PictureSize limit) {
    return {std::min(picture.width, limit.width), std::min(picture.height, limit.height)};
}

} // namespace platform
