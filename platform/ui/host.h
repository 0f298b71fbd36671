#pragma once
// The host seam: everything modal or outside the program's own windows goes
// through a Host, so that every road through the program can be driven by a
// test. QtHost shows the real dialogs; ScriptedHost (tests) answers from a
// queue and records what was shown.

#include "platform/core/colour.h"
#include "platform/core/messages.h"

#include <optional>
#include <string>

class QDialog;

namespace platform::ui {

enum class Answer { Yes, No, Cancel };
enum class Question { YesNo, YesNoCancel };

// A file dialog in the program's own terms. The filter uses the
// "Caption|*.a;*.b|Caption|*.c" form; filterIndex counts from 1.
struct FileDialogRequest {
    std::string name;  // the dialog's form name ("OpenPictureDialog1"), for tests and logs
    std::string title; // empty: the toolkit's own title
    std::string filter;
    int filterIndex = 1;
    std::string fileName;   // proposed name or path
    std::string defaultExt; // without the dot, added when the user typed none
    std::string initialDir;

    friend bool operator==(const FileDialogRequest&, const FileDialogRequest&) = default;
};

struct FileDialogResult {
    std::string fileName;
    int filterIndex = 1;

    friend bool operator==(const FileDialogResult&, const FileDialogResult&) = default;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;

    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

class Host : public platform::MessageSink {
public:
    // A modal message box with one OK button (MessageSink::showMessage).

    // A question box with a question icon and the given buttons.
    virtual Answer ask(const std::string& text, const std::string& caption, Question buttons) = 0;

    // Empty when the user cancelled. The save dialog never asks about an
    // existing file: the program asks its own overwrite questions.
    virtual std::optional<FileDialogResult> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<ColorRef> chooseColour(ColorRef initial) = 0;

    // Runs a window modally and gives its modal result (1 for OK).
    virtual int runModal(QDialog& dialog) = 0;

    // The screen, in screen coordinates.
    virtual ScreenPoint cursorPos() = 0;
    virtual ColorRef screenPixel(ScreenPoint point) = 0;

    // Opens a document or a web page with the desktop's handler.
    virtual bool openUrl(const std::string& url) = 0;

    // Lets pending input and paint events run (long drawings call it between steps).
    virtual void processEvents() = 0;
};

} // namespace platform::ui
