#pragma once
// What a caller asks of the picture registry and what it gets back: the
// picture (its alpha in a pf32bit colour bitmap, or an icon image's mask),
// or a failure kind with the reader's own words for logs.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/metafiles/metafile.h"
#include "platform/core/pictures/picture_limits.h"

#include <optional>
#include <string>

namespace platform {

struct PictureRequest {
    // A PNG without an alpha channel (palette, grey, grey with alpha, RGB)
    // drawn over the near-white 0xFFFFFE, its transparency blended in, as a
    // pf24bit picture; a PNG with alpha keeps it. Without this every PNG
    // comes as it decodes (pf32bit, alpha 255 where it has none).
    bool flattenPngWithoutAlpha = false;
    // The frame of a GIF, from 0.
    int gifFrame = 0;
    // When above 0 (whole reading), the largest square the picture will be
    // made into: a format that reads itself smaller for less (a JPEG at
    // libjpeg's reduced scale, never below twice the side) does so.
    int largestSide = 0;
    // When set, the reduced reading: a pf32bit picture whose sides are the
    // picture's, each limited to this on its own, its colours by halftone
    // stretching and its alpha (of a picture that has alpha) by nearest
    // neighbour, 0 otherwise. A format that can reduces while it reads (a
    // JPEG at libjpeg's scale, a PNG row by row), never holding the whole.
    std::optional<PictureSize> reduceTo;
    // Draws the texts of a metafile; without one they are skipped.
    MetafileTextPainter text;
};

enum class PictureFailure {
    unrecognised, // the bytes are no picture the registry knows
    unreadable,   // not the format asked for, or headers that cannot be read
    damaged,      // the format's headers read, its picture data cut off or corrupt
    tooLarge,     // reading it would allocate beyond the caps of picture_limits.h
    noSuchFrame,  // the GIF has fewer frames than the frame asked for
};

struct PictureFault {
    PictureFailure kind = PictureFailure::unreadable;
    std::string detail; // the reader's own words
    PictureSize size;   // tooLarge: the picture's size; noSuchFrame: width = frames it has
};

struct Picture {
    Bitmap colour;
    // The mask of an icon image; none for a picture, whose alpha (if any)
    // decides.
    std::optional<Bitmap> mask;
};

using PictureResult = Expected<Picture, PictureFault>;

inline PictureFault unreadablePicture(const Error& error) {
    return PictureFault{error.damagedData ? PictureFailure::damaged : PictureFailure::unreadable,
                        error.message, {}};
}

// A picture whose headers read but whose data did not.
inline PictureFault damagedPicture(const Error& error) {
    return PictureFault{PictureFailure::damaged, error.message, {}};
}

} // namespace platform
