// The file dialog's preview pane: each file read off the user-interface
// thread, and an answer for a file the cursor has left never shown.
#include "platform/ui/file_preview_pane.h"
#include "platform/ui/qt_host.h"

#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QTimer>
#include <QEventLoop>
#include <QThreadPool>
#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace {

// Names each file in its caption; the file "slow" waits for the test.
class GatedSource final : public platform::ui::FilePreviewSource {
public:
    explicit GatedSource(std::shared_future<void> gate) : gate_(std::move(gate)) {}
    platform::ui::FilePreviewPicture preview(const std::string& path) const override {
        if (path.ends_with("slow"))
            gate_.wait();
        platform::Bitmap picture(2, 2, platform::PixelFormat::pf24bit);
        return {picture, path};
    }

private:
    std::shared_future<void> gate_;
};

void waitForShown(platform::ui::FilePreviewPane& pane) {
    QEventLoop loop;
    QObject::connect(&pane, &platform::ui::FilePreviewPane::previewShown, &loop,
                     &QEventLoop::quit);
    loop.exec();
}

TEST(FilePreviewPane, ShowsTheFileUnderTheCursorAndDropsAnswersForFilesLeft) {
    test_support::TempDir dir("morvane-pane");
    const QString slow = QString::fromStdString(dir.path("first.slow").string());
    const QString quick = QString::fromStdString(dir.path("second.ico").string());
    test_support::writeFile(dir.path("first.slow"), {1});
    test_support::writeFile(dir.path("second.ico"), {2});
    std::promise<void> release;
    auto source = std::make_shared<GatedSource>(release.get_future().share());
    platform::ui::FilePreviewPane pane(source, 160);

    // A folder clears the pane at once, reading nothing.
    pane.showFile(QString::fromStdString(dir.folder()));
    EXPECT_TRUE(pane.caption().isEmpty());

    // The cursor leaves the slow file before its answer comes.
    pane.showFile(slow);
    pane.showFile(quick);
    waitForShown(pane);
    EXPECT_EQ(pane.caption(), quick);
    EXPECT_EQ(pane.picture().width(), 2);

    release.set_value();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents(); // the slow file's answer arrives
    EXPECT_EQ(pane.caption(), quick);
}

} // namespace

namespace {

// Counts what it is asked to preview.
class CountingSource final : public platform::ui::FilePreviewSource {
public:
    platform::ui::FilePreviewPicture preview(const std::string& path) const override {
        ++asked;
        return {platform::Bitmap(3, 3, platform::PixelFormat::pf24bit), path};
    }
    mutable std::atomic<int> asked = 0;
};

// The open dialog proposes the last file opened, but its preview stays empty
// until the user moves to a file; then it shows that one.
TEST(FilePreviewPane, OpenDialogPreviewsNothingBeforeAFileIsPicked) {
    test_support::TempDir dir("morvane-pane");
    test_support::writeFile(dir.path("last.png"), {1});
    test_support::writeFile(dir.path("other.png"), {2});
    auto source = std::make_shared<CountingSource>();
    platform::ui::FileDialogRequest request;
    request.name = "OpenPictureDialog1";
    request.fileName = dir.path("last.png").string();
    request.preview = source;

    int askedAtOpen = -1;
    QString captionAtOpen = QStringLiteral("unset");
    QString captionAfterPick;
    QTimer::singleShot(400, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* pane = dialog->findChild<platform::ui::FilePreviewPane*>();
        ASSERT_NE(pane, nullptr);
        askedAtOpen = source->asked;
        captionAtOpen = pane->caption();
        emit dialog->currentChanged(QString::fromStdString(dir.path("other.png").string()));
        waitForShown(*pane);
        captionAfterPick = pane->caption();
        dialog->reject();
    });
    platform::ui::QtHost host;
    EXPECT_FALSE(host.openFile(request));
    EXPECT_EQ(askedAtOpen, 0);
    EXPECT_TRUE(captionAtOpen.isEmpty());
    EXPECT_EQ(captionAfterPick.toStdString(), dir.path("other.png").string());
}

} // namespace
