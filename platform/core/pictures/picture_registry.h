#pragma once
// The one picture reader: a table with a row per format, each saying how
// the format is recognised by its bytes, what reading it costs, and how it
// is read whole and reduced. The import, the open dialog's preview and the
// command line all read pictures through it, each with its own request.
//
// The caps of picture_limits.h are checked against the buffer the reading
// will really allocate at the scale it reads at, from the headers alone,
// before anything is allocated: a 200-megapixel JPEG read at 1/8 scale
// costs what a 3-megapixel one does, while an interlaced PNG, which is only
// ever read whole, costs its whole size.

#include "platform/core/base/result.h"
#include "platform/core/pictures/picture_format.h"
#include "platform/core/pictures/picture_request.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

using PictureBytes = std::span<const std::uint8_t>;

struct PictureRow {
    PictureFormat format = PictureFormat::unknown;
    // True when bytes start as this format's files do.
    bool (*recognise)(PictureBytes bytes) = nullptr;
    // The cost of the request, from the headers; none when the reader
    // checks its own caps (or the headers cannot be read: the reading then
    // says why).
    std::optional<PictureCost> (*cost)(PictureBytes bytes, const PictureRequest& request) = nullptr;
    // The picture at its own size (or the format's cheaper scale for
    // request.largestSide).
    PictureResult (*readWhole)(PictureBytes bytes, const PictureRequest& request) = nullptr;
    // The reduced picture of request.reduceTo made while reading; none
    // here: read whole, then reduced.
    PictureResult (*readReduced)(PictureBytes bytes, const PictureRequest& request) = nullptr;
};

class PictureRegistry {
public:
    explicit PictureRegistry(std::vector<PictureRow> rows);

    // The format whose row recognises bytes (rows asked in order), or
    // unknown.
    PictureFormat recognise(PictureBytes bytes) const;

    // The picture bytes hold, read by the row that recognises them.
    PictureResult read(PictureBytes bytes, const PictureRequest& request) const;
    // The same, read as format whatever the bytes say (a caller that knows
    // the format from elsewhere); unrecognised when no row reads format.
    PictureResult readAs(PictureFormat format, PictureBytes bytes,
                         const PictureRequest& request) const;

    std::span<const PictureRow> rows() const { return rows_; }

private:
    std::vector<PictureRow> rows_;
};

// The rows of the picture codecs: BMP, PNG, JPEG, GIF, WMF and SVG (drawn
// at the size a request names). Icon and
// cursor files come with the icon file engine, which reads them.
std::vector<PictureRow> codecPictureRows();

// The reduced size of a width x height picture: each side limited to
// limit's on its own.
PictureSize reducedSizeOf(PictureSize picture, PictureSize limit);

} // namespace platform
