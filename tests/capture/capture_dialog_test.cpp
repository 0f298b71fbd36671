// The capture dialog through the scripted host: its opening state, the size
// controls, grabbing an area (where the frame lies, what is copied, a
// release before the first tick, an area partly off the screen), moving the
// picture, the clipboard, saving a BMP, and the modal results.
#include "capture/capture_messages.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/ui/bitmap_view.h"
#include "capture/capture_geometry.h"
#include "platform/ui/frozen_screen.h"
#include "tests/capture/capture_fixture.h"
#include "tests/support/pillow.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace {

using capture_test::CaptureDialog;
using capture_test::kRed;
using capture_test::screenColour;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rect;
using platform::ui::ScreenPoint;

// Sends one left-button event straight to the widget, and its handler has finished on return. Qt's
// buttons() gives the state after the event, so a release must report no button held although
// button() still names the left one.
void press(QWidget* widget, QEvent::Type type = QEvent::MouseButtonPress) {
    const QPointF at(5, 5);
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

TEST_F(CaptureDialog, OpensWithARedPreviewOf48By48) {
    // The area's sides, the offsets and the last cursor position are static members of TForm2,
    // shared by every instance and not tied to this dialog. A new dialog has to set them itself.
    EXPECT_EQ(TForm2::AreaWidth, 48);
    EXPECT_EQ(TForm2::AreaHeight, 48);
    EXPECT_EQ(label3(), "48");
    EXPECT_EQ(label4(), "48");
    EXPECT_EQ(comboText(), "48x48");
    ASSERT_EQ(dialog->Image1Picture.width(), 48);
    ASSERT_EQ(dialog->Image1Picture.height(), 48);
    EXPECT_EQ(dialog->Image1->size(), QSize(48, 48));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            ASSERT_EQ(dialog->Image1Picture.colour(x, y), kRed);
    EXPECT_TRUE(dialog->CheckBox2->isChecked());
    // The timer only runs during a grab. Its interval is checked here because the other tests call
    // its handler directly and never wait for it.
    EXPECT_FALSE(dialog->Timer2->isActive());
    EXPECT_EQ(dialog->Timer2->interval(), 100);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "捕获屏幕图像");
}

// Runs one dialog through a chain of size changes. Each row starts from the sizes the row before
// left behind, so rows cannot be reordered or removed without recalculating those after them.
TEST_F(CaptureDialog, SizeListSetsBothSidesAndTheLinkedTrackBarsFollowEachOther) {
    struct Step {
        const char* name;
        bool linked;
        std::function<void(TForm2&)> act;
        int width;
        int height;
        const char* typed = nullptr; // the box keeps typed text that is no item
    };
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is therefore emitted by hand to reach the dialog's handler.
    const auto pick = [](int item) {
        return [item](TForm2& form) {
            form.ComboBox1->setCurrentIndex(item);
            emit form.ComboBox1->activated(item);
        };
    };
    // Unlinked, a track bar changes its own side only: from 16 x 16, width 40 gives 40 x 16 and
    // then height 30 gives 40 x 30. Linked, width 64 takes the height along to 64 x 64. A list
    // item sets both sides whether they are linked or not.
    const Step steps[] = {
        {"list item 128 unlinked", false, pick(4), 128, 128},
        {"list item 16 linked", true, pick(0), 16, 16},
        {"width alone, unlinked", false, [](TForm2& f) { f.TrackBar1->setValue(40); }, 40, 16},
        {"height alone, unlinked", false, [](TForm2& f) { f.TrackBar2->setValue(30); }, 40, 30},
        {"width, linked", true, [](TForm2& f) { f.TrackBar1->setValue(64); }, 64, 64},
        {"height, linked", true, [](TForm2& f) { f.TrackBar2->setValue(20); }, 20, 20},
        {"typed text that is no item", true,
         [](TForm2& f) {
             // setText does not emit textEdited, so the signal is sent separately, as typing
             // would. Text that matches no item leaves the sides at 20 x 20 and stays in the box
             // as typed.
             f.ComboBox1->lineEdit()->setText(QStringLiteral("99 x 99"));
             emit f.ComboBox1->lineEdit()->textEdited(QStringLiteral("99 x 99"));
         },
         20, 20, "99 x 99"},
        {"typed text that is an item", false,
         [](TForm2& f) {
             // Here the text does match a size. Both sides become 256 although the link is off,
             // and the box then reads "256x256" without the typed spaces.
             f.ComboBox1->lineEdit()->setText(QStringLiteral("256 x 256"));
             emit f.ComboBox1->lineEdit()->textEdited(QStringLiteral("256 x 256"));
         },
         256, 256},
        {"width 0", false, [](TForm2& f) { f.TrackBar1->setValue(0); }, 0, 256},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Set before the action, because the link decides whether the other side follows.
        dialog->CheckBox2->setChecked(step.linked);
        step.act(*dialog);
        EXPECT_EQ(TForm2::AreaWidth, step.width);
        EXPECT_EQ(TForm2::AreaHeight, step.height);
        EXPECT_EQ(dialog->Image1Picture.width(), step.width);
        EXPECT_EQ(dialog->Image1Picture.height(), step.height);
        EXPECT_EQ(dialog->Image1->size(), QSize(step.width, step.height));
        EXPECT_EQ(label3(), std::to_string(step.width));
        EXPECT_EQ(label4(), std::to_string(step.height));
        // Without typed text the box must show the current sides even when they match no list
        // item, as with "40x16" or "0x256".
        EXPECT_EQ(comboText(), step.typed != nullptr ? std::string(step.typed)
                                                     : std::to_string(step.width) + "x" +
                                                           std::to_string(step.height));
    }
}

// Plays whole grabs: press, ticks, release. The copied area is centred on the pointer position
// read at the last tick, because that is where the user last saw the frame.
TEST_F(CaptureDialog, GrabCopiesTheAreaAroundThePointerOfTheLastTick) {
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<ScreenPoint> ticks; // pointer position at each timer tick
        ScreenPoint atRelease;
        std::optional<ScreenPoint> areaTopLeft; // nullopt: nothing on the screen
        // The frame starts one pixel above and to the left of the area, and its far edges lie side
        // + 1 further on. For 48 pixels from x = 476 that is 475 to 475 + 49 = 524.
        Rect lastFrame;                         // the frame of the last tick
    };
    // Halves are integer divisions: 33 / 2 = 16 and 17 / 2 = 8, so a pointer at (100, 100) puts
    // the corner at (84, 92). Before any tick the pointer counts as (-1000, -1000), which puts the
    // frame's left edge at -1000 - 24 - 1 = -1025.
    const Case cases[] = {
        {"48 x 48 at (500, 400)", 48, 48, {{500, 400}}, {500, 400}, ScreenPoint{476, 376},
         {475, 375, 524, 424}},
        {"centred on the last tick, not the release", 48, 48, {{300, 200}, {500, 400}},
         {700, 600}, ScreenPoint{476, 376}, {475, 375, 524, 424}},
        {"odd sides truncate their halves", 33, 17, {{100, 100}}, {100, 100}, ScreenPoint{84, 92},
         {83, 91, 117, 109}},
        {"release before the first tick", 48, 48, {}, {500, 400}, std::nullopt,
         {-1025, -1025, -976, -976}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlinked first, or setting the height to 17 would pull the width of 33 along with it.
        dialog->CheckBox2->setChecked(false);
        dialog->TrackBar1->setValue(c.width);
        dialog->TrackBar2->setValue(c.height);
        host.cursor = c.ticks.empty() ? c.atRelease : c.ticks.front();

        press(dialog->SpeedButton4);
        ASSERT_TRUE(dialog->tracking());
        ASSERT_NE(host.overlay(), nullptr);
        // The dialog hides itself so that it does not cover the part of the screen to be grabbed.
        // It comes back at the release, along with the button's glyph.
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(dialog->Timer2->isActive());
        EXPECT_TRUE(dialog->SpeedButton4->icon().isNull());
        // -1000 marks that no tick has happened yet. It keeps the area wholly off the screen, so a
        // release at this stage yields a red picture and not a copy of some earlier place.
        EXPECT_EQ(TForm2::LastCursorX, -1000);
        for (const ScreenPoint& at : c.ticks) {
            // Calling the handler directly fixes the number of ticks and the pointer position at
            // each, with no dependence on real time.
            host.cursor = at;
            dialog->Timer2Timer();
        }
        // Moves the pointer without a tick. In the second case it goes to (700, 600), and the copy
        // must still come from around (500, 400).
        host.cursor = c.atRelease;
        // A copy, taken now because the release destroys the overlay; host.overlay() is null
        // afterwards, and a pointer kept from before would dangle.
        const std::vector<Rect> framesBeforeRelease = host.overlay()->frames();
        host.overlay()->release();

        // The last frame was removed: every frame drawn exactly twice.
        ASSERT_EQ(host.overlay(), nullptr);
        EXPECT_FALSE(dialog->tracking());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->Timer2->isActive());
        EXPECT_FALSE(dialog->SpeedButton4->icon().isNull());
        if (!framesBeforeRelease.empty()) {
            EXPECT_EQ(framesBeforeRelease.back(), c.lastFrame);
        }

        const Bitmap& grabbed = dialog->CapturedBitmap;
        ASSERT_EQ(grabbed.width(), c.width);
        ASSERT_EQ(grabbed.height(), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // Every pixel of the test screen has a colour computed from its position, so a
                // copy shifted by a single pixel is noticed. Where no area lay on the screen the
                // whole picture must be red.
                const platform::ColorRef expected =
                    c.areaTopLeft ? screenColour({c.areaTopLeft->x + x, c.areaTopLeft->y + y})
                                  : kRed;
                ASSERT_EQ(grabbed.colour(x, y), expected) << x << "," << y;
            }
        // A new grab puts the offsets back to 0, so preview and grab are identical and not merely
        // equal where they overlap.
        EXPECT_EQ(dialog->Image1Picture, grabbed);
        EXPECT_EQ(TForm2::OffsetX, 0);
        EXPECT_EQ(TForm2::OffsetY, 0);
    }
}

TEST_F(CaptureDialog, FramesFollowThePointerAndEachIsRemovedOnce) {
    host.cursor = {200, 150};
    press(dialog->SpeedButton4);
    dialog->Timer2Timer();
    host.cursor = {210, 160};
    dialog->Timer2Timer();
    const auto* overlay = host.overlay();
    ASSERT_NE(overlay, nullptr);
    const Rect none = capture::frameAround(-1000, -1000, 48, 48);
    const Rect first = capture::frameAround(200, 150, 48, 48);
    const Rect second = capture::frameAround(210, 160, 48, 48);
    // Drawing inverts pixels, so drawing a frame a second time removes it. The second tick
    // therefore repeats the first frame before it draws the new one. The starting frame lies off
    // the screen and leaves no mark.
    EXPECT_EQ(overlay->frames(), (std::vector<Rect>{none, first, first, second}));
    // On the overlay only the second frame is to be seen.
    Bitmap expected = overlay->screen().frozen();
    // Builds the expected screen from the untouched one plus a single inversion. A frame left
    // behind, or one removed twice, would make the pictures differ.
    platform::ui::invertFocusRect(expected, {0, 0}, second.left, second.top, second.right,
                                  second.bottom);
    EXPECT_EQ(overlay->screen().shown(), expected);

    // A release that reaches the pressed button instead ends it all the same.
    press(dialog->SpeedButton4, QEvent::MouseButtonRelease);
    EXPECT_FALSE(dialog->tracking());
    // The last tick was at (210, 160), so the corner is (210 - 24, 160 - 24) = (186, 136).
    EXPECT_EQ(dialog->CapturedBitmap.colour(0, 0), screenColour({186, 136}));
}

TEST_F(CaptureDialog, AreaPartlyOffTheScreenIsRedThereInTheDisplayFormat) {
    // Close to the left and the bottom edge, so that one grab covers a negative start as well as
    // an end beyond the screen.
    host.cursor = {10, 760};
    press(dialog->SpeedButton4);
    dialog->Timer2Timer();
    host.overlay()->release();
    // The area runs from (-14, 736) to (33, 783); the screen ends at x = 0 and y = 767.
    const Bitmap& grabbed = dialog->CapturedBitmap;
    EXPECT_EQ(grabbed.pixelFormat(), PixelFormat::pfDevice);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            const int screenX = -14 + x;
            const int screenY = 736 + y;
            // Only two edges can matter, since x stays at or below 33 and y at or above 736. The
            // first column on the screen is x = 14 of the picture, and the first row below the
            // screen is y = 32, as 736 + 32 = 768.
            const bool onScreen = screenX >= 0 && screenY < 768;
            ASSERT_EQ(grabbed.colour(x, y), onScreen ? screenColour({screenX, screenY}) : kRed)
                << x << "," << y;
            // The fourth byte of each pixel must be 0 both in the copied part and in the red part.
            ASSERT_EQ(grabbed.scanLine(y)[4 * x + 3], 0);
        }
}

TEST_F(CaptureDialog, ScreenThatCannotBeReadSaysSoAndLeavesTheDialogAsItWas) {
    for (const auto failure :
         {platform::ui::ScreenFailure::NoPortal, platform::ui::ScreenFailure::PortalDenied,
          platform::ui::ScreenFailure::NoScreen}) {
        SCOPED_TRACE(static_cast<int>(failure));
        // Emptied for each failure, so that the comparison below demands exactly one message per
        // attempt.
        host.events.clear();
        host.screenFailure = failure;
        // A failed grab must leave the picture alone as well as the controls, so a copy is kept
        // for comparison.
        const Bitmap before = dialog->Image1Picture;
        press(dialog->SpeedButton4);
        EXPECT_FALSE(dialog->tracking());
        EXPECT_FALSE(dialog->Timer2->isActive());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->SpeedButton4->icon().isNull());
        EXPECT_EQ(host.messages(),
                  (std::vector<std::string>{capture::screenFailureMessage(failure)}));
        EXPECT_EQ(dialog->Image1Picture, before);
    }
    EXPECT_NE(capture::screenFailureMessage(platform::ui::ScreenFailure::NoPortal).find("Wayland"),
              std::string::npos);
}

TEST_F(CaptureDialog, PictureMovesAtReleaseWithinItsLimitsAndADoubleClickPutsItBack) {
    // A 40 x 30 picture makes the preview 40 x 30 too. The unequal sides let the limits for x and
    // y be told apart.
    host.clipboard = capture_test::positionPicture(40, 30);
    dialog->suiButton5Click();
    struct Move {
        const char* name;
        QPoint from;
        QPoint to;
        int offsetX;
        int offsetY;
    };
    // Offsets add up from row to row and are held within the sides: (3, 4) plus 500 stops at (40,
    // 30), minus 900 stops at (-40, -30), and adding (42, 31) then gives (2, 1). The rows depend
    // on their order.
    const Move moves[] = {
        {"a little", {5, 5}, {8, 9}, 3, 4},
        {"far right and down", {0, 0}, {500, 500}, 40, 30}, // the preview's sides
        {"far left and up", {0, 0}, {-900, -900}, -40, -30}, // the picture's sides
        {"back in", {0, 0}, {42, 31}, 2, 1},
    };
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        // The handlers are called directly with positions, and only the distance between press and
        // release counts. The release applies it and ends the drag.
        dialog->Image1MouseDown(Qt::LeftButton, {}, move.from.x(), move.from.y());
        dialog->Image1MouseUp(Qt::LeftButton, {}, move.to.x(), move.to.y());
        EXPECT_EQ(TForm2::OffsetX, move.offsetX);
        EXPECT_EQ(TForm2::OffsetY, move.offsetY);
        EXPECT_FALSE(TForm2::Dragging);
    }
    // Picture at (2, 1): red above and to the left of it.
    EXPECT_EQ(dialog->Image1Picture.colour(1, 0), kRed);
    // At offset (2, 1) the picture's own corner pixel appears at (2, 1) of the preview.
    EXPECT_EQ(dialog->Image1Picture.colour(2, 1), dialog->CapturedBitmap.colour(0, 0));

    // A release without a press on the preview only redraws.
    dialog->Image1MouseUp(Qt::LeftButton, {}, 30, 30);
    EXPECT_EQ(TForm2::OffsetX, 2);

    // The release that ends a double click comes after the offsets were reset. It must neither
    // count as a move nor bring back (2, 1).
    dialog->Image1MouseDown(Qt::LeftButton, {}, 10, 10);
    dialog->Image1DblClick();
    dialog->Image1MouseUp(Qt::LeftButton, {}, 10, 10);
    EXPECT_EQ(TForm2::OffsetX, 0);
    EXPECT_EQ(TForm2::OffsetY, 0);
    EXPECT_EQ(dialog->Image1Picture, dialog->CapturedBitmap);
}

TEST_F(CaptureDialog, ClipboardPictureSetsThePreviewSize) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool linkedAfter;
        int areaWidth;
        int areaHeight;
    };
    // Unequal sides switch the link off, since linked track bars could not hold them. A side of
    // 256 is still taken whole, but 300 x 200 is too large, and its 128 x 128 view has equal
    // sides, so the link stays.
    const Case cases[] = {
        {"40 x 30 unlinks the sides", 40, 30, false, 40, 30},
        {"20 x 20 keeps them linked", 20, 20, true, 20, 20},
        {"300 x 200 shows its top-left 128 x 128", 300, 200, true, 128, 128},
        {"256 x 10 fits", 256, 10, false, 256, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->CheckBox2->setChecked(true);
        // A leftover offset, to show that pasting resets it and does not draw the new picture
        // shifted.
        TForm2::OffsetX = 7;
        host.clipboard = capture_test::positionPicture(c.width, c.height);
        dialog->suiButton5Click();
        EXPECT_TRUE(host.messages().empty());
        EXPECT_EQ(dialog->CheckBox2->isChecked(), c.linkedAfter);
        EXPECT_EQ(TForm2::AreaWidth, c.areaWidth);
        EXPECT_EQ(TForm2::AreaHeight, c.areaHeight);
        EXPECT_EQ(TForm2::OffsetX, 0);
        // The whole clipboard picture is kept even where the preview shows only its top-left part.
        EXPECT_EQ(dialog->CapturedBitmap, *host.clipboard);
        Bitmap shown(c.areaWidth, c.areaHeight, PixelFormat::pfDevice);
        platform::bitBlt(shown, 0, 0, c.areaWidth, c.areaHeight, *host.clipboard, 0, 0);
        EXPECT_EQ(dialog->Image1Picture, shown);
    }
}

TEST_F(CaptureDialog, ClipboardWithoutAReadablePictureChangesNothing) {
    const Bitmap before = dialog->Image1Picture;
    // The first try finds an empty clipboard, the second a picture that cannot be read. Both give
    // the same message and keep the preview and its size.
    dialog->suiButton5Click();
    host.clipboard = capture_test::positionPicture(10, 10);
    host.clipboardReadable = false;
    dialog->suiButton5Click();
    EXPECT_EQ(host.messages(),
              (std::vector<std::string>{"剪贴板内没有位图文件．", "剪贴板内没有位图文件．"}));
    EXPECT_EQ(dialog->Image1Picture, before);
    EXPECT_EQ(TForm2::AreaWidth, 48);
}

TEST_F(CaptureDialog, CopyPutsThePreviewOnTheClipboardUnlessASideIs0) {
    // A side of 0 holds no picture: OK, copy and save then do nothing, and
    // their buttons are greyed; the clipboard keeps what it had.
    struct Case {
        const char* name;
        int width;
        int height;
        bool copied;
    };
    const Case cases[] = {
        {"48 x 48", 48, 48, true},
        {"width 0", 0, 48, false},
        {"height 0", 48, 0, false},
        {"both 0", 0, 0, false},
        {"1 x 1 after a side of 0", 1, 1, true},
    };
    const test_support::TempDir folder;
    // A grab comes first so that the preview has known content. The last row can then show that
    // the picture survives a side of 0 and reappears at 1 x 1.
    host.cursor = {500, 400};
    press(dialog->SpeedButton4);
    dialog->Timer2Timer();
    host.overlay()->release();
    dialog->CheckBox2->setChecked(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog->TrackBar1->setValue(c.width);
        dialog->TrackBar2->setValue(c.height);
        host.events.clear();
        // A small marker picture, set anew for each row, so that both a replacement and an
        // untouched clipboard can be recognised.
        host.clipboard = capture_test::positionPicture(3, 2);
        const int writesBefore = host.clipboardWrites;
        // Called directly, because click() does nothing on a disabled button. This way the
        // handler's own check for a side of 0 is tested along with the greying.
        dialog->BitBtn2Click();
        EXPECT_EQ(dialog->BitBtn2->isEnabled(), c.copied);
        EXPECT_EQ(dialog->BitBtn3->isEnabled(), c.copied);
        EXPECT_EQ(dialog->BitBtn4->isEnabled(), c.copied);
        ASSERT_TRUE(host.clipboard);
        if (c.copied) {
            EXPECT_EQ(host.clipboardWrites, writesBefore + 1);
            EXPECT_EQ(host.clipboard->pixelFormat(), PixelFormat::pfDevice);
            EXPECT_EQ(*host.clipboard, dialog->Image1Picture);
            EXPECT_EQ(host.messages(), (std::vector<std::string>{"图像已拷贝到剪贴板!"}));
            continue;
        }
        // The counter catches what comparing contents cannot: writing an equal picture over the
        // marker.
        EXPECT_EQ(host.clipboardWrites, writesBefore);
        EXPECT_EQ(*host.clipboard, capture_test::positionPicture(3, 2));
        EXPECT_TRUE(host.messages().empty());
        // Saving asks for no name and writes no file that cannot be read.
        host.saveResults = {platform::ui::FileDialogResult{folder.path("empty.bmp").string(), 1}};
        dialog->BitBtn3Click();
        EXPECT_TRUE(host.fileDialogs().empty());
        EXPECT_FALSE(std::filesystem::exists(folder.path("empty.bmp")));
        // The scripted answer was never asked for. Left in place, it would be handed to the next
        // save dialog.
        host.saveResults.clear();
    }
    ASSERT_EQ(host.clipboard->width(), 1);
    // The grab was centred on (500, 400), so its corner lies at (500 - 24, 400 - 24) = (476, 376).
    EXPECT_EQ(host.clipboard->colour(0, 0), screenColour({476, 376}));
}

TEST_F(CaptureDialog, SaveWritesA32BitBmpUnderTheBmpNameAndAsksBeforeReplacingIt) {
    const test_support::TempDir folder;
    host.cursor = {500, 400};
    press(dialog->SpeedButton4);
    dialog->Timer2Timer();
    host.overlay()->release();

    // A new file: "shot.png" becomes "shot.bmp".
    host.saveResults = {platform::ui::FileDialogResult{folder.path("shot.png").string(), 1}};
    dialog->BitBtn3Click();
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(host.fileDialogs()[0].filter, "Bitmap|*.bmp");
    EXPECT_EQ(host.fileDialogs()[0].defaultExt, "");
    EXPECT_FALSE(std::filesystem::exists(folder.path("shot.png")));
    const auto written = test_support::readFile(folder.path("shot.bmp"));
    auto decoded = platform::decodeBmp(written);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelFormat(), PixelFormat::pf32bit);
    // The file holds 32-bit pixels while the grab is in the display format, so the decoded picture
    // is converted before the two are compared.
    decoded->setPixelFormat(PixelFormat::pfDevice);
    EXPECT_EQ(*decoded, dialog->CapturedBitmap);
    // Saving has an effect on the dialog: the preview picture itself is left in the 32-bit format.
    EXPECT_EQ(dialog->Image1Picture.pixelFormat(), PixelFormat::pf32bit);
    // A second reader, independent of the program's own BMP code, and only used where it is
    // available. The far corner is (476 + 47, 376 + 47) = (523, 423), which would reveal rows
    // stored upside down.
    if (const auto pillow = test_support::readWithPillow(folder.path("shot.bmp"))) {
        ASSERT_EQ(pillow->width, 48);
        EXPECT_EQ(pillow->at(0, 0).colour(), screenColour({476, 376}));
        EXPECT_EQ(pillow->at(47, 47).colour(), screenColour({523, 423}));
    }

    // The same name again: the question is about "shot.bmp"; No keeps it.
    dialog->TrackBar1->setValue(10);
    host.saveResults = {platform::ui::FileDialogResult{folder.path("shot.png").string(), 1}};
    host.answers = {platform::ui::Answer::No};
    dialog->BitBtn3Click();
    ASSERT_EQ(host.events.back().kind, platform::ui::HostEvent::Kind::Question);
    EXPECT_EQ(host.events.back().text, "文件" + folder.path("shot.bmp").string() + "已存在.你想覆盖它吗?");
    EXPECT_EQ(test_support::readFile(folder.path("shot.bmp")), written);

    // Yes replaces it with the 10 x 10 preview.
    host.saveResults = {platform::ui::FileDialogResult{folder.path("shot").string(), 1}};
    host.answers = {platform::ui::Answer::Yes};
    dialog->BitBtn3Click();
    auto replaced = platform::decodeBmp(test_support::readFile(folder.path("shot.bmp")));
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->width(), 10);

    // A folder that does not exist: the message, and nothing else written.
    const std::string missing = folder.path("no/such/shot.bmp").string();
    host.saveResults = {platform::ui::FileDialogResult{missing, 1}};
    dialog->BitBtn3Click();
    EXPECT_EQ(host.messages().back(), "无法写入文件" + missing);

    // Cancel writes nothing.
    dialog->BitBtn3Click();
    EXPECT_EQ(host.unscripted.back(), "save dialog: SaveDialog1");
}

TEST_F(CaptureDialog, ModalResultsAreOneForOkMinusOneForCancelAndTwoForTheCloseBox) {
    const std::pair<std::function<void(TForm2&)>, int> roads[] = {
        {[](TForm2& f) { f.BitBtn4->click(); }, 1},
        {[](TForm2& f) { f.BitBtn5->click(); }, -1},
        {[](TForm2& f) { f.close(); }, 2},
    };
    for (const auto& [road, result] : roads) {
        // The script acts while the dialog is running modally. It returns nullopt so that the
        // result comes from the dialog itself and is not dictated by the script.
        host.modalScripts.push_back([&road](QDialog& d) -> std::optional<int> {
            road(static_cast<TForm2&>(d));
            return std::nullopt;
        });
        // One dialog is run three times in a row, so a result left from an earlier run must not
        // show in the next.
        EXPECT_EQ(host.runModal(*dialog), result);
    }
}

} // namespace

namespace {

TEST(CrossGlyph, IsABlackCrossOfTwoPixelLinesOnWhite) {
    const Bitmap glyph = capture::crossGlyph();
    ASSERT_EQ(glyph.width(), 32);
    ASSERT_EQ(glyph.height(), 31);
    EXPECT_EQ(glyph.pixelFormat(), PixelFormat::pf1bit);
    int black = 0;
    for (int y = 0; y < 31; ++y)
        for (int x = 0; x < 32; ++x)
            black += glyph.colour(x, y) == platform::rgb(0, 0, 0) ? 1 : 0;
    // Two columns of 31 pixels and two rows of 32 make 62 + 64 = 126. The 2 x 2 crossing is
    // counted in both, so 4 come off, leaving 122.
    EXPECT_EQ(black, 2 * 31 + 2 * 32 - 4);
    // The count alone would fit a cross anywhere in the glyph. These samples place it: column 15
    // and row 14 are black to the edge, and the corner is white.
    EXPECT_EQ(glyph.colour(15, 0), platform::rgb(0, 0, 0));
    EXPECT_EQ(glyph.colour(0, 14), platform::rgb(0, 0, 0));
    EXPECT_EQ(glyph.colour(0, 0), platform::rgb(255, 255, 255));
}

} // namespace
