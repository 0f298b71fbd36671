// Program entry: the application object, the main window, the message loop.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/font_height.h"
#include "platform/ui/qt_host.h"

#include <memory>

int main(int argc, char** argv) {
    app::Application application(argc, argv);
    app::installFontSubstitutes();
    platform::ui::QtHost host;
    application.setExceptionSink(&host);
    try {
        QStringList arguments = QApplication::arguments();
        if (!arguments.isEmpty())
            arguments.removeFirst(); // the program itself
        const auto window = std::make_unique<TIconConverter>(host, arguments);
        IconConverter = window.get();
        host.setParentWindow(window.get());
        window->show();
        QApplication::exec();
        IconConverter = nullptr;
    } catch (...) {
        // The main window could not be made (no working folder, say).
        application.showCurrentException();
        return 1;
    }
    return 0;
}
