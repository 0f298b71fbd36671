// The editor's size box on the real host, on a virtual X screen: keys typed
// on the keyboard (xdotool) reach the focused combo box, which passes them
// to its line edit itself; the letters must stay out all the same. With
// MORVANE_SCREENSHOT_DIR set, the size page is photographed there.
#include "editor/Unit4.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/qt_host.h"
#include "tests/host/x11_test_main.h"
#include "tests/support/shell.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

TEST(RealSizeBox, LettersTypedOnTheKeyboardStayOut) {
    if (x11_test::application() == nullptr)
        GTEST_SKIP() << "no virtual X screen could be started (Xvfb)";
    if (!test_support::hasProgram("xdotool"))
        GTEST_SKIP() << "needs xdotool to type";
    test_support::TempDir work("morvane-size-box");
    platform::Bitmap picture(30, 20, platform::PixelFormat::pf24bit);
    picture.fill(platform::rgb(30, 90, 160));
    const std::string file = work.path("mvtemp.bmp").string();
    ASSERT_TRUE(platform::files::writeFile(file, platform::encodeBmp(picture)));

    platform::ui::QtHost host;
    TIconEditor editor(host);
    editor.PictureFile = file;
    editor.showPage(editor.TabSheet1);
    ASSERT_TRUE(editor.InitImagesClick());
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(x11_test::spinUntil([&] { return editor.isActiveWindow(); }));
    editor.ComboBox1->setFocus();
    editor.ComboBox1->lineEdit()->selectAll();
    ASSERT_TRUE(x11_test::spinUntil([&] { return editor.ComboBox1->hasFocus(); }));

    QProcess::execute(QStringLiteral("xdotool"),
                      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                       QStringLiteral("abc12x3")});
    EXPECT_TRUE(x11_test::spinUntil(
        [&] { return editor.ComboBox1->lineEdit()->text() == QStringLiteral("123"); }, 3000))
        << "the box shows " << editor.ComboBox1->lineEdit()->text().toStdString();
    if (const char* shots = std::getenv("MORVANE_SCREENSHOT_DIR"))
        editor.grab().save(QString::fromUtf8(shots) +
                           QStringLiteral("/editor-size-box-after-letters.png"));
}

} // namespace
