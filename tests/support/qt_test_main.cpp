#include "tests/support/qt_test_main.h"

#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
QApplication* runningApplication = nullptr;
}

QApplication& test_support::application() {
    return *runningApplication;
}

// Destroyed at exit among the static objects, the application would tear
// down its input devices after their platform is gone, and crash.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest does, to run each on its own) needs no
    // application, and makes none that could touch the user's files.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication application(argc, argv);
    runningApplication = &application;
    const int result = RUN_ALL_TESTS();
    runningApplication = nullptr;
    return result;
}
