/*
 * Shows a frozen grab in a frameless widget and turns a left button release or Escape into a
 * single callback. The picture exists twice: frames are inverted in screen_, and image_ is the
 * QImage copy that gets painted, so each frame drawn is carried from the first to the second
 * before the repaint. Callers speak in screen coordinates while both pictures start at (0, 0), so
 * the corner of the bounds is subtracted on the way.
 */
#include "platform/ui/qt_screen_overlay.h"

#include "platform/ui/bitmap_view.h"
#include "platform/ui/portal_screenshot.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cstring>
#include <utility>

namespace platform::ui {

ScreenOverlayWidget::ScreenOverlayWidget(FrozenScreen screen, std::function<void()> onRelease)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::BypassWindowManagerHint),
      screen_(std::move(screen)), image_(toQImage(screen_.shown())),
      onRelease_(std::move(onRelease)) {
    setObjectName(QStringLiteral("ScreenOverlay"));
    // paintEvent covers its whole rectangle from image_, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    const ScreenArea& bounds = screen_.bounds();
    setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void ScreenOverlayWidget::drawFocusRect(int left, int top, int right, int bottom) {
    screen_.drawFocusRect(left, top, right, bottom);
    // A QRect made of two points includes both, hence the - 1: left 10 and right 20 give columns
    // 10 to 19.
    const QRect frame(QPoint(left, top), QPoint(right - 1, bottom - 1));
    syncImage(frame);
    update(frame.translated(-screen_.bounds().left, -screen_.bounds().top));
}

void ScreenOverlayWidget::syncImage(const QRect& area) {
    const ScreenArea& bounds = screen_.bounds();
    // With bounds starting at -1920, screen x -1900 becomes column 20. The intersection keeps both
    // row accesses inside the image; an empty one skips the loops.
    const QRect part =
        area.translated(-bounds.left, -bounds.top).intersected(image_.rect());
    const Bitmap& shown = screen_.shown();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto row = shown.scanLine(y);
        auto* out = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = part.left(); x <= part.right(); ++x) {
            const auto at = static_cast<std::size_t>(x) * 4;
            // The bitmap has four bytes per pixel, blue first: column 3 starts at byte 12 and its
            // red is byte 14.
            out[x] = qRgb(row[at + 2], row[at + 1], row[at]);
        }
    }
}

void ScreenOverlayWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), image_, event->rect());
}

void ScreenOverlayWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        released();
}

void ScreenOverlayWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        released();
}

void ScreenOverlayWidget::released() {
    // Once only; the callback may close the overlay.
    if (auto callback = std::exchange(onRelease_, nullptr))
        callback();
}

QtScreenOverlay::QtScreenOverlay(FrozenScreen screen, std::function<void()> onRelease)
    : widget_(new ScreenOverlayWidget(std::move(screen), std::move(onRelease))) {
    // A Wayland client cannot place its own top-level window, so the geometry set in the
    // constructor is not enough there.
    if (onWayland())
        widget_->showFullScreen();
    else
        widget_->show();
    widget_->raise();
    widget_->activateWindow();
    // Qt lets only a visible widget grab input, so this follows show.
    widget_->grabMouse(Qt::CrossCursor);
    widget_->grabKeyboard();
}

QtScreenOverlay::~QtScreenOverlay() {
    // deleteLater destroys the widget only on a later turn of the event loop, so input and screen
    // are given back here at once.
    widget_->releaseKeyboard();
    widget_->releaseMouse();
    widget_->hide();
}

void QtScreenOverlay::drawFocusRect(int left, int top, int right, int bottom) {
    widget_->drawFocusRect(left, top, right, bottom);
}

void QtScreenOverlay::copyArea(ScreenArea area, Bitmap& target) const {
    widget_->screen().copyArea(area, target);
}

} // namespace platform::ui
