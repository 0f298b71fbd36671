#pragma once
// Window tests share one application object for the whole test program.

class QApplication;

namespace shell_test {

// The application object of the running test program (made in its main,
// on the offscreen platform).
QApplication& application();

} // namespace shell_test
