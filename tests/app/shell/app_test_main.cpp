#include "app/application.h"
#include "app/font_height.h"
#include "qt_test_main.h"

#include <cstdlib>
#include <memory>

namespace shell_test {

// The window tests run under the program's own application class, so an
// exception escaping a handler is shown as the program shows it.
QApplication& application() {
    static int argc = 1;
    static char name[] = "morvane-test";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<app::Application> app = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        auto made = std::make_unique<app::Application>(argc, argv);
        app::installFontSubstitutes();
        return made;
    }();
    return *app;
}

} // namespace shell_test
