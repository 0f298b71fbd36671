#include "platform/ui/qt_host.h"

#include "platform/ui/file_filter.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QUrl>
#include <utility>

namespace platform::ui {

QtHost::QtHost(QString caption) : caption_(std::move(caption)) {}

void QtHost::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, caption_, QString::fromStdString(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

Answer QtHost::ask(const std::string& text, const std::string& caption, Question buttons) {
    QMessageBox::StandardButtons choices = QMessageBox::Yes | QMessageBox::No;
    if (buttons == Question::YesNoCancel)
        choices |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                    QString::fromStdString(text), choices, parent_);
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

std::optional<FileDialogResult> QtHost::runFileDialog(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(parent_, QString::fromStdString(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own questions about existing files.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);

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
    if (!proposed.isEmpty())
        dialog.selectFile(QFileInfo(proposed).fileName());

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
    const QColor chosen =
        QColorDialog::getColor(QColor(redOf(initial), greenOf(initial), blueOf(initial)), parent_);
    if (!chosen.isValid())
        return std::nullopt;
    return rgb(static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
               static_cast<std::uint8_t>(chosen.blue()));
}

int QtHost::runModal(QDialog& dialog) {
    return dialog.exec();
}

ScreenPoint QtHost::cursorPos() {
    const QPoint at = QCursor::pos();
    return {at.x(), at.y()};
}

ColorRef QtHost::screenPixel(ScreenPoint point) {
    const QPoint at(point.x, point.y);
    QScreen* screen = QGuiApplication::screenAt(at);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return 0;
    const QPoint local = at - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    if (pixel.isNull())
        return 0;
    const QColor colour = pixel.pixelColor(0, 0);
    return rgb(static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
               static_cast<std::uint8_t>(colour.blue()));
}

bool QtHost::openUrl(const std::string& url) {
    const QString text = QString::fromStdString(url);
    // A plain path names a document on disk.
    const QUrl target = text.startsWith(u'/') ? QUrl::fromLocalFile(text) : QUrl(text);
    return QDesktopServices::openUrl(target);
}

void QtHost::processEvents() {
    QCoreApplication::processEvents();
}

} // namespace platform::ui
