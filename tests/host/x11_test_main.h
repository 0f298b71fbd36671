#pragma once
// The main of a test program of the real host on X11: run under a display of
// its own (xvfb-run starts one when the program is run without one), with the
// application on the xcb platform.

#include <QApplication>

namespace x11_test {

// The application, or nullptr when no X display could be had; the tests of
// the real host then skip.
QApplication* application();

// Runs the event loop until done() or until about timeoutMs have passed
// without it (a guard against a hang, not a wait the test relies on).
template <typename Done> bool spinUntil(Done done, int timeoutMs = 5000);

// The screen size the display is started with.
inline constexpr int kScreenWidth = 800;
inline constexpr int kScreenHeight = 600;

} // namespace x11_test

#include <QCoreApplication>
#include <QDeadlineTimer>

template <typename Done> bool x11_test::spinUntil(Done done, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
