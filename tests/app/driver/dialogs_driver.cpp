// Photographs the main window's dialogs as the real host shows them: the
// picture-open dialog with its preview of a program's icon, of an icon
// file with a PNG-form image, of a metafile and of a damaged file; its
// filter list
// opened; the insert-or-overwrite question; the save-each message after
// taken names; the BMP colour list opened.
// The screen is taken whole (ImageMagick's import), so drop-down lists,
// which are windows of their own, are in the pictures.
//
//   morvane_dialogs_driver <file folder> <screenshot folder>
//
// The file folder holds notepad.exe, png-form.ico, clip-art.wmf, damaged.ico,
// current.ico (a one-image icon, loaded first and saved over itself),
// multi.ico (several images) and taken/app_0.ico to taken/app_5.ico.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/program_fonts.h"
#include "library/Unit5.h"
#include "platform/ui/file_preview_pane.h"
#include "platform/ui/glyph_button.h"
#include "platform/ui/qt_host.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTreeView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

void settle(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

std::string shots;
bool failed = false;

void shoot(const char* name) {
    settle(300);
    const std::string command = "import -window root '" + shots + name + "'";
    if (std::system(command.c_str()) != 0)
        failed = true;
    std::printf("wrote %s%s\n", shots.c_str(), name);
}

// Runs step once the next modal window of type T is up.
template <typename T> void whenUp(std::function<void(T&)> step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        auto* up = qobject_cast<T*>(QApplication::activeModalWidget());
        if (up == nullptr || !up->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        settle(500);
        step(*up);
    });
    poll->start(50);
}

// The cursor on the file in the list, as the arrow keys put it there.
void selectAndShoot(QFileDialog& dialog, const QString& file, const char* shot) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (model != nullptr && list != nullptr)
        list->setCurrentIndex(model->index(dialog.directory().filePath(file)));
    settle(800);
    if (auto* pane = dialog.findChild<platform::ui::FilePreviewPane*>())
        std::printf("%s: %s\n", shot, pane->caption().toUtf8().constData());
    shoot(shot);
}

// Once the save dialog is up, names the file and confirms it; the message
// box that follows is photographed and answered.
void saveAsThenShootMessage(const QString& path, const char* shot,
                            QMessageBox::StandardButton answer) {
    whenUp<QFileDialog>([path, shot, answer](QFileDialog& dialog) {
        if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        whenUp<QMessageBox>([shot, answer](QMessageBox& box) {
            shoot(shot);
            box.button(answer)->click();
        });
        QMetaObject::invokeMethod(&dialog, "accept");
    });
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <file folder> <screenshot folder>\n", argv[0]);
        return 2;
    }
    app::Application application(argc, argv);
    app::installFontSubstitutes();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    shots = std::string(argv[2]) + "/";
    platform::ui::QtHost host;
    auto window = std::make_unique<TIconConverter>(host, std::vector<std::string>{});
    IconConverter = window.get();
    host.setParentWindow(window.get());
    window->show();
    settle(800);

    // The open dialog, its preview and its filters.
    window->OpenPictureDialog1.fileName = (folder + "/notepad.exe").toStdString();
    whenUp<QFileDialog>([](QFileDialog& dialog) {
        dialog.resize(760, 440);
        selectAndShoot(dialog, QStringLiteral("notepad.exe"), "open-dialog-preview-exe.png");
        selectAndShoot(dialog, QStringLiteral("png-form.ico"), "open-dialog-preview-png-ico.png");
        selectAndShoot(dialog, QStringLiteral("clip-art.wmf"), "open-dialog-preview-wmf.png");
        selectAndShoot(dialog, QStringLiteral("scalable.svg"), "open-dialog-preview-svg.png");
        selectAndShoot(dialog, QStringLiteral("damaged.ico"), "open-dialog-preview-damaged.png");
        if (auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            types->showPopup();
            shoot("open-dialog-filters.png");
            types->hidePopup();
        }
        dialog.reject();
    });
    window->suiButton1->click();

    // A current icon, then saved as ICO over an existing file: the question.
    window->WMDropFiles({folder + "/current.ico"});
    settle(500);
    saveAsThenShootMessage(folder + "/current.ico", "insert-question.png", QMessageBox::Cancel);
    window->SaveasICON1->trigger();
    settle(300);

    // Save each from the library window into a folder where app_0 to
    // app_5 are taken: the message names the files written.
    whenUp<TListIcons>([folder](TListIcons& library) {
        saveAsThenShootMessage(folder + "/taken/app.ico", "save-each-message.png",
                               QMessageBox::Ok);
        library.SaveIconsExecute();
        library.reject();
    });
    window->WMDropFiles({folder + "/multi.ico"});
    settle(300);

    // The BMP colour list, opened.
    window->SetBMPbackgroundcolor1->trigger();
    window->suiColorBox1->showPopup();
    shoot("colour-list.png");
    window->suiColorBox1->hidePopup();

    window->close();
    return failed ? 1 : 0;
}
