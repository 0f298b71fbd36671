#pragma once
// The preview pane beside a file dialog's list: the picture and the line of
// the file under the cursor. Each file is read on a pool thread; only the
// answer for the file still under the cursor is shown, so a slow file
// never holds the dialog.

#include "platform/ui/file_preview.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class QLabel;

namespace platform::ui {

class BitmapView;

class FilePreviewPane : public QWidget {
    Q_OBJECT
public:
    FilePreviewPane(std::shared_ptr<const FilePreviewSource> source, int side,
                    QWidget* parent = nullptr);

    // Starts reading path (a folder or nothing clears the pane).
    void showFile(const QString& path);

    // What the pane shows now.
    const Bitmap& picture() const { return shown_.picture; }
    QString caption() const;

signals:
    // The answer for the file last asked for has been shown.
    void previewShown();

private:
    void present(std::uint64_t request, FilePreviewPicture preview);

    std::shared_ptr<const FilePreviewSource> source_;
    int side_;
    BitmapView* view_ = nullptr;
    QLabel* caption_ = nullptr;
    FilePreviewPicture shown_;
    std::uint64_t lastRequest_ = 0;
};

} // namespace platform::ui
