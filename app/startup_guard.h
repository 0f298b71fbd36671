#pragma once
// Holds back what Qt says while the application object is being made. When
// Qt gives up there (a display that is named but cannot be reached), the
// program says in its own one line that it needs a graphical session and
// ends with status 1, in place of Qt's abort and its advice to reinstall.
// Once the application object exists, what was held back is passed on.

#include <QtGlobal>

namespace app {

class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    // The application object is made: hands the held messages to Qt's own
    // handler and stops holding.
    void release();

private:
    QtMessageHandler previous_ = nullptr;
    bool released_ = false;
};

} // namespace app
