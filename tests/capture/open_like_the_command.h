#pragma once
// The capture dialog as the capture command prepares it before showing it:
// both sizes 256, the whole preview painted red with a red brush, then both
// sizes 48.

#include "capture/Selectarea.h"
#include "platform/core/imaging/canvas.h"

#include <QSlider>

namespace capture_test {

inline constexpr platform::ColorRef kRed = platform::rgb(255, 0, 0);

inline void openLikeTheCaptureCommand(TForm2& dialog) {
    dialog.TrackBar1->setValue(256);
    dialog.TrackBar2->setValue(256);
    dialog.Image1BrushColour = kRed;
    platform::fillRect(dialog.Image1Picture, {-1, -1, 257, 257}, kRed);
    dialog.TrackBar1->setValue(48);
    dialog.TrackBar2->setValue(48);
}

} // namespace capture_test
