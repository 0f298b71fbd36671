#pragma once
// The host seam: everything modal or outside the program's own windows goes
// through a Host, so that every road through the program can be driven by a
// test. QtHost shows the real dialogs; ScriptedHost (tests) answers from a
// queue and records what was shown.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/base/messages.h"
#include "platform/ui/file_preview.h"
#include "platform/ui/screen.h"

#include <functional>
#include <memory>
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
    // Shows the file under the cursor beside the list (open dialogs).
    std::shared_ptr<const FilePreviewSource> preview;

    friend bool operator==(const FileDialogRequest&, const FileDialogRequest&) = default;
};

struct FileDialogResult {
    std::string fileName;
    int filterIndex = 1;

    friend bool operator==(const FileDialogResult&, const FileDialogResult&) = default;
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
    // The colour the user sees at point. Over one of the program's own
    // windows it is that window's own pixel, which every display server can
    // give exactly; elsewhere it is read from the screen.
    virtual ColorRef screenPixel(ScreenPoint point) = 0;
    // Moves the pointer where the display server lets a program do that
    // (X11); elsewhere nothing moves. True when the pointer was moved.
    virtual bool setCursorPos(ScreenPoint point) = 0;
    // A left press and release at the pointer, delivered to the program's
    // own widget under it; nothing happens over other programs' windows.
    virtual void clickAtCursor() = 0;

    // The bounding box of all screens.
    virtual ScreenArea screenArea() = 0;
    // The area's pixels in the display format (fourth byte 0); pixels that
    // lie on no screen are `outside`.
    virtual ScreenResult<Bitmap> grabScreen(ScreenArea area, ColorRef outside) = 0;
    // Freezes the screen and shows it full screen with a cross cursor,
    // holding the mouse (see ScreenOverlay). onRelease runs once, when the
    // mouse button goes up (or Escape is pressed) over the overlay; the
    // caller then closes the overlay by destroying it.
    virtual ScreenResult<std::unique_ptr<ScreenOverlay>>
    showScreenOverlay(std::function<void()> onRelease) = 0;

    // The clipboard's picture. clipboardHasPicture tells whether any picture
    // is offered; clipboardPicture reads it in the display format, empty when
    // it cannot be read. setClipboardPicture offers a picture to other
    // programs (as PNG and BMP).
    virtual bool clipboardHasPicture() = 0;
    virtual std::optional<Bitmap> clipboardPicture() = 0;
    virtual void setClipboardPicture(const Bitmap& picture) = 0;

    // Opens a document or a web page with the desktop's handler.
    virtual bool openUrl(const std::string& url) = 0;

    // Lets pending input and paint events run (long drawings call it between steps).
    virtual void processEvents() = 0;

    // A wait the user can feel (reading a large picture or file, saving many
    // files) begins or ends: the busy cursor shows over the program's windows
    // in between. Waits nest; hold one through a BusyWait, and never across a
    // modal run.
    virtual void beginWait() = 0;
    virtual void endWait() = 0;
};

// The busy cursor for as long as it lives.
class BusyWait {
public:
    explicit BusyWait(Host& host) : host_(host) { host_.beginWait(); }
    ~BusyWait() { host_.endWait(); }
    BusyWait(const BusyWait&) = delete;
    BusyWait& operator=(const BusyWait&) = delete;

private:
    Host& host_;
};

} // namespace platform::ui
