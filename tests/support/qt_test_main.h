#pragma once
// Window tests share one application object for the whole test program. It
// lives in the program's main (tests/support/qt_test_main.cpp, or a main of
// its own where a test needs the program's application class), so it is
// gone before Qt's own static objects are torn down.

class QApplication;

namespace test_support {

// The application object of the running test program, on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise.
QApplication& application();

} // namespace test_support
