#pragma once
// A Host for tests: answers questions, file dialogs and colour dialogs from
// queues the test fills, runs the test's own function in place of a modal
// loop, and records everything it was asked to show, in order.
//
// When a queue runs dry the host answers as a user who cancels (No or Cancel,
// no file, no colour, the dialog's own result) and notes the request in
// `unscripted`, so a test can insist that nothing unexpected was shown.

#include "platform/core/imaging/canvas.h"
#include "platform/ui/frozen_screen.h"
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
    int waits = 0;             // busy waits in force when it was asked
};

class ScriptedHost;

// The overlay of the scripted screen: a frozen grab of the host's screen at
// the moment it was shown. The test ends the tracking with release().
class ScriptedOverlay final : public ScreenOverlay {
public:
    ScriptedOverlay(ScriptedHost& host, FrozenScreen screen, std::function<void()> onRelease);
    ~ScriptedOverlay() override;
    ScriptedOverlay(const ScriptedOverlay&) = delete;
    ScriptedOverlay& operator=(const ScriptedOverlay&) = delete;

    void drawFocusRect(int left, int top, int right, int bottom) override;
    void copyArea(ScreenArea area, Bitmap& target) const override;

    // The mouse button going up over the overlay: runs onRelease once.
    void release();

    const FrozenScreen& screen() const { return screen_; }
    // Every frame drawn, in order (a frame drawn twice is removed again).
    const std::vector<platform::Rect>& frames() const { return frames_; }

private:
    ScriptedHost& host_;
    FrozenScreen screen_;
    std::function<void()> onRelease_;
    std::vector<platform::Rect> frames_;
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

    // The screen the test sets up: its bounds and the colour of each pixel.
    // With screenFailure set, every grab and overlay fails so.
    ScreenPoint cursor;
    std::function<ColorRef(ScreenPoint)> screen = [](ScreenPoint) { return ColorRef{0}; };
    ScreenArea screenBounds{0, 0, 1024, 768};
    std::optional<ScreenFailure> screenFailure;
    bool cursorMovable = true; // false: a display server that keeps the pointer
    // Runs for every synthetic click, with the pointer position.
    std::function<void(ScreenPoint)> onClick;
    bool openUrlSucceeds = true;

    // The clipboard: its picture, and whether one that is offered can be read.
    std::optional<Bitmap> clipboard;
    bool clipboardReadable = true;

    // What happened, in order.
    std::vector<HostEvent> events;
    std::vector<std::string> unscripted; // requests answered by the cancel default
    int processEventsCalls = 0;
    int waitDepth = 0;  // busy waits begun and not yet ended
    int waitsBegun = 0; // every busy wait begun
    std::vector<ScreenPoint> cursorMoves; // every setCursorPos, moved or not
    std::vector<ScreenPoint> clicks;      // where each synthetic click went
    std::vector<ScreenArea> grabs;        // every grabScreen
    int overlaysShown = 0;
    int clipboardWrites = 0;

    // The overlay now showing, or nullptr.
    ScriptedOverlay* overlay() const { return overlay_; }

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
    bool setCursorPos(ScreenPoint point) override;
    void clickAtCursor() override;
    ScreenArea screenArea() override { return screenBounds; }
    ScreenResult<Bitmap> grabScreen(ScreenArea area, ColorRef outside) override;
    ScreenResult<std::unique_ptr<ScreenOverlay>>
    showScreenOverlay(std::function<void()> onRelease) override;
    bool clipboardHasPicture() override { return clipboard.has_value(); }
    std::optional<Bitmap> clipboardPicture() override;
    void setClipboardPicture(const Bitmap& picture) override;
    bool openUrl(const std::string& url) override;
    void processEvents() override;
    // The program's texts in the language the application installed.
    std::string translate(const char* context, const char* sourceText) const override;
    void beginWait() override;
    void endWait() override;

private:
    friend class ScriptedOverlay;
    ScriptedOverlay* overlay_ = nullptr;
};

} // namespace platform::ui
