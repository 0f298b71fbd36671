#pragma once
// The app's window fixtures name the test program's application object
// shell_test::application(); it is the one tests/support declares.

#include "tests/support/qt_test_main.h"

namespace shell_test {

using test_support::application;

} // namespace shell_test
