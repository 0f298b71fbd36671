#pragma once
// Where the engine shows the program's fixed messages. The windows pass their
// Host (which is a MessageSink); the command-line tool passes one that writes
// to standard error; tests pass one that records.

#include <string>
#include <vector>

namespace platform {

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual void showMessage(const std::string& text) = 0;
};

// Keeps every message, in order. Handy for tests and for batch callers that
// decide later what to do with them.
class RecordedMessages final : public MessageSink {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

} // namespace platform
