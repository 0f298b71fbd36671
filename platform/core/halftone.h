#pragma once
// The HALFTONE stretch of StretchBlt (see stretch.h for what it computes),
// handing out its result a row at a time so that a caller can put each row
// where it belongs without an intermediate bitmap.

#include "platform/core/bitmap.h"
#include "platform/core/canvas.h"

#include <functional>
#include <span>

namespace platform {

// Receives row y (0 at the window's top) of a stretch result.
using StretchedRowSink = std::function<void(int y, std::span<const Rgba> row)>;

// The window part of the source area stretched to width x height, row by
// row, top row first. Alpha is averaged only with withAlpha (it is 0 in the
// rows otherwise), as only a pf32bit result keeps it.
void halftoneRows(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                  bool withAlpha, const StretchedRowSink& sink);

} // namespace platform
