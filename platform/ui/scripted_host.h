#pragma once
// A Host for tests: answers questions, file dialogs and colour dialogs from
// queues the test fills, runs the test's own function in place of a modal
// loop, and records everything it was asked to show, in order.
//
// When a queue runs dry the host answers as a user who cancels (No or Cancel,
// no file, no colour, the dialog's own result) and notes the request in
// `unscripted`, so a test can insist that nothing unexpected was shown.

#include "platform/ui/host.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

struct HostEvent {
    enum class Kind { Message, Question, OpenFile, SaveFile, ChooseColour, Modal, OpenUrl };
    Kind kind = Kind::Message;
    std::string text;    // message or question text, the url, or the modal dialog's objectName
    std::string caption; // question caption
    Question buttons = Question::YesNo;
    FileDialogRequest request; // file dialogs
    ColorRef colour = 0;       // the colour dialog's initial colour
};

class ScriptedHost final : public Host {
public:
    // Replaces the modal loop: gets the dialog (already shown) and gives the
    // modal result; nullopt takes the dialog's own result (set by accept(),
    // reject() or done()).
    using ModalScript = std::function<std::optional<int>(QDialog&)>;

    // Scripted answers, used front first.
    std::deque<Answer> answers;
    std::deque<std::optional<FileDialogResult>> openResults;
    std::deque<std::optional<FileDialogResult>> saveResults;
    std::deque<std::optional<ColorRef>> colours;
    std::deque<ModalScript> modalScripts;

    // The screen the test sets up.
    ScreenPoint cursor;
    std::function<ColorRef(ScreenPoint)> screen = [](ScreenPoint) { return ColorRef{0}; };
    bool openUrlSucceeds = true;

    // What happened, in order.
    std::vector<HostEvent> events;
    std::vector<std::string> unscripted; // requests answered by the cancel default
    int processEventsCalls = 0;

    // Shortcuts into events.
    std::vector<std::string> messages() const;
    std::vector<FileDialogRequest> fileDialogs() const; // open and save, in order

    void showMessage(const std::string& text) override;
    Answer ask(const std::string& text, const std::string& caption, Question buttons) override;
    std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
    std::optional<ColorRef> chooseColour(ColorRef initial) override;
    int runModal(QDialog& dialog) override;
    ScreenPoint cursorPos() override { return cursor; }
    ColorRef screenPixel(ScreenPoint point) override { return screen(point); }
    bool openUrl(const std::string& url) override;
    void processEvents() override;
};

} // namespace platform::ui
