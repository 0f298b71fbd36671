#pragma once
// The arithmetic of the capture dialog, free of any window: where the
// tracking frame lies around the pointer, which screen area a grab copies,
// the sizes of the size list, how far the picture may be moved in the
// preview, and the preview itself.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/colour.h"

#include <optional>
#include <string>

namespace capture {

// The largest side of the capture area and of the preview.
inline constexpr int kMaxSide = 256;
// Every redraw clears this rectangle of the preview (the pen's outline of
// the clearing falls outside the picture).
inline constexpr platform::Rect kClearRect{-1, -1, kMaxSide + 1, kMaxSide + 1};
// Where the pointer is taken to be before the first timer tick: far off
// every screen, so a release before it copies nothing.
inline constexpr int kNoCursor = -1000;

// The tracking frame around a centre: its left and top lines just outside
// the area a grab copies, its right and bottom lines on the area's last
// column and row (right and bottom exclusive). Halves truncate toward zero.
platform::Rect frameAround(int centreX, int centreY, int width, int height);

// The top-left corner of the area a grab copies, for the same centre.
int areaLeft(int centreX, int width);
int areaTop(int centreY, int height);

// The size of item 0-5 of the size list ("16 x 16" ... "256 x 256").
std::optional<int> listItemSize(int itemIndex);
// The list's items as shown.
const char* listItemText(int itemIndex);
inline constexpr int kListItems = 6;

// The size as the size box shows it after a redraw: "48x48".
std::string sizeText(int width, int height);

// An offset of the picture after a move: from -(picture side), where the
// picture lies wholly left of or above the preview, to the preview's side,
// where it lies wholly right of or below it.
int clampOffset(int offset, int pictureSide, int previewSide);

// The preview: width x height of the fill colour with the picture drawn at
// (offsetX, offsetY), cut to the preview; in the given pixel format.
platform::Bitmap composePreview(int width, int height, platform::PixelFormat format,
                                platform::ColorRef fill, const platform::Bitmap& picture,
                                int offsetX, int offsetY);

// The picture of the capture button: 32 x 31, a black cross of two-pixel
// lines through the middle on white, monochrome.
platform::Bitmap crossGlyph();

} // namespace capture
