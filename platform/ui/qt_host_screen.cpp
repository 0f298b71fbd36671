// The screen services of the real host: the pointer, the colour under it,
// synthetic clicks and grabs of an area.

#include "platform/ui/bitmap_view.h"
#include "platform/ui/display_image.h"
#include "platform/ui/frozen_screen.h"
#include "platform/ui/portal_screenshot.h"
#include "platform/ui/qt_host.h"
#include "platform/ui/qt_screen_overlay.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace platform::ui {

namespace {

// How long the windows below a hidden one get to paint before a grab.
constexpr int kSettleMilliseconds = 150;

bool onX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

ColorRef colourOf(const QImage& image) {
    if (image.isNull())
        return 0;
    const QColor colour = image.pixelColor(0, 0);
    return rgb(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue()));
}

QRect rectOf(ScreenArea area) {
    return {area.left, area.top, area.width, area.height};
}

} // namespace

ScreenPoint QtHost::cursorPos() {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

ColorRef QtHost::screenPixel(ScreenPoint point) {
    const QPoint at(point.x, point.y);
    // Our own windows draw their own pixels exactly, whatever the display
    // server lets a program read back.
    if (QWidget* under = QApplication::widgetAt(at); under != nullptr) {
        QWidget* window = under->window();
        const QPoint local = window->mapFromGlobal(at);
        return colourOf(window->grab(QRect(local, QSize(1, 1))).toImage());
    }
    QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr)
        return 0;
    const QPoint local = at - screen->geometry().topLeft();
    return colourOf(screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage());
}

bool QtHost::setCursorPos(ScreenPoint point) {
    // Only X11 lets a program move the pointer.
    if (!onX11())
        return false;
    QCursor::setPos(point.x, point.y);
    return true;
}

void QtHost::clickAtCursor() {
    const QPoint at = QCursor::pos();
    QPointer<QWidget> target = QApplication::widgetAt(at);
    if (target == nullptr)
        return;
    const QPointF local = target->mapFromGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, QPointF(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The press may have closed the widget.
    if (target == nullptr)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, QPointF(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

ScreenArea QtHost::screenArea() {
    QRect bounds;
    for (const QScreen* screen : QGuiApplication::screens())
        bounds = bounds.united(screen->geometry());
    return {bounds.x(), bounds.y(), bounds.width(), bounds.height()};
}

ScreenResult<Bitmap> QtHost::grabScreen(ScreenArea area, ColorRef outside) {
    if (QGuiApplication::screens().isEmpty())
        return ScreenFailure::NoScreen;
    Bitmap picture(area.width, area.height, PixelFormat::pfDevice);
    picture.fill(outside);
    if (picture.empty())
        return picture;
    const QRect wanted = rectOf(area);

    if (onWayland()) {
        // Wayland gives no program the screen; the desktop portal does.
        auto shot = portalScreenshot();
        if (!shot)
            return shot.failure();
        const ScreenArea bounds = screenArea();
        Bitmap whole = std::move(shot).value();
        // The portal hands the screen in device pixels.
        if (whole.width() != bounds.width || whole.height() != bounds.height)
            whole = displayBitmapOf(toQImage(whole).scaled(
                bounds.width, bounds.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        FrozenScreen(bounds, std::move(whole)).copyArea(area, picture);
        return picture;
    }

    bool refused = false;
    bool grabbed = false;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect geometry = screen->geometry();
        const QRect part = wanted.intersected(geometry);
        if (part.isEmpty())
            continue;
        QImage image = screen
                           ->grabWindow(0, part.x() - geometry.x(), part.y() - geometry.y(),
                                        part.width(), part.height())
                           .toImage();
        if (image.isNull()) {
            refused = true;
            continue;
        }
        // A screen scaled by the desktop grabs in device pixels.
        if (image.size() != part.size())
            image = image.scaled(part.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        FrozenScreen({part.x(), part.y(), part.width(), part.height()}, displayBitmapOf(image))
            .copyArea(area, picture);
        grabbed = true;
    }
    if (refused && !grabbed)
        return ScreenFailure::NoScreen;
    return picture;
}

ScreenResult<std::unique_ptr<ScreenOverlay>>
QtHost::showScreenOverlay(std::function<void()> onRelease) {
    // A window the caller has just hidden still shows on the screen until
    // the windows below it have painted again; give them that moment.
    QEventLoop settle;
    QTimer::singleShot(kSettleMilliseconds, &settle, &QEventLoop::quit);
    settle.exec(QEventLoop::ExcludeUserInputEvents);

    const ScreenArea bounds = screenArea();
    auto grab = grabScreen(bounds, 0);
    if (!grab)
        return grab.failure();
    std::unique_ptr<ScreenOverlay> overlay = std::make_unique<QtScreenOverlay>(
        FrozenScreen(bounds, std::move(grab).value()), std::move(onRelease));
    return overlay;
}

} // namespace platform::ui
