#pragma once
// The application object: shows an exception that escapes an event handler
// in a message box, as the program's standard exception display, and goes on.
// It also speaks the program's language in Qt's own dialogs and buttons.

#include "app/language.h"
#include "platform/core/base/messages.h"

#include <QApplication>
#include <QTranslator>

namespace app {

class Application : public QApplication {
    Q_OBJECT
public:
    // Speaks language in the program's own windows and in Qt's dialogs.
    Application(int& argc, char** argv, Language language = Language::chinese);

    // Where exceptions are shown (the program's host, once it exists).
    void setExceptionSink(platform::MessageSink* sink) { sink_ = sink; }
    // Shows the exception in flight (call from a catch block).
    void showCurrentException();

    bool notify(QObject* receiver, QEvent* event) override;

    // True when Qt's Simplified Chinese texts were found and installed.
    bool hasQtTranslations() const { return qtTranslationsLoaded_; }
    // True when the program's own texts are shown in a translation (false
    // for Chinese, the texts' own language, or when none was found).
    bool hasProgramTranslation() const { return programTranslationLoaded_; }

private:
    platform::MessageSink* sink_ = nullptr;
    QTranslator qtTranslations_;
    bool qtTranslationsLoaded_ = false;
    QTranslator programTranslation_;
    bool programTranslationLoaded_ = false;
};

} // namespace app
