/*
 * Keeps two copies of one screen grab: dotted frames are inverted into the second, while areas are
 * copied out of the first, so a frame never ends up in copied pixels. Callers pass screen
 * coordinates, and the top left of the bounds is subtracted where a pixel is touched. A frame is
 * taken away by drawing the same rectangle again.
 */
#include "platform/ui/frozen_screen.h"

#include <algorithm>
#include <utility>

namespace platform::ui {

namespace {

void invertDot(Bitmap& target, ScreenPoint origin, int x, int y) {
    // Parity is taken before origin is subtracted, so the dots keep their places wherever target
    // lies: (3, 4) is skipped, (3, 5) inverted.
    if (((x + y) & 1) != 0)
        return;
    const int column = x - origin.x;
    const int row = y - origin.y;
    if (column < 0 || row < 0 || column >= target.width() || row >= target.height())
        return;
    Rgba value = target.pixel(column, row);
    value.red = static_cast<std::uint8_t>(~value.red);
    value.green = static_cast<std::uint8_t>(~value.green);
    value.blue = static_cast<std::uint8_t>(~value.blue);
    target.setPixel(column, row, value);
}

} // namespace

void invertFocusRect(Bitmap& target, ScreenPoint origin, int left, int top, int right,
                     int bottom) {
    if (right <= left || bottom <= top)
        return;
    const int last = right - 1;
    const int lowest = bottom - 1;
    for (int x = left; x <= last; ++x) {
        invertDot(target, origin, x, top);
        // In a frame one pixel high both lines coincide, and a second inversion would undo the
        // first.
        if (lowest != top)
            invertDot(target, origin, x, lowest);
    }
    // The side lines without the corners, which the top and bottom lines hold.
    for (int y = top + 1; y < lowest; ++y) {
        invertDot(target, origin, left, y);
        if (last != left)
            invertDot(target, origin, last, y);
    }
}

// shown_ copies frozen_, not the moved-from grab, so it must stay declared after frozen_.
FrozenScreen::FrozenScreen(ScreenArea bounds, Bitmap grab)
    : bounds_(bounds), frozen_(std::move(grab)), shown_(frozen_) {}

void FrozenScreen::drawFocusRect(int left, int top, int right, int bottom) {
    invertFocusRect(shown_, {bounds_.left, bounds_.top}, left, top, right, bottom);
}

void FrozenScreen::copyArea(ScreenArea area, Bitmap& target) const {
    // The part of the area that lies on the frozen screen and on the target.
    const int fromX = std::max(area.left, bounds_.left);
    const int fromY = std::max(area.top, bounds_.top);
    // With area.left 100 and bounds_.left 120, copying starts at target column 20; the columns
    // before it keep their old pixels.
    const int toX = std::min({area.left + area.width, bounds_.left + frozen_.width(),
                              area.left + target.width()});
    const int toY = std::min({area.top + area.height, bounds_.top + frozen_.height(),
                              area.top + target.height()});
    for (int y = fromY; y < toY; ++y)
        for (int x = fromX; x < toX; ++x)
            target.setPixel(x - area.left, y - area.top,
                            frozen_.pixel(x - bounds_.left, y - bounds_.top));
}

} // namespace platform::ui
