#pragma once
// The picture an overlay shows: a frozen grab of the whole screen and the
// same grab with the frames drawn on it. Both overlays (the real one and the
// scripted one) keep their pictures here, so the frames a test sees are the
// frames the user sees.

#include "platform/core/imaging/bitmap.h"
#include "platform/ui/screen.h"

namespace platform::ui {

// Inverts a dotted frame on target: every other pixel of the outline of
// [left, right) x [top, bottom), the dots lying where x + y is even in
// screen coordinates (origin is the screen position of target's (0, 0)), so
// a second call on the same rectangle restores every pixel. Each pixel of
// the outline is inverted once, corners included; clipped to target.
void invertFocusRect(Bitmap& target, ScreenPoint origin, int left, int top, int right, int bottom);

class FrozenScreen {
public:
    // grab: the screen's pixels of bounds, in the display format.
    FrozenScreen(ScreenArea bounds, Bitmap grab);

    const ScreenArea& bounds() const { return bounds_; }
    const Bitmap& frozen() const { return frozen_; }
    // The frozen grab with the frames drawn so far.
    const Bitmap& shown() const { return shown_; }

    void drawFocusRect(int left, int top, int right, int bottom);
    void copyArea(ScreenArea area, Bitmap& target) const;

private:
    ScreenArea bounds_;
    Bitmap frozen_;
    Bitmap shown_;
};

} // namespace platform::ui
