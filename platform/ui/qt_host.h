#pragma once
// The Host of the running program: real message boxes, file and colour
// dialogs, the screen and the desktop, all on Qt.

#include "platform/ui/host.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform::ui {

class QtHost final : public Host {
public:
    // caption: the title of plain message boxes (the program's name).
    explicit QtHost(QString caption = QStringLiteral("Morvane"));

    // The window that owns the dialogs (centred on it, modal to it) while
    // it is shown on screen. A modal window that is open owns them instead.
    void setParentWindow(QWidget* parent) { parent_ = parent; }
    // The owner for the next dialog: the active modal window, else the
    // parent window if it is visible on a screen, else none.
    QWidget* dialogParent() const;

    void showMessage(const std::string& text) override;
    Answer ask(const std::string& text, const std::string& caption, Question buttons) override;
    std::optional<FileDialogResult> openFile(const FileDialogRequest& request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest& request) override;
    std::optional<ColorRef> chooseColour(ColorRef initial) override;
    int runModal(QDialog& dialog) override;
    ScreenPoint cursorPos() override;
    ColorRef screenPixel(ScreenPoint point) override;
    bool setCursorPos(ScreenPoint point) override;
    void clickAtCursor() override;
    ScreenArea screenArea() override;
    ScreenResult<Bitmap> grabScreen(ScreenArea area, ColorRef outside) override;
    ScreenResult<std::unique_ptr<ScreenOverlay>>
    showScreenOverlay(std::function<void()> onRelease) override;
    bool clipboardHasPicture() override;
    std::optional<Bitmap> clipboardPicture() override;
    void setClipboardPicture(const Bitmap& picture) override;
    bool openUrl(const std::string& url) override;
    void processEvents() override;
    // The program's texts in the language the application installed.
    std::string translate(const char* context, const char* sourceText) const override;
    void beginWait() override;
    void endWait() override;

private:
    std::optional<FileDialogResult> runFileDialog(const FileDialogRequest& request, bool save);

    QString caption_;
    QPointer<QWidget> parent_;
    int waits_ = 0; // waits begun and not yet ended
};

} // namespace platform::ui
