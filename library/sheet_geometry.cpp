/*
 * Turns list indices into cell positions and back, and works out sizes and colours within a cell.
 * The column count comes from the caller, so cellOrigin and hitIndex undo each other only when
 * given the same one.
 */
#include "library/sheet_geometry.h"

#include <algorithm>
#include <cstdint>

namespace library {

int sheetColumnsFor(int clientWidth) {
    // A width of 1000 gives 976 / 128 = 7 columns.
    return std::max(2, (clientWidth - kViewMargin) / kCellPitch);
}

int sheetWidthFor(int columns, int clientWidth) {
    return std::max(kCellPitch * columns + 3, clientWidth - kViewMargin);
}

CellOrigin cellOrigin(int index, int columns) {
    return CellOrigin{kCellPitch * (index % columns), kCellPitch * (index / columns)};
}

int hitIndex(int x, int y, int columns) {
    // With 7 columns, x = 900 in the first row gives 7, the first cell of the second row.
    return (y / kCellPitch) * columns + x / kCellPitch;
}

platform::ColorRef cellColour(const std::string& description) {
    // The cast gives the same sign whether plain char is signed or not. An 'A' leads to 65 * 2533
    // = 164645, or 0x028325.
    const auto first =
        description.empty() ? std::int8_t{0} : static_cast<std::int8_t>(description.front());
    // Lines that start with a byte above 127 give a negative product; its
    // low three bytes are the colour, as the value would be on the screen.
    const auto value = static_cast<std::uint32_t>(static_cast<std::int32_t>(first) * 2533);
    return value & 0x00FFFFFFu;
}

IconSize drawnIconSize(int width, int height) {
    if (width <= kLargestIcon && height <= kLargestIcon)
        return {width, height};
    // An icon of 256 by 128 gets the factor 118 / 256 and becomes 118 by 59.
    const float factor =
        static_cast<float>(kLargestIcon) / static_cast<float>(std::max(width, height));
    return {static_cast<int>(static_cast<float>(width) * factor),
            static_cast<int>(static_cast<float>(height) * factor)};
}

platform::Rect cellOutline(CellOrigin origin) {
    return {origin.x, origin.y, origin.x + kCellPitch - 1, origin.y + kCellPitch - 1};
}

platform::Rect selectionFrameOf(CellOrigin origin) {
    return {origin.x + 4, origin.y + 4, origin.x + 123, origin.y + 123};
}

platform::Rect captionRect(CellOrigin origin, int textWidth, int textHeight) {
    const int width = std::min(textWidth, kCaptionWidth);
    return {origin.x + (kCellPitch - width) / 2, origin.y + kCaptionBottom - textHeight,
            origin.x + (kCellPitch + width) / 2, origin.y + kCaptionBottom};
}

} // namespace library
