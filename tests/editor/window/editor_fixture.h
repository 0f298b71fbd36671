#pragma once
// An editor window on the offscreen platform with a scripted host, a
// scratch folder for its picture file, and the clicks and keys a user gives.

#include "editor/Unit4.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/scripted_host.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace editor_test {

inline void writeBmp(const std::string& path, const platform::Bitmap& picture) {
    const auto bytes = platform::encodeBmp(picture);
    ASSERT_TRUE(platform::files::writeFile(path, bytes));
}

// A left press and release at a point of a widget.
inline void clickWidget(QWidget* widget, QPoint at) {
    const QPointF local(at);
    const QPointF global(widget->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

// A key as the keyboard gives it, shortcuts included.
inline void pressKey(QWidget* widget, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget, key, modifiers);
}

class EditorTest : public testing::Test {
protected:
    void TearDown() override { editor_.reset(); }

    // Steps 1 to 3 of the caller protocol.
    TIconEditor& makeEditor(const std::string& pictureName = "mvtemp.bmp") {
        editor_ = std::make_unique<TIconEditor>(host_);
        IconEditor = editor_.get();
        editor_->PictureFile = work_.path(pictureName).string();
        editor_->showPage(editor_->TabSheet1);
        return *editor_;
    }
    // The picture import's road: a BMP picture file, IconMode 0.
    TIconEditor& openPicture(const platform::Bitmap& picture) {
        writeBmp(work_.path("mvtemp.bmp").string(), picture);
        TIconEditor& editor = makeEditor();
        EXPECT_TRUE(editor.InitImagesClick());
        return editor;
    }
    // The modify command's road: the icon's own two images, IconMode 1.
    TIconEditor& openIcon(const platform::Bitmap& colour, const platform::Bitmap& mask) {
        TIconEditor& editor = makeEditor("icxor.bmp");
        editor.ColorBitmap = colour;
        editor.MaskBitmap = mask;
        editor.SourceBitmap = colour;
        editor.SourceMask = mask;
        editor.IconMode = 1;
        EXPECT_TRUE(editor.InitImagesClick());
        return editor;
    }
    // The window shown as a modal run shows it, its pages laid out.
    void showWindow() {
        editor_->show();
        QApplication::processEvents();
    }

    test_support::TempDir work_{"morvane-editor"};
    platform::ui::ScriptedHost host_;
    std::unique_ptr<TIconEditor> editor_;
};

} // namespace editor_test
