#include "qt_test_main.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {
QApplication* runningApplication = nullptr;
}

namespace shell_test {

QApplication& application() { return *runningApplication; }

} // namespace shell_test

// The application lives in main, as in the program, so it is gone before
// Qt's own static objects are torn down.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    runningApplication = &application;
    const int result = RUN_ALL_TESTS();
    runningApplication = nullptr;
    return result;
}
