#pragma once
// Where the frame picker puts things: the strip of frames one below the
// other (frame i at (0, h x i), h the GIF's logical screen height), its
// place in the scroll box, the frame under a point and the preview's
// offset. Sizes are 64-bit: a strip is n times the screen height, which a
// small file can make huge, so the picker never makes the strip as one
// bitmap, only the part on view (stripPart).

#include "gifpicker/gif_picture.h"
#include "platform/core/imaging/bitmap.h"

#include <cstdint>
#include <optional>

namespace gifpicker {

struct StripSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

// w x (h x n).
StripSize stripSize(const GifPicture& picture);

// The strip's top-left corner in the scroll box: centred along an axis
// where the strip is shorter than the box's side less 4, else 0.
struct StripPosition {
    int left = 0;
    int top = 0;
};
StripPosition stripPosition(StripSize strip, int boxWidth, int boxHeight);

// The frame number under strip row y: y div h, truncating toward zero, as
// the hover text shows it (it may name no frame); nullopt when h < 1.
std::optional<std::int64_t> frameNumberAt(const GifPicture& picture, std::int64_t y);
// The frame under row y when there is one.
std::optional<int> frameAt(const GifPicture& picture, std::int64_t y);

// Where a frame is drawn on the preview: ((preview width - w) div 2,
// (preview height - h) div 2).
StripPosition previewOffset(const GifPicture& picture, int previewWidth, int previewHeight);

// The part of the strip from (left, top), width x height pixels: white, with
// every frame that reaches into it drawn at its place.
platform::Bitmap stripPart(const GifPicture& picture, std::int64_t left, std::int64_t top,
                           int width, int height);

// The preview box: white with a black outline, the frame drawn at the
// preview offset (cut at the box's edges).
platform::Bitmap previewPicture(const GifPicture& picture, int frame, int width, int height);

} // namespace gifpicker
