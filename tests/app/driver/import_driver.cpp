// Plays the import of a multi-image ICO file on the real main window: the
// open dialog, the library window, the choice of the third icon, the main
// window with it, and its save under a new name, photographing each step.
//
//   morvane_import_driver <icon file> <save folder> <screenshot folder> <one-image icon>
//
// The one-image icon is dropped on the window at the end, for the picture
// of the main window with a large icon.
// The file dialogs are Qt's own widgets, filled in and confirmed as a user
// would; everything else goes through the program's own host.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/program_fonts.h"
#include "library/Unit5.h"
#include "library/sheet_geometry.h"
#include "platform/ui/bitmap_view.h"
#include "platform/core/files/files.h"
#include "platform/ui/file_filter.h"
#include "platform/ui/glyph_button.h"
#include "platform/ui/qt_host.h"

#include <QDeadlineTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QTreeView>
#include <cstdio>
#include <memory>

namespace {

// Spins the event loop until the time is up, so timers, paints and background results arriving as
// events are handled while the driver waits. Each round is given at most 20 ms, but a handler that
// runs longer is not cut short, so the wait can overrun.
void settle(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Stands between the window and the real host: file dialogs, the library window, messages and
// questions are answered here without a user, while screen, cursor, clipboard, wait and
// translation calls are passed on. Whatever goes wrong on the way sets failed_, which main turns
// into the exit status.
class DriverHost final : public platform::ui::Host {
public:
    DriverHost(std::string iconFile, std::string saveName, std::string shots)
        : iconFile_(std::move(iconFile)), saveName_(std::move(saveName)), shots_(std::move(shots)) {
    }

    // Kept twice: parent_ for the file dialogs built here, real_ for the calls passed on. It is a
    // separate step because the window takes the host in its constructor, so the host has to exist
    // first.
    void setParentWindow(QWidget* parent) {
        parent_ = parent;
        real_.setParentWindow(parent);
    }
    bool failed() const { return failed_; }

    // The planned run brings up no message, so one counts as a failure. It goes to stderr instead
    // of a box, which would wait for a user.
    void showMessage(const std::string& text) override {
        std::fprintf(stderr, "message: %s\n", text.c_str());
        failed_ = true;
    }
    // A question is as unexpected as a message; Cancel lets the run go on to its end, with the
    // failure noted.
    platform::ui::Answer ask(const std::string& text, const std::string&,
                             platform::ui::Question) override {
        std::fprintf(stderr, "question: %s\n", text.c_str());
        failed_ = true;
        return platform::ui::Answer::Cancel;
    }
    std::optional<platform::ui::FileDialogResult>
    openFile(const platform::ui::FileDialogRequest& request) override {
        return fileDialog(request, false, iconFile_, "import-step-1-open.png");
    }
    std::optional<platform::ui::FileDialogResult>
    saveFile(const platform::ui::FileDialogRequest& request) override {
        return fileDialog(request, true, saveName_, "import-step-5-save.png");
    }
    std::optional<platform::ColorRef> chooseColour(platform::ColorRef) override {
        return std::nullopt;
    }
    int runModal(QDialog& dialog) override {
        auto* library = dynamic_cast<TListIcons*>(&dialog);
        // Any other dialog is ended unshown, with a code that is neither Rejected (0) nor Accepted
        // (1).
        if (library == nullptr)
            return 2;
        // Shown, not run with exec(), so control stays here and the settle calls deliver the
        // window's events.
        dialog.show();
        // The sheet is first drawn by the window's resize timer.
        settle(1500);
        shoot(dialog, "import-step-2-library.png");
        // A click on the third icon, as the mouse gives it.
        const library::CellOrigin origin = library::cellOrigin(2, TListIcons::SheetColumns);
        // Cells count from 0, so index 2 is the third icon; the offset moves the point off the
        // cell's origin and into the picture.
        const QPointF at(origin.x + 60, origin.y + 50);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // The buttons argument is the state after the event: the left button is down for the
            // press, and none is for the release.
            QMouseEvent event(type, at, library->Image1->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(library->Image1, &event);
        }
        settle(400);
        shoot(dialog, "import-step-3-third-selected.png");
        // Also counted from 0: the third of three icons prints as "chosen: 2 of 3". This is for
        // the log and does not affect the exit status.
        std::printf("chosen: %d of %zu\n", library->SelectedIndex, library->PartFiles.size());
        // click() runs the button's handlers before it returns, so the result can be read on the
        // next line.
        library->BitBtn7->click();
        return dialog.result();
    }
    platform::ui::ScreenPoint cursorPos() override { return real_.cursorPos(); }
    platform::ColorRef screenPixel(platform::ui::ScreenPoint point) override {
        return real_.screenPixel(point);
    }
    bool setCursorPos(platform::ui::ScreenPoint point) override {
        return real_.setCursorPos(point);
    }
    void clickAtCursor() override { real_.clickAtCursor(); }
    platform::ui::ScreenArea screenArea() override { return real_.screenArea(); }
    platform::ui::ScreenResult<platform::Bitmap> grabScreen(platform::ui::ScreenArea area,
                                                            platform::ColorRef outside) override {
        return real_.grabScreen(area, outside);
    }
    platform::ui::ScreenResult<std::unique_ptr<platform::ui::ScreenOverlay>>
    showScreenOverlay(std::function<void()> onRelease) override {
        return real_.showScreenOverlay(std::move(onRelease));
    }
    bool clipboardHasPicture() override { return real_.clipboardHasPicture(); }
    std::optional<platform::Bitmap> clipboardPicture() override {
        return real_.clipboardPicture();
    }
    void setClipboardPicture(const platform::Bitmap& picture) override {
        real_.setClipboardPicture(picture);
    }
    bool openUrl(const std::string&) override { return false; }
    void processEvents() override { QCoreApplication::processEvents(); }
    void beginWait() override { real_.beginWait(); }
    std::string translate(const char* context, const char* sourceText) const override {
        return real_.translate(context, sourceText);
    }
    void endWait() override { real_.endWait(); }

    // Renders the widget itself, not the screen, so other windows lying over it are not in the
    // picture. The name is appended directly to shots_, which therefore has to end in a slash.
    void shoot(QWidget& widget, const char* name) {
        const QString path = QString::fromStdString(shots_ + name);
        if (!widget.grab().save(path))
            failed_ = true;
        std::printf("wrote %s\n", path.toLocal8Bit().constData());
    }

private:
    std::optional<platform::ui::FileDialogResult>
    fileDialog(const platform::ui::FileDialogRequest& request, bool save, const std::string& path,
               const char* shot) {
        QFileDialog dialog(parent_);
        // Qt's own dialog is needed because the look-ups below find its inner widgets by object
        // name, and a native dialog has none of them.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        const QStringList filters = platform::ui::qtNameFilters(request.filter);
        dialog.setNameFilters(filters);
        // The request counts filters from 1, the list from 0. With three filters, a request for 0
        // becomes 1 and one for 7 becomes 3, which select entries 0 and 2.
        const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
        dialog.selectNameFilter(filters.value(index - 1));
        dialog.setDirectory(QString::fromStdString(platform::files::extractFilePath(path)));
        dialog.resize(720, 420);
        dialog.show();
        // The file list is filled in the background, so it gets time to arrive before the columns
        // are fitted to their contents.
        settle(600);
        if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
            for (int column = 1; column < details->header()->count(); ++column)
                details->resizeColumnToContents(column);
        }
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(QString::fromStdString(platform::files::extractFileName(path)));
        dialog.selectFile(QString::fromStdString(platform::files::extractFileName(path)));
        settle(400);
        shoot(dialog, shot);
        dialog.hide();
        // The dialog is only photographed and hidden; the answer is the path passed in, with the
        // 1-based filter it showed.
        return platform::ui::FileDialogResult{path, index};
    }

    platform::ui::QtHost real_;
    QWidget* parent_ = nullptr;
    std::string iconFile_, saveName_, shots_;
    bool failed_ = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: %s <icon file> <save folder> <screenshot folder> <one-image icon>\n",
                     argv[0]);
        return 2;
    }
    app::Application application(argc, argv);
    app::installFontSubstitutes();
    // The save folder should not hold this name yet: saving over an existing icon brings up a
    // question, which DriverHost counts as a failure.
    const std::string saveName = std::string(argv[2]) + "/third.ico";
    // Declared before the window, which uses it, and so destroyed after it.
    DriverHost host(argv[1], saveName, std::string(argv[3]) + "/");
    auto window = std::make_unique<TIconConverter>(host, std::vector<std::string>{});
    IconConverter = window.get();
    host.setParentWindow(window.get());
    window->show();
    settle(800);

    // The whole import happens inside this click: openFile and runModal take pictures 1 to 3
    // before it returns.
    window->suiButton1->click();
    settle(500);
    host.shoot(*window, "import-step-4-current.png");

    window->SaveasICON1->trigger();
    settle(300);
    // Both files are read before the drop below brings in another icon.
    const auto saved = platform::files::readFile(saveName);
    const auto current = platform::files::readFile(window->WorkFolder + "mvtemp.ico");
    // The contents are compared only if both files could be read. "MISSING" is therefore printed
    // for an unreadable file and for differing bytes alike.
    const bool same = saved && current && *saved == *current;
    std::printf("saved %s: %s\n", saveName.c_str(), same ? "the current icon" : "MISSING");

    window->WMDropFiles({QString::fromLocal8Bit(argv[4])});
    settle(500);
    host.shoot(*window, "main-window-icon.png");

    window->close();
    // Cleared while the window still exists, as the unique_ptr destroys it when main returns.
    IconConverter = nullptr;
    return same && !host.failed() ? 0 : 1;
}
