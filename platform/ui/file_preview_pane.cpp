/*
 * Shows a picture and caption for the file last asked for, produced on a pool thread. showFile
 * numbers each request, the worker calls the source, and the result returns through the
 * application's event queue to present, which drops it unless its number is still the latest.
 * Answers may therefore arrive in any order.
 */
#include "platform/ui/file_preview_pane.h"

#include "platform/ui/bitmap_view.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QThreadPool>
#include <QVBoxLayout>

namespace platform::ui {

FilePreviewPane::FilePreviewPane(std::shared_ptr<const FilePreviewSource> source, int side,
                                 QWidget* parent)
    : QWidget(parent), source_(std::move(source)), side_(side) {
    setObjectName(QStringLiteral("FilePreviewPane"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 0, 0, 0);
    view_ = new BitmapView(this);
    view_->setObjectName(QStringLiteral("FilePreviewPicture"));
    view_->setFixedSize(side_, side_);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("FilePreviewCaption"));
    caption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption_->setFixedWidth(side_);
    layout->addWidget(view_);
    layout->addWidget(caption_);
    layout->addStretch(1);
}

QString FilePreviewPane::caption() const {
    return caption_->text();
}

void FilePreviewPane::showFile(const QString& path) {
    // Counted even when there is no file to show, so that an answer still on its way cannot
    // overwrite the emptied pane.
    const std::uint64_t request = ++lastRequest_;
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        present(request, {});
        return;
    }
    // The pane may be gone when the answer comes: the answer is handed to
    // the application object, which outlives every dialog, and dropped
    // there if the pane went.
    QPointer<FilePreviewPane> pane(this);
    // The worker holds its own share of the source, which thus survives the pane; pane itself is
    // tested only back in the application object's thread.
    QThreadPool::globalInstance()->start(
        [pane, request, source = source_, file = path.toStdString()] {
            FilePreviewPicture preview = source->preview(file);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [pane, request, preview = std::move(preview)]() mutable {
                    if (pane != nullptr)
                        pane->present(request, std::move(preview));
                },
                Qt::QueuedConnection);
        });
}

void FilePreviewPane::present(std::uint64_t request, FilePreviewPicture preview) {
    if (request != lastRequest_)
        return; // the cursor has moved on
    shown_ = std::move(preview);
    // This overload copies the picture, so shown_ stays independent of the view; an empty picture
    // clears the view.
    view_->setBitmap(shown_.picture);
    caption_->setText(QString::fromStdString(shown_.caption));
    emit previewShown();
}

} // namespace platform::ui
