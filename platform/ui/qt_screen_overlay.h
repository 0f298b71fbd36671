#pragma once
// The real host's screen overlay: a borderless window over all screens that
// shows a frozen grab, holds the mouse and the keyboard with a cross cursor
// and reports the release of the mouse button (or Escape).

#include "platform/ui/frozen_screen.h"
#include "platform/ui/screen.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

namespace platform::ui {

class ScreenOverlayWidget final : public QWidget {
    Q_OBJECT
public:
    ScreenOverlayWidget(FrozenScreen screen, std::function<void()> onRelease);

    const FrozenScreen& screen() const { return screen_; }
    void drawFocusRect(int left, int top, int right, int bottom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void released();
    // Brings image_ up to date with the shown picture inside area (screen coordinates).
    void syncImage(const QRect& area);

    FrozenScreen screen_;
    QImage image_;
    std::function<void()> onRelease_;
};

class QtScreenOverlay final : public ScreenOverlay {
public:
    QtScreenOverlay(FrozenScreen screen, std::function<void()> onRelease);
    ~QtScreenOverlay() override;
    QtScreenOverlay(const QtScreenOverlay&) = delete;
    QtScreenOverlay& operator=(const QtScreenOverlay&) = delete;

    void drawFocusRect(int left, int top, int right, int bottom) override;
    void copyArea(ScreenArea area, Bitmap& target) const override;

private:
    // Deleted later: the overlay may be closed from inside its own release.
    struct LaterDeleter {
        void operator()(QWidget* widget) const { widget->deleteLater(); }
    };
    std::unique_ptr<ScreenOverlayWidget, LaterDeleter> widget_;
};

} // namespace platform::ui
