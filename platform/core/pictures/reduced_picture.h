#pragma once
// The reduced reading of a picture: a pf32bit picture whose sides are the
// picture's, each limited on its own (the aspect is not kept), its colours
// by halftone stretching, its alpha by nearest neighbour from a picture
// with alpha and 0 otherwise. Made either from the whole picture or from
// its rows while a reader hands them out; both give the same pixels.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/halftone.h"
#include "platform/core/pictures/picture_limits.h"
#include "platform/core/pictures/picture_request.h"
#include "platform/core/pictures/picture_row_sink.h"

#include <memory>
#include <vector>

namespace platform {

// From a whole bitmap: the alpha is kept from a pf32bit one. The mask of an
// icon image is sampled as the alpha is.
Bitmap reducedPicture(const Bitmap& source, PictureSize limit);
Picture reducedPicture(const Picture& source, PictureSize limit);

// From rows as a reader hands them out: each row (flattened first where
// asked) goes into the halftone stretch, and its alpha, when kept, is
// sampled into the rows that take theirs from it.
class ReducedPictureRows final : public PictureRowSink {
public:
    // flatten: drawn over the picture background first (the alpha then 0,
    // as from a picture without alpha); keepAlpha: the alpha sampled.
    ReducedPictureRows(PictureSize limit, bool flatten, bool keepAlpha)
        : limit_(limit), flatten_(flatten), keepAlpha_(keepAlpha) {}

    void begin(int width, int height) override;
    void row(int y, std::span<const std::uint8_t> pixels) override;

    bool complete() const { return reducer_ && reducer_->finished(); }
    Bitmap take() { return std::move(picture_); }

private:
    void putColours(int y, std::span<const Rgba> row);
    void sampleAlpha(int y, std::span<const std::uint8_t> pixels);

    PictureSize limit_;
    bool flatten_;
    bool keepAlpha_;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    int nextAlphaRow_ = 0;
    Bitmap picture_;
    std::unique_ptr<HalftoneReducer> reducer_;
    std::vector<std::uint8_t> flat_;
};

// The reduced picture a reading through rows made, or why not.
PictureResult reducedFromRows(const Expected<void>& read, ReducedPictureRows& rows);

} // namespace platform
