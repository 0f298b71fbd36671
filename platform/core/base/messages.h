#pragma once
// Where the program's fixed messages are shown: the adapters that carry the
// program's handler names (iconfile/icon_extractor.h) show theirs here. The
// windows pass their Host (which is a MessageSink); tests pass one that
// records. The engine itself reports outcomes and shows nothing.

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
