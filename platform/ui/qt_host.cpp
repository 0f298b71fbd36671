#include "platform/ui/qt_host.h"

#include "platform/ui/file_filter.h"
#include "platform/ui/file_preview_pane.h"
#include "platform/ui/message_box_width.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <utility>

namespace platform::ui {

QtHost::QtHost(QString caption) : caption_(std::move(caption)) {}

QWidget* QtHost::dialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
        return modal;
    if (parent_ == nullptr || !parent_->isVisible() || parent_->isMinimized())
        return nullptr;
    // A window moved off every screen would carry its dialogs along.
    const QRect frame = parent_->frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(frame))
            return parent_;
    return nullptr;
}

namespace {

// A window the user must answer shows the normal pointer even in the middle
// of a wait; the busy cursor comes back when it closes.
class AnswerCursor {
public:
    explicit AnswerCursor(int waits) : active_(waits > 0) {
        if (active_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~AnswerCursor() {
        if (active_)
            QApplication::restoreOverrideCursor();
    }
    AnswerCursor(const AnswerCursor&) = delete;
    AnswerCursor& operator=(const AnswerCursor&) = delete;

private:
    bool active_;
};

} // namespace

void QtHost::showMessage(const std::string& text) {
    const AnswerCursor pointer(waits_);
    QMessageBox box(QMessageBox::NoIcon, caption_, QString::fromStdString(text), QMessageBox::Ok,
                    dialogParent());
    fitMessageLines(box);
    box.exec();
}

Answer QtHost::ask(const std::string& text, const std::string& caption, Question buttons) {
    const AnswerCursor pointer(waits_);
    QMessageBox::StandardButtons choices = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Question::YesNoCancel)
        choices |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                    QString::fromStdString(text), choices, dialogParent());
    fitMessageLines(box);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box with Escape or the title bar counts as the last button.
    box.setEscapeButton(buttons == Question::YesNoCancel ? QMessageBox::Cancel : QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return buttons == Question::YesNoCancel ? Answer::Cancel : Answer::No;
    }
}

namespace {

// The pane stands right of the list, over the rows of the folder view.
FilePreviewPane* addPreviewPane(QFileDialog& dialog,
                                std::shared_ptr<const FilePreviewSource> source) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (grid == nullptr)
        return nullptr;
    constexpr int kPaneSide = 160;
    auto* pane = new FilePreviewPane(std::move(source), kPaneSide, &dialog);
    grid->addWidget(pane, 1, grid->columnCount(), 1, 1);
    return pane;
}

} // namespace

std::optional<FileDialogResult> QtHost::runFileDialog(const FileDialogRequest& request, bool save) {
    const AnswerCursor pointer(waits_);
    QFileDialog dialog(dialogParent(), QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own questions about existing files.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // Qt's own dialog, so that a preview pane can stand beside its list.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The program's captions already name their patterns; Qt would add
    // its own list after each.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    FilePreviewPane* pane =
        request.preview != nullptr ? addPreviewPane(dialog, request.preview) : nullptr;

    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                              ? request.filterIndex
                              : 1;
        dialog.selectNameFilter(filters[index - 1]);
    }
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));

    const QString proposed = QString::fromStdString(request.fileName);
    QString folder = QString::fromStdString(request.initialDir);
    if (folder.isEmpty() && !proposed.isEmpty())
        folder = QFileInfo(proposed).absolutePath();
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    // The proposed name stands in the name box, but the preview stays empty
    // until the user picks a file: it would otherwise show the last picture
    // opened as if it were the one under the cursor.
    if (!proposed.isEmpty())
        dialog.selectFile(QFileInfo(proposed).fileName());
    if (pane != nullptr)
        QObject::connect(&dialog, &QFileDialog::currentChanged, pane, &FilePreviewPane::showFile);

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    FileDialogResult result;
    result.fileName = dialog.selectedFiles().first().toStdString();
    result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (result.filterIndex < 1)
        result.filterIndex = 1;
    return result;
}

std::optional<FileDialogResult> QtHost::openFile(const FileDialogRequest& request) {
    return runFileDialog(request, false);
}

std::optional<FileDialogResult> QtHost::saveFile(const FileDialogRequest& request) {
    return runFileDialog(request, true);
}

std::optional<ColorRef> QtHost::chooseColour(ColorRef initial) {
    const AnswerCursor pointer(waits_);
    const QColor chosen =
        QColorDialog::getColor(QColor(redOf(initial), greenOf(initial), blueOf(initial)),
                                dialogParent());
    if (!chosen.isValid())
        return std::nullopt;
    return rgb(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue()));
}

int QtHost::runModal(QDialog& dialog) {
    const AnswerCursor pointer(waits_);
    // A loop of our own rather than exec(): exec() ends the moment the
    // dialog is hidden, and the capture dialog hides itself while the user
    // drags its cross over the screen. This loop ends with done() only.
    dialog.setResult(0);
    dialog.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QObject::connect(&dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    QPointer<QDialog> running(&dialog);
    dialog.show();
    loop.exec(QEventLoop::DialogExec);
    return running != nullptr ? running->result() : 0;
}

bool QtHost::openUrl(const std::string& url) {
    const QString text = QString::fromStdString(url);
    // A plain path names a document on disk.
    const QUrl target = text.startsWith(u'/') ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(target);
}

std::string QtHost::translate(const char* context, const char* sourceText) const {
    return QCoreApplication::translate(context, sourceText).toStdString();
}

void QtHost::processEvents() {
    QCoreApplication::processEvents();
}

void QtHost::beginWait() {
    ++waits_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor and whatever the windows still have to paint show before
    // the work starts; what the user types meanwhile waits for the work.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::endWait() {
    --waits_;
    QApplication::restoreOverrideCursor();
}

} // namespace platform::ui
