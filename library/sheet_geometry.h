#pragma once
// The layout of the icon sheet: square 128-pixel cells, row by row, as many
// columns as the view's width allows (never fewer than two). Qt-free, so the
// arithmetic can be checked on its own.

#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/colour.h"

#include <string>

namespace library {

inline constexpr int kCellPitch = 128;
inline constexpr int kLargestIcon = 118;
inline constexpr int kCaptionWidth = 126;
inline constexpr int kCaptionBottom = 122;
// The view keeps this much of its client area free around the sheet.
inline constexpr int kViewMargin = 24;

struct CellOrigin {
    int x = 0;
    int y = 0;
    friend constexpr bool operator==(const CellOrigin&, const CellOrigin&) = default;
};

// Columns for a view of client width W: (W - 24) div 128, at least 2.
int sheetColumnsFor(int clientWidth);
// Width of the sheet bitmap: wide enough for the columns plus a 3-pixel
// edge, or the view's width less its margin, whichever is larger.
int sheetWidthFor(int columns, int clientWidth);
CellOrigin cellOrigin(int index, int columns);
// The index under a sheet point; may lie outside the list (the callers
// check), and a point in the right margin counts into the next row.
int hitIndex(int x, int y, int columns);

// The outline colour of a cell: the first character of its description
// line, as a signed byte, times 2533.
platform::ColorRef cellColour(const std::string& description);

struct IconSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(const IconSize&, const IconSize&) = default;
};
// The size an icon is drawn at: its own, or shrunk so that its larger side
// is 118 (single-precision factor, truncated, as the sheet always did).
IconSize drawnIconSize(int width, int height);

// The cell outline (right and bottom exclusive) and the selection frame.
platform::Rect cellOutline(CellOrigin origin);
platform::Rect selectionFrameOf(CellOrigin origin);
// Where a caption of the given text size goes in its cell.
platform::Rect captionRect(CellOrigin origin, int textWidth, int textHeight);

} // namespace library
