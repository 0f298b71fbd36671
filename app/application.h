#pragma once
// The application object: shows an exception that escapes an event handler
// in a message box, as the program's standard exception display, and goes on.

#include "platform/core/messages.h"

#include <QApplication>

namespace app {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // Where exceptions are shown (the program's host, once it exists).
    void setExceptionSink(platform::MessageSink* sink) { sink_ = sink; }
    // Shows the exception in flight (call from a catch block).
    void showCurrentException();

    bool notify(QObject* receiver, QEvent* event) override;

private:
    platform::MessageSink* sink_ = nullptr;
};

} // namespace app
