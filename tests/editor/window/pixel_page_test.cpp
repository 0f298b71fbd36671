// The pixel page: the zoom it opens at, and editing by keyboard alone.
#include "editor_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSlider>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace editor_test {
namespace {

using platform::Bitmap;
using platform::PixelFormat;

// A 24-bit image has no alpha of its own, so whether a pixel shows depends on the mask passed with
// it.
Bitmap plainIcon(int side, platform::ColorRef colour) {
    Bitmap colourImage(side, side, PixelFormat::pf24bit);
    colourImage.fill(colour);
    return colourImage;
}
// Every byte is 0, the opaque value, so no background pattern shows through an icon opened with
// this mask.
Bitmap opaqueMask(int side) {
    Bitmap mask(side, side, PixelFormat::pf8bit);
    for (int y = 0; y < side; ++y)
        std::fill(mask.scanLine(y).begin(), mask.scanLine(y).end(), std::uint8_t{0});
    return mask;
}

TEST_F(EditorTest, ZoomAtTheDesignSizeFollowsTheIconSize) {
    struct Case {
        int side;
        float zoom;
        int item; // -1: none of "1X" .. "15X" is chosen
    };
    // The fitted zoom of a 16-pixel icon (23) is not in the list: 4.
    const Case cases[] = {{16, 4, -1}, {32, 11, 10}, {48, 7, 6},
                          {64, 5, 4},  {128, 2, 1},  {256, 1, 0}};
    // Where the zoom is chosen in the list, the item is the zoom less one, as 11 gives item 10.
    // The 16-pixel icon opens at 4 with no item chosen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        TIconEditor& editor = openIcon(plainIcon(c.side, 0x336699), opaqueMask(c.side));
        editor.BitBtn1->click();
        EXPECT_EQ(editor.Zoom, c.zoom);
        EXPECT_EQ(editor.ComboBox3->currentIndex(), c.item);
        // The view picture is the image times the zoom, for example 32 * 11 = 352, and the widget
        // takes the same size so that no part is cut off or left over.
        EXPECT_EQ(editor.Image7Picture().width(), static_cast<int>(c.side * c.zoom));
        EXPECT_EQ(editor.Image7->size(), QSize(editor.Image7Picture().width(),
                                               editor.Image7Picture().height()));
        // The old window goes before the next is made. Without this, makeEditor would construct
        // the new editor while the old one still existed.
        editor_.reset();
    }
}

TEST_F(EditorTest, HoveringPenShowsItsFootprintInvertedAndPaintsNothing) {
    TIconEditor& editor = openIcon(plainIcon(16, platform::rgb(40, 80, 120)), opaqueMask(16));
    editor.BitBtn1->click();
    editor.SBPen->click();
    editor.TBPenSize->setValue(2); // 3 x 3 pixels
    const int zoom = static_cast<int>(editor.Zoom);
    const platform::Bitmap before = editor.ColorBitmap;
    // The pointer is over image pixel (5, 6), so the 3 x 3 footprint covers columns 4 to 6 and
    // rows 5 to 7. At zoom 4 that is view columns 16 to 27 and rows 20 to 31.
    editor.Image7MouseMove(5 * zoom + 1, 6 * zoom + 1);
    EXPECT_EQ(editor.ColorBitmap, before);
    for (int y = 0; y < editor.Image7Picture().height(); ++y)
        for (int x = 0; x < editor.Image7Picture().width(); ++x) {
            const bool inside = x >= 4 * zoom && x < 7 * zoom && y >= 5 * zoom && y < 8 * zoom;
            // Inverting takes each channel from 255: 40, 80, 120 becomes 215, 175, 135.
            ASSERT_EQ(editor.Image7Picture().colour(x, y),
                      inside ? platform::rgb(215, 175, 135) : platform::rgb(40, 80, 120))
                << x << "," << y;
        }
    // Leaving the view takes the footprint away.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(editor.Image7, &leave);
    // This point was inside the footprint, so the plain colour proves that the view was restored.
    EXPECT_EQ(editor.Image7Picture().colour(5 * zoom, 6 * zoom), platform::rgb(40, 80, 120));
}

TEST_F(EditorTest, StrokeDrawsTheViewAsAWholeDrawingWould) {
    // A 32-bit icon with alpha on the 79-pixel texture: the parts drawn
    // again during a stroke must line up with the pattern and the alpha.
    Bitmap colour(40, 40, PixelFormat::pf32bit);
    Bitmap mask = opaqueMask(40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            // Clear pixels run in diagonals, and the others have alpha from 128 to 167, so a part
            // redrawn at the wrong offset or blended twice would differ from a full drawing.
            const bool clear = (x + y) % 7 == 0;
            colour.setPixel(x, y, clear ? platform::Rgba{} : platform::Rgba{
                static_cast<std::uint8_t>(6 * x), static_cast<std::uint8_t>(6 * y), 77,
                static_cast<std::uint8_t>(clear ? 0 : 128 + x)});
            mask.scanLine(y)[static_cast<std::size_t>(x)] = clear ? 255 : 0;
        }
    TIconEditor& editor = openIcon(colour, mask);
    editor.BitBtn1->click();
    clickWidget(editor.Image5, {1, 1});
    editor.SBPen->click();
    editor.TBPenSize->setValue(3);
    editor.tbColorAlpha->setValue(200);
    const int zoom = static_cast<int>(editor.Zoom);
    // Gives the view coordinate of the centre of an image pixel, which stays inside that pixel at
    // any whole zoom.
    const auto at = [zoom](int pixel) { return pixel * zoom + zoom / 2; };
    editor.Image7MouseMove(at(3), at(3)); // a footprint to take away again
    editor.Image7MouseDown(at(2), at(2));
    // The stroke goes on to x = 41 and 44, past the last column 39, so redrawing must also cope
    // with a pen beyond the edge.
    for (int x = 2; x < 45; x += 3)
        editor.Image7MouseMove(at(x), at(x / 2));
    editor.Image7MouseUp();
    editor.Image7MouseMove(at(30), at(30));
    editor.Image7MouseMove(at(10), at(35)); // the footprint moves on
    editor.Image7MouseMove(at(60), at(60)); // ... and off the image
    // The picture built up piece by piece is copied before DrawEditView draws everything afresh;
    // the two must be equal. The pointer has left the image by now, so no footprint is expected in
    // either.
    const Bitmap shown = editor.Image7Picture();
    editor.DrawEditView(editor.Zoom);
    EXPECT_EQ(shown, editor.Image7Picture());
    EXPECT_EQ(editor.UndoPos(), 1) << "the stroke is one undo step";
}

TEST_F(EditorTest, AFillRedrawsItsRegionOnly) {
    // A block of another colour in a plain icon, and a pixel far from it
    // changed behind the view's back: after a fill inside the block the
    // block's area shows what a whole drawing would, and the rest of the
    // view, the changed pixel too, is as it was.
    Bitmap colour = plainIcon(16, platform::rgb(40, 80, 120));
    for (int y = 5; y < 9; ++y)
        for (int x = 4; x < 11; ++x)
            colour.setColour(x, y, platform::rgb(200, 10, 10));
    TIconEditor& editor = openIcon(colour, opaqueMask(16));
    editor.BitBtn1->click();
    editor.SBFill1->click();
    const int zoom = static_cast<int>(editor.Zoom);
    const Bitmap before = editor.Image7Picture();
    editor.ColorBitmap.setColour(14, 1, platform::rgb(0, 255, 0));

    editor.Image7MouseDown(6 * zoom + 1, 6 * zoom + 1);
    editor.Image7MouseUp();
    EXPECT_EQ(editor.ColorBitmap.colour(6, 6), editor.PaintColour);
    EXPECT_EQ(editor.UndoPos(), 1);
    const Bitmap shown = editor.Image7Picture();
    editor.DrawEditView(editor.Zoom);
    const Bitmap whole = editor.Image7Picture();
    const platform::Rect area{4 * zoom, 5 * zoom, 11 * zoom, 9 * zoom};
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.colour(x, y),
                      area.contains(x, y) ? whole.colour(x, y) : before.colour(x, y))
                << x << "," << y;
}

TEST_F(EditorTest, AFastPenStrokeLeavesNoGapsAndRedrawsOnlyWhatItTouched) {
    // Two moves of 9 pixels each along row 3: the whole run from column 2
    // to 20 is painted, the view shows it as a whole drawing would, and a
    // pixel changed behind the view's back far below stays as it was shown.
    TIconEditor& editor = openIcon(plainIcon(32, platform::rgb(40, 80, 120)), opaqueMask(32));
    editor.BitBtn1->click();
    editor.SBPen->click();
    const int zoom = static_cast<int>(editor.Zoom);
    const auto at = [zoom](int pixel) { return pixel * zoom + zoom / 2; };
    editor.PaintColour = platform::rgb(250, 250, 0);
    const Bitmap before = editor.Image7Picture();
    editor.ColorBitmap.setColour(5, 25, platform::rgb(0, 255, 0));

    editor.Image7MouseDown(at(2), at(3));
    editor.Image7MouseMove(at(11), at(3));
    editor.Image7MouseMove(at(20), at(3));
    editor.Image7MouseUp();
    for (int x = 0; x < 32; ++x)
        EXPECT_EQ(editor.ColorBitmap.colour(x, 3),
                  x >= 2 && x <= 20 ? platform::rgb(250, 250, 0) : platform::rgb(40, 80, 120))
            << x;
    EXPECT_EQ(editor.UndoPos(), 1);
    const Bitmap shown = editor.Image7Picture();
    editor.DrawEditView(editor.Zoom);
    const Bitmap whole = editor.Image7Picture();
    const platform::Rect touched{2 * zoom, 3 * zoom, 21 * zoom, 4 * zoom};
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_EQ(shown.colour(x, y),
                      touched.contains(x, y) ? whole.colour(x, y) : before.colour(x, y))
                << x << "," << y;
}

TEST_F(EditorTest, TheEyedropperLiesInsideItsGroup) {
    TIconEditor& editor = openIcon(plainIcon(16, platform::rgb(1, 2, 3)), opaqueMask(16));
    editor.BitBtn1->click();
    showWindow();
    const QRect inside = editor.GroupBox2->contentsRect();
    EXPECT_TRUE(inside.contains(editor.Image8->geometry()))
        << "picture at " << editor.Image8->y() << ", the group's inside from " << inside.top();
    // Still clear of the two colour choices below it.
    EXPECT_LE(editor.Image8->geometry().bottom(), editor.CBTransC->geometry().top());
}

TEST_F(EditorTest, EyedropperTakesTheColourUnderThePointerAndKeepsThePaintAlpha) {
    Bitmap colour(16, 16, PixelFormat::pf32bit);
    colour.fill(platform::rgb(1, 2, 3));
    TIconEditor& editor = openIcon(colour, opaqueMask(16));
    editor.BitBtn1->click();
    editor.tbColorAlpha->setValue(100);
    // The colour spells out the point it was read at, so the picked value tells which pointer
    // position was used.
    host_.screen = [](platform::ui::ScreenPoint at) {
        return platform::rgb(static_cast<std::uint8_t>(at.x), static_cast<std::uint8_t>(at.y), 77);
    };
    // The Image8 handlers take no coordinates; the position comes from the host's cursor, which is
    // therefore set before each call.
    host_.cursor = {40, 50};
    // Starting from CBTransC makes the later check on CBSolidC meaningful: the pick itself must
    // have switched the choice.
    editor.CBTransC->setChecked(true);
    editor.Image8MouseDown();
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor) << "GETC everywhere";
    editor.Image8MouseMove();
    host_.cursor = {60, 70};
    editor.Image8MouseMove();
    editor.Image8MouseUp();
    // An override cursor applies to the whole application, so one left behind would outlast this
    // window.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(editor.PaintColour, platform::rgb(60, 70, 77));
    // The pick changes the colour and leaves the alpha of 100 as it was.
    EXPECT_EQ(editor.tbColorAlpha->value(), 100);
    EXPECT_TRUE(editor.CBSolidC->isChecked());
    // A move after the release picks nothing.
    host_.cursor = {5, 5};
    editor.Image8MouseMove();
    EXPECT_EQ(editor.PaintColour, platform::rgb(60, 70, 77));
    // The swatch shows the colour over the grey checker, 100/255 opaque.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{5, 2}}) {
        const int grey = qRed(editor.Image12->image().pixel(x, y));
        const platform::Rgba swatch = editor.Shape44Picture.pixel(x, y);
        // Each channel is a weighted mean in whole numbers, rounded down. Over a grey of 204, red
        // is (6000 + 31620) / 255 = 147 and blue (7700 + 31620) / 255 = 154.
        EXPECT_EQ(swatch.red, (60 * 100 + grey * 155) / 255);
        EXPECT_EQ(swatch.blue, (77 * 100 + grey * 155) / 255);
    }
}

TEST_F(EditorTest, AResizeOnThePixelPageKeepsTheChosenZoom) {
    TIconEditor& editor = openIcon(plainIcon(16, 0x202020), opaqueMask(16));
    editor.BitBtn1->click();
    editor.ComboBox3->setCurrentIndex(7); // "8X"
    editor.ComboBox3Change();
    editor.resize(700, 600);
    QResizeEvent resized(QSize(700, 600), QSize(549, 539));
    // Qt holds back the resize event of a window that is not shown, so the test sends one itself.
    QApplication::sendEvent(&editor, &resized);
    EXPECT_TRUE(editor.ResizeTimer->isActive());
    // The resize just starts the timer; the work is done when it fires. Calling the handler
    // directly saves the wait, and the handler must stop the timer.
    editor.ResizeTimerTimer();
    EXPECT_FALSE(editor.ResizeTimer->isActive());
    EXPECT_EQ(editor.Zoom, 8.0f);
    // 16 pixels at the chosen zoom of 8 make 128, so the zoom was not fitted anew to the window.
    EXPECT_EQ(editor.Image7->size(), QSize(128, 128));
    // On another page a resize does nothing of the editor's own.
    editor.BitBtn7->click();
    QApplication::sendEvent(&editor, &resized);
    EXPECT_FALSE(editor.ResizeTimer->isActive());
}

// Painting by key goes through the host: arrows move its cursor, and Space or Enter asks it for a
// click at that point. This fixture closes the loop by passing the click on to Image7, so key
// handling and painting are tested together.
class KeyboardTest : public EditorTest {
protected:
    // A 16 x 16 grey icon on the pixel page, on screen, the pointer on the
    // centre of image pixel (2, 3); a synthetic click lands on the widget
    // under the pointer, as the real host delivers it.
    TIconEditor& openOnPixelPage() {
        TIconEditor& editor = openIcon(plainIcon(16, platform::rgb(128, 128, 128)), opaqueMask(16));
        // The window must be shown before the pointer is placed: keyboard focus needs a visible
        // window, and mapToGlobal needs the final layout.
        showWindow();
        editor.BitBtn1->click();
        // Read after the step to the pixel page, which sets the zoom.
        zoom_ = static_cast<int>(editor.Zoom);
        const QPoint start = editor.Image7->mapToGlobal(QPoint(2 * zoom_ + zoom_ / 2,
                                                               3 * zoom_ + zoom_ / 2));
        host_.cursor = {start.x(), start.y()};
        // The handler keeps a reference to the editor, so it may run only while that window
        // exists. Clicks that fall outside Image7 are dropped.
        host_.onClick = [&editor](platform::ui::ScreenPoint at) {
            const QPoint local = editor.Image7->mapFromGlobal(QPoint(at.x, at.y));
            if (editor.Image7->rect().contains(local))
                clickWidget(editor.Image7, local);
        };
        // The colour must be queued before the click on Shape44 that asks for it.
        host_.colours.push_back(platform::rgb(250, 20, 20));
        clickWidget(editor.Shape44, {3, 3});
        return editor;
    }
    // One arrow step in screen pixels; it holds the real zoom once openOnPixelPage has run.
    int zoom_ = 1;
};

TEST_F(KeyboardTest, ArrowsStepOneImagePixelAndSpaceOrEnterPaints) {
    TIconEditor& editor = openOnPixelPage();
    editor.SBPen->click();
    // Choosing the tool must hand the focus to IVfocus, since the keys below are handled there.
    ASSERT_TRUE(editor.IVfocus->hasFocus());
    const platform::ui::ScreenPoint start = host_.cursor;

    pressKey(editor.IVfocus, Qt::Key_Right);
    EXPECT_EQ(host_.cursor, (platform::ui::ScreenPoint{start.x + zoom_, start.y}));
    pressKey(editor.IVfocus, Qt::Key_Space); // paints (3, 3)
    pressKey(editor.IVfocus, Qt::Key_Down);
    pressKey(editor.IVfocus, Qt::Key_Down);
    pressKey(editor.IVfocus, Qt::Key_Left);
    pressKey(editor.IVfocus, Qt::Key_Up);
    // From (3, 3) two steps down, one left and one up lead to (2, 4), which is the start column
    // and one image pixel below the start.
    EXPECT_EQ(host_.cursor, (platform::ui::ScreenPoint{start.x, start.y + zoom_}));
    pressKey(editor.IVfocus, Qt::Key_Return); // paints (2, 4)
    // Return is the main key and Enter the one on the number pad. This paints (2, 4) a second
    // time, which changes no colour but still counts as the third click and undo step.
    pressKey(editor.IVfocus, Qt::Key_Enter);

    const platform::ColorRef red = platform::rgb(250, 20, 20);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool painted = (x == 3 && y == 3) || (x == 2 && y == 4);
            ASSERT_EQ(editor.ColorBitmap.colour(x, y), painted ? red : platform::rgb(128, 128, 128))
                << x << "," << y;
        }
    // Enter pressed no button: still on the pixel page, the window open.
    EXPECT_EQ(editor.activePage(), editor.TabSheet4);
    EXPECT_EQ(editor.result(), 0);
    EXPECT_EQ(host_.clicks.size(), 3U);
    // Each click was one undo step.
    EXPECT_EQ(editor.UndoPos(), 3);
}

TEST_F(KeyboardTest, SpaceFillsWithTheFillTool) {
    TIconEditor& editor = openOnPixelPage();
    editor.SBFill1->click();
    EXPECT_EQ(editor.StatusLine->text().toStdString(), "按箭头键调整光标位置.按空格键或Enter键填色.");
    // The icon is one even grey, so a single fill from the start pixel (2, 3) reaches all of it.
    pressKey(editor.IVfocus, Qt::Key_Space);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(editor.ColorBitmap.colour(x, y), platform::rgb(250, 20, 20)) << x << "," << y;
    // Ctrl+Z from the hidden key box is the window's undo.
    pressKey(editor.IVfocus, Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the whole fill, and the redo below restores it; (5, 5) serves as a
    // sample away from the clicked pixel.
    EXPECT_EQ(editor.ColorBitmap.colour(5, 5), platform::rgb(128, 128, 128));
    pressKey(editor.IVfocus, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(editor.ColorBitmap.colour(5, 5), platform::rgb(250, 20, 20));
}

} // namespace
} // namespace editor_test
