#pragma once
// Window tests share one application object for the whole test program.

class QApplication;

namespace shell_test {

// The program's own application class, made on first use on the offscreen
// platform.
QApplication& application();

} // namespace shell_test
