#pragma once
// The HALFTONE stretch of StretchBlt (see stretch.h for what it computes),
// handing out its result a row at a time so that a caller can put each row
// where it belongs without an intermediate bitmap.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace platform {

// Receives row y (0 at the window's top) of a stretch result.
using StretchedRowSink = std::function<void(int y, std::span<const Rgba> row)>;

// The window part of the source area stretched to width x height, row by
// row, top row first. Alpha is averaged only with withAlpha (it is 0 in the
// rows otherwise), as only a pf32bit result keeps it.
void halftoneRows(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                  bool withAlpha, const StretchedRowSink& sink);

// The same stretch of a whole picture fed a row at a time, top row first,
// for a decoder that reduces while it reads: only the few source rows that
// the target row in the making needs are kept, never the whole picture.
// Each target row goes to the sink as soon as its last source row has come,
// with the very values halftoneRows gives for that source.
class HalftoneReducer {
public:
    // Source rows of sourceWidth pixels, bytesPerPixel (3 or 4) apart, blue
    // first; the fourth byte is averaged as alpha only with withAlpha.
    HalftoneReducer(int sourceWidth, int sourceHeight, int width, int height, int bytesPerPixel,
                    bool withAlpha, StretchedRowSink sink);
    ~HalftoneReducer();
    HalftoneReducer(const HalftoneReducer&) = delete;
    HalftoneReducer& operator=(const HalftoneReducer&) = delete;

    // The next source row (rows past the last are ignored).
    void addRow(std::span<const std::uint8_t> row);
    // True once every target row has gone to the sink.
    bool finished() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform
