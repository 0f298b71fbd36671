#include "app/application.h"
#include "app/program_fonts.h"
#include "tests/support/qt_test_main.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace {
app::Application* runningApplication = nullptr;
}

QApplication& test_support::application() {
    return *runningApplication;
}

// The window tests run under the program's own application class, so an
// exception escaping a handler is shown as the program shows it. The
// application lives in main, as in the program: destroyed at exit among
// static objects, Qt tears down its input devices after their platform is
// gone and crashes.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest does, to run each on its own) needs no
    // application, and makes none that could touch the user's files.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    app::Application application(argc, argv);
    app::installFontSubstitutes();
    runningApplication = &application;
    const int result = RUN_ALL_TESTS();
    runningApplication = nullptr;
    return result;
}
