// The program's own icon on its windows, and the name desktops match them
// to their desktop entry by.
#include "app/Unit1.h"
#include "platform/ui/scripted_host.h"
#include "resources/app_icon/app_icon_sizes.h"
#include "tests/app/shell/qt_test_main.h"
#include "tests/app/shell/temp_folder.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(WindowIcon, EveryWindowShowsTheProgramsIconAtEverySize) {
    shell_test::application();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.morvane.Morvane"));

    const shell_test::TempFolder temp;
    platform::ui::ScriptedHost host;
    TIconConverter window(host, {}, temp.path());
    // A window made by anyone else gets it too.
    QDialog other;
    for (const QIcon& icon : {window.windowIcon(), other.windowIcon()})
        for (const int size : resources::kAppIconSizes) {
            SCOPED_TRACE(size);
            const QImage shown = icon.pixmap(QSize(size, size)).toImage();
            const QImage drawn(QStringLiteral(MORVANE_APP_ICON_DIR "/morvane-%1.png").arg(size));
            ASSERT_FALSE(drawn.isNull());
            EXPECT_EQ(shown.size(), drawn.size());
            // Both premultiplied: Qt keeps a pixmap so.
            EXPECT_TRUE(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                        drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        }
}

} // namespace
