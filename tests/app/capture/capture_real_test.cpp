// The capture command end to end on the real host, on a virtual X screen:
// the main window runs "捕获图标", the mouse (xdotool) drags the dialog's
// cross onto a window of known pixels and lets go, OK imports the area, the
// real editor comes up on it and is taken page by page to "完成", and the
// current icon shown on the main window's backdrop is that area pixel for
// pixel, in the current icon file (read by Pillow) and on the screen. With
// MORVANE_SCREENSHOT_DIR set, the main window is photographed there at the
// end.
#include "app/Unit1.h"
#include "app/program_fonts.h"
#include "app/preview_picture.h"
#include "capture/Selectarea.h"
#include "capture/capture_geometry.h"
#include "editor/Unit4.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/glyph_button.h"
#include "platform/ui/qt_host.h"
#include "tests/app/shell/temp_folder.h"
#include "tests/host/pattern_window.h"
#include "tests/host/x11_test_main.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"

#include <QCursor>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::Bitmap;

// Clear of the main window and of the dialog, both centred on the screen,
// so what is grabbed is the pattern whatever is shown or hidden.
constexpr QRect kWindow(8, 8, 120, 100);
// The centre the cross is dropped on; the 48 x 48 area lies inside kWindow.
constexpr QPoint kTarget(70, 62);
constexpr int kSide = 48;

platform::ColorRef patternColour(int x, int y) {
    // Rings, stripes and a ramp, so any shift or blend of a pixel shows.
    const int ring = ((x - 60) * (x - 60) + (y - 50) * (y - 50)) / 40;
    return platform::rgb(static_cast<std::uint8_t>(ring * 53), static_cast<std::uint8_t>(x * 5 + y),
                         static_cast<std::uint8_t>(y * 7 + ((x / 3) % 2) * 90));
}

// The pattern's pixel at (x, y) of the captured area.
platform::ColorRef areaColour(int x, int y) {
    return patternColour(capture::areaLeft(kTarget.x(), kSide) - kWindow.x() + x,
                         capture::areaTop(kTarget.y(), kSide) - kWindow.y() + y);
}

void xdotool(const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

QString number(int value) {
    return QString::number(value);
}

// Plays the dialog with the mouse, inside its modal loop: the press on the
// cross, the drag onto the target until a tick of the real timer has seen
// it there, the release, OK. Any step that does not come ends the dialog
// as a cancel, so the test never hangs.
void dragTheCrossOntoTheTargetAndTakeOk(TForm2& dialog, std::vector<std::string>& steps) {
    if (!x11_test::spinUntil([&] { return dialog.isVisible(); }))
        return dialog.done(0);
    steps.emplace_back("dialog shown");
    const QPoint cross = dialog.SpeedButton4->mapToGlobal(dialog.SpeedButton4->rect().center());
    xdotool({QStringLiteral("mousemove"), number(cross.x()), number(cross.y()),
             QStringLiteral("mousedown"), QStringLiteral("1")});
    if (!x11_test::spinUntil([&] { return dialog.tracking() && !dialog.isVisible(); }))
        return dialog.done(0);
    steps.emplace_back("tracking");
    xdotool({QStringLiteral("mousemove"), number(kTarget.x()), number(kTarget.y())});
    if (!x11_test::spinUntil([] {
            return TForm2::LastCursorX == kTarget.x() && TForm2::LastCursorY == kTarget.y();
        }))
        return dialog.done(0);
    steps.emplace_back("ticked over the target");
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    if (!x11_test::spinUntil([&] { return !dialog.tracking() && dialog.isVisible(); }))
        return dialog.done(0);
    steps.emplace_back("grabbed");
    dialog.BitBtn4->click();
}

TEST(RealCaptureCommand, CapturedAreaBecomesTheCurrentIconOnTheBackdropPixelForPixel) {
    if (x11_test::application() == nullptr)
        GTEST_SKIP() << "no virtual X screen could be started (Xvfb)";
    if (!test_support::hasProgram("xdotool"))
        GTEST_SKIP() << "needs xdotool to drive the mouse";
    app::installFontSubstitutes();
    TForm2::resetUnitState();

    x11_test::PatternWindow below(kWindow, patternColour);
    below.show();
    platform::ui::QtHost host;
    ASSERT_TRUE(x11_test::spinUntil([&] {
        auto grab = host.grabScreen({kWindow.x() + 3, kWindow.y() + 3, 1, 1}, 0);
        return grab && grab->colour(0, 0) == patternColour(3, 3);
    }));

    const shell_test::TempFolder temp;
    TIconConverter window(host, {}, temp.path());
    IconConverter = &window;
    host.setParentWindow(&window);
    window.show();
    ASSERT_TRUE(x11_test::spinUntil([&] { return window.isVisible(); }));
    const QPoint place = window.pos();

    // The editor, once it is up: each page's Next, then "完成"; the pages
    // are noted as they show.
    std::vector<std::string> pages;
    bool editorDriven = false;
    QTimer editorWatch;
    editorWatch.setInterval(50);
    QObject::connect(&editorWatch, &QTimer::timeout, [&] {
        TIconEditor* editor = IconEditor;
        if (editorDriven || editor == nullptr || !editor->isVisible())
            return;
        editorDriven = true;
        const struct {
            const char* name;
            QWidget* page;
            QPushButton* next;
        } flow[] = {
            {"size", editor->TabSheet1, editor->BitBtn1},
            {"transparent colour", editor->TabSheet2, editor->BitBtn2},
            {"pixels", editor->TabSheet4, editor->BitBtn6},
            {"depth", editor->TabSheet3, editor->BitBtn3},
        };
        for (const auto& step : flow) {
            if (editor->activePage() != step.page)
                return editor->done(0);
            pages.emplace_back(step.name);
            step.next->click();
        }
    });
    editorWatch.start();

    std::vector<std::string> steps;
    bool mainWindowHidden = false;
    QTimer::singleShot(0, &window, [&] {
        TForm2* dialog = Form2;
        if (dialog == nullptr)
            return;
        mainWindowHidden = !window.isVisible();
        dragTheCrossOntoTheTargetAndTakeOk(*dialog, steps);
    });
    window.suiButton4->click();
    editorWatch.stop();

    ASSERT_EQ(steps, (std::vector<std::string>{"dialog shown", "tracking", "ticked over the target",
                                               "grabbed"}));
    EXPECT_TRUE(mainWindowHidden);
    EXPECT_EQ(Form2, nullptr);
    EXPECT_EQ(IconEditor, nullptr);
    ASSERT_TRUE(editorDriven) << "the editor never came up";
    ASSERT_EQ(pages, (std::vector<std::string>{"size", "transparent colour", "pixels", "depth"}));
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.pos(), place);

    // The current picture: the area as the dialog grabbed it.
    auto bytes = platform::files::readFile(window.WorkFolder + "mvtemp.bmp");
    ASSERT_TRUE(bytes);
    auto picture = platform::decodeBmp(*bytes);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width(), kSide);
    ASSERT_EQ(picture->height(), kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            ASSERT_EQ(picture->colour(x, y), areaColour(x, y)) << "mvtemp.bmp at " << x << "," << y;

    // The current icon file, read by a reader we did not write.
    const auto icon = test_support::readWithPillow(window.WorkFolder + "mvtemp.ico");
    ASSERT_TRUE(icon) << "Pillow cannot read mvtemp.ico";
    ASSERT_EQ(icon->width, kSide);
    ASSERT_EQ(icon->height, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            ASSERT_EQ(icon->at(x, y).colour(), areaColour(x, y))
                << "mvtemp.ico at " << x << "," << y;
            ASSERT_EQ(icon->at(x, y).alpha, 255) << "mvtemp.ico at " << x << "," << y;
        }
    EXPECT_EQ(window.Label1->text().left(9), QStringLiteral("48x48x32 "));

    // The preview: the area centred on the backdrop, the backdrop around it.
    const Bitmap& preview = window.Image2Picture;
    ASSERT_EQ(preview.width(), app::kPreviewWidth);
    const int left = app::previewLeft(kSide);
    const int top = app::previewTop(kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            ASSERT_EQ(preview.colour(left + x, top + y), areaColour(x, y)) << x << "," << y;
    for (const auto& [x, y] : {std::pair{left - 1, top}, std::pair{left + kSide, top + kSide - 1},
                               std::pair{left, top - 1}, std::pair{left, top + kSide}})
        EXPECT_EQ(preview.colour(x, y), window.Image1Picture.colour(x, y)) << x << "," << y;

    // And that is what the screen shows.
    const QPoint origin = window.Image2->mapToGlobal(QPoint(0, 0));
    const platform::ui::ScreenArea shown{origin.x(), origin.y(), app::kPreviewWidth,
                                         app::kPreviewHeight};
    ASSERT_TRUE(x11_test::spinUntil([&] {
        auto grab = host.grabScreen(shown, 0);
        return grab && grab->colour(left + 3, top + 3) == areaColour(3, 3);
    }));
    auto screen = host.grabScreen(shown, 0);
    ASSERT_TRUE(screen);
    for (int y = 0; y < app::kPreviewHeight; ++y)
        for (int x = 0; x < app::kPreviewWidth; ++x)
            ASSERT_EQ(screen->colour(x, y), preview.colour(x, y)) << "screen at " << x << "," << y;
    if (const char* shots = std::getenv("MORVANE_SCREENSHOT_DIR"))
        window.grab().save(QString::fromUtf8(shots) + QStringLiteral("/capture-current.png"));
    IconConverter = nullptr;
}

} // namespace
