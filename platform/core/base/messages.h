#pragma once
// Where the program's fixed messages are shown, and in which words: the
// adapters that carry the program's handler names (iconfile/icon_extractor.h)
// show theirs here. The windows pass their Host (which is a MessageSink and
// translates); tests pass one that records. The engine itself reports
// outcomes and shows nothing.

#include <string>
#include <vector>

// Names a fixed text of the program where it is kept for later (a table, a
// constant) rather than shown at once: the translation tools find it here,
// and its words come later from Translator::translate with the same context.
#define MORVANE_TEXT(context, sourceText) sourceText

namespace platform {

// Chooses the words of the program's fixed texts. The source text is the
// program's own Chinese text; a window's host gives the text in the user's
// language, everything else gives it as it stands. Code that builds a text
// from pieces asks for each fixed piece apart:
//     sink.translate("IconExtractor", "无法写入文件") + path
class Translator {
public:
    virtual ~Translator() = default;
    virtual std::string translate(const char* context, const char* sourceText) const {
        (void)context;
        return sourceText;
    }
};

class MessageSink : public Translator {
public:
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
