// Grabbing the screen: the press on the cross, the frame that follows the
// pointer at every timer tick, and the release that copies the area.
#include "capture/Selectarea.h"

#include "capture/capture_geometry.h"
#include "capture/capture_messages.h"

#include <QIcon>
#include <QTimer>
#include <QToolButton>

void TForm2::drawFrameAround(int x, int y) {
    const platform::Rect frame = capture::frameAround(x, y, AreaWidth, AreaHeight);
    overlay_->drawFocusRect(frame.left, frame.top, frame.right, frame.bottom);
}

void TForm2::SpeedButton4MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (tracking())
        return;
    LastCursorX = capture::kNoCursor;
    LastCursorY = capture::kNoCursor;
    // The cross seems lifted off the button.
    SpeedButton4->setIcon(QIcon());
    hide();
    // The overlay freezes the screen without this dialog on it, and takes
    // the mouse (with the cross cursor) until the release.
    auto shown = host_.showScreenOverlay([this] {
        if (tracking())
            SpeedButton4MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
    });
    if (!shown) {
        SpeedButton4->setIcon(SpeedButton1->icon());
        show();
        host_.showMessage(capture::screenFailureMessage(shown.failure(), host_));
        return;
    }
    overlay_ = std::move(shown).value();
    Timer2->start();
}

void TForm2::Timer2Timer() {
    if (!tracking())
        return;
    // The frame of the last tick goes, the new one comes.
    drawFrameAround(LastCursorX, LastCursorY);
    const platform::ui::ScreenPoint at = host_.cursorPos();
    drawFrameAround(at.x, at.y);
    LastCursorX = at.x;
    LastCursorY = at.y;
}

void TForm2::SpeedButton4MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (!tracking())
        return;
    OffsetX = 0;
    OffsetY = 0;
    SpeedButton4->setIcon(SpeedButton1->icon());
    Timer2->stop();
    drawFrameAround(LastCursorX, LastCursorY);

    // Centred on the pointer of the last tick, not on the release point;
    // what lies off the screen stays red.
    CapturedBitmap = platform::Bitmap(AreaWidth, AreaHeight, platform::PixelFormat::pfDevice);
    CapturedBitmap.fill(platform::rgb(255, 0, 0));
    overlay_->copyArea({capture::areaLeft(LastCursorX, AreaWidth),
                        capture::areaTop(LastCursorY, AreaHeight), AreaWidth, AreaHeight},
                       CapturedBitmap);
    endTracking();
    SpeedButton1Click();
    show();
}

void TForm2::endTracking() {
    Timer2->stop();
    overlay_.reset();
}
