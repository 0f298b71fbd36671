#include "app/application.h"

#include "resources/app_icon/app_icon.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <exception>
#include <string>

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // No display name: under X11 Qt would add it to every window's caption
    // ("提取图标 — Morvane"), and the captions are the windows' own.
    setApplicationName(QStringLiteral("Morvane"));
    // Wayland compositors match the windows to the installed desktop entry
    // by this name; every window, whoever makes it, shows the program's icon.
    setDesktopFileName(QStringLiteral("org.morvane.Morvane"));
    setWindowIcon(resources::appIcon());
    // The program is in Simplified Chinese; so are the file dialogs and the
    // Yes / No buttons of its questions, whatever the desktop's locale.
    qtTranslationsLoaded_ = qtTranslations_.load(
        QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
        QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtTranslationsLoaded_)
        installTranslator(&qtTranslations_);
}

void Application::showCurrentException() {
    std::string text;
    try {
        throw;
    } catch (const std::exception& error) {
        text = error.what();
    } catch (...) {
        // Anything else is shown as an exception with an empty message.
    }
    if (sink_ != nullptr)
        sink_->showMessage(text);
    else
        QMessageBox::critical(nullptr, applicationDisplayName(), QString::fromStdString(text));
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        return false;
    }
}

} // namespace app
