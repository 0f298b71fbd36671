// Program entry: the command line, the application object, the main window,
// the message loop.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/command_line.h"
#include "app/language.h"
#include "app/program_fonts.h"
#include "app/graphical_session.h"
#include "app/startup_guard.h"
#include "app/termination_signals.h"
#include "platform/ui/qt_host.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <span>

int main(int argc, char** argv) {
    switch (app::startActionOf(std::span(argv, static_cast<std::size_t>(argc)))) {
    case app::StartAction::ShowHelp:
        std::cout << app::helpText() << std::flush;
        return std::cout ? 0 : 1;
    case app::StartAction::ShowVersion:
        std::cout << app::versionText() << std::flush;
        return std::cout ? 0 : 1;
    case app::StartAction::Run:
        break;
    }
    if (!app::graphicalSessionMayExist(std::span(argv, static_cast<std::size_t>(argc)),
                                       [](const char* name) { return std::getenv(name); })) {
        std::cerr << app::noGraphicalSessionLine();
        return 1;
    }

    const app::LanguageOption chosen =
        app::languageOptionOf(std::span(argv, static_cast<std::size_t>(argc)));
    if (!chosen.problem.empty()) {
        std::cerr << "morvane: " << chosen.problem << "\nTry 'morvane --help'.\n";
        return 2;
    }
    const app::Language language = chosen.language.value_or(
        app::languageOfEnvironment([](const char* name) { return std::getenv(name); }));

    app::StartupGuard startup;
    app::Application application(argc, argv, language);
    startup.release();
    app::installFontSubstitutes();

    // The application object has taken out Qt's own options; what is left
    // is read as bytes, so a file name that is not UTF-8 still opens.
    const app::FileArgument file =
        app::fileArgumentOf(std::span(argv, static_cast<std::size_t>(argc)));
    if (!file.problem.empty()) {
        std::cerr << "morvane: " << file.problem << "\nTry 'morvane --help'.\n";
        return 2;
    }
    std::vector<std::string> arguments;
    if (file.file)
        arguments.push_back(*file.file);

    platform::ui::QtHost host;
    application.setExceptionSink(&host);
    const app::TerminationSignals termination;
    try {
        const auto window = std::make_unique<TIconConverter>(host, std::move(arguments));
        IconConverter = window.get();
        host.setParentWindow(window.get());
        window->show();
        QApplication::exec();
        // Asked to end by a signal: closed as the user closes it, which
        // empties the working folder.
        if (termination.received() != 0)
            window->close();
        IconConverter = nullptr;
    } catch (...) {
        // The main window could not be made (no working folder, say).
        application.showCurrentException();
        return 1;
    }
    termination.endByReceivedSignal();
    return 0;
}
