#include "app/application.h"

#include "resources/app_icon/app_icon.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <exception>
#include <string>

namespace app {


Application::Application(int& argc, char** argv, Language language)
    : QApplication(argc, argv) {
    // No display name: under X11 Qt would add it to every window's caption
    // ("提取图标 — Morvane"), and the captions are the windows' own.
    setApplicationName(QStringLiteral("Morvane"));
    // Wayland compositors match the windows to the installed desktop entry
    // by this name; every window, whoever makes it, shows the program's icon.
    setDesktopFileName(QStringLiteral("org.morvane.Morvane"));
    setWindowIcon(resources::appIcon());
    // The program's own choices that follow the language (the help page)
    // read it from the default locale.
    QLocale::setDefault(language == Language::chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                                      : QLocale(QLocale::English));
    if (language == Language::chinese) {
        // The program's texts are Chinese as they stand; Qt's file dialogs
        // and the Yes / No buttons of its questions are made to match.
        qtTranslationsLoaded_ = qtTranslations_.load(
            QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
            QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (qtTranslationsLoaded_)
            installTranslator(&qtTranslations_);
        return;
    }
    // Qt's own texts are English already; the program's come from its
    // translation, next to the program in a build, under its data folder
    // once installed.
    const QString file = QString::fromStdString(translationFileOf(language));
    for (const std::string& folder :
         translationFolders(QCoreApplication::applicationDirPath().toStdString(),
                            MORVANE_DATA_FROM_PROGRAM))
        if (programTranslation_.load(file, QString::fromStdString(folder))) {
            programTranslationLoaded_ = installTranslator(&programTranslation_);
            break;
        }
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
