#include "app/startup_guard.h"

#include "app/command_line.h"

#include <QString>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace app {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// The message handler is a plain function, so what it holds lives here,
// for the short time the application object is being made.
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> messages;
    return messages;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const std::string_view line = noGraphicalSessionLine();
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fflush(stderr);
        // Nothing half-made is torn down: Qt is in the middle of starting.
        std::_Exit(1);
    }
    heldMessages().push_back({type, context.category ? context.category : "", text});
}

} // namespace

StartupGuard::StartupGuard() : previous_(qInstallMessageHandler(holdMessage)) {}

StartupGuard::~StartupGuard() {
    release();
}

void StartupGuard::release() {
    if (released_)
        return;
    released_ = true;
    qInstallMessageHandler(previous_);
    for (const HeldMessage& message : heldMessages()) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    heldMessages().clear();
}

} // namespace app
