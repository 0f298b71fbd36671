#include "qt_test_main.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace shell_test {

QApplication& application() {
    static int argc = 1;
    static char name[] = "morvane-test";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QApplication> app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return std::make_unique<QApplication>(argc, argv);
    }();
    return *app;
}

} // namespace shell_test
