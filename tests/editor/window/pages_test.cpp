// Window-wide behaviour: the size page's limits, undo and redo on their page
// only and with the view following the image, and the background patterns.
#include "editor_fixture.h"

#include "editor/core/pattern.h"


#include <QClipboard>
#include <QComboBox>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace editor_test {
namespace {

using platform::Bitmap;
using platform::PixelFormat;

// Being 24-bit, the picture carries no alpha, so opening it leaves IconMode at 0 and the
// transparency page stays in the walk.
Bitmap plainPicture(int width, int height, platform::ColorRef colour) {
    Bitmap picture(width, height, PixelFormat::pf24bit);
    picture.fill(colour);
    return picture;
}

TEST_F(EditorTest, NextOnTheSizePageWaitsForBothSides) {
    TIconEditor& editor = openPicture(plainPicture(30, 20, platform::rgb(9, 9, 9)));
    EXPECT_FALSE(editor.cbWeqH->isChecked()) << "a picture that is not square";
    EXPECT_EQ(editor.ComboBox1->currentText().toStdString(), "30x20");
    // Each pair has at least one side at 0, which is enough for the button to leave the page and
    // its caption as they are.
    for (const auto& [width, height] : {std::pair{0, 20}, std::pair{30, 0}, std::pair{0, 0}}) {
        editor.TrackBar1->setValue(width);
        editor.TrackBar2->setValue(height);
        editor.BitBtn1->click();
        EXPECT_EQ(editor.activePage(), editor.TabSheet1) << width << "x" << height;
        EXPECT_EQ(editor.windowTitle().toStdString(), "调整图标尺寸");
    }
    // The same button now moves on, which shows that the zero sides held it back before.
    editor.TrackBar1->setValue(30);
    editor.TrackBar2->setValue(20);
    editor.BitBtn1->click();
    EXPECT_EQ(editor.activePage(), editor.TabSheet2);
    EXPECT_EQ(editor.StatusLine->text().toStdString(), "选择透明颜色.");
}

TEST_F(EditorTest, TheSizeListTakesDigitsOnlyAndItsItemsSetBothSliders) {
    TIconEditor& editor = openPicture(plainPicture(30, 20, platform::rgb(9, 9, 9)));
    QLineEdit* typing = editor.ComboBox1->lineEdit();
    // The box already shows "30x20", so it is emptied first to leave just the typed keys in the
    // comparison.
    typing->clear();
    QTest::keyClicks(typing, QStringLiteral("a1x2Z<"));
    // Of the six keys, 1, 2 and < are kept while a, x and Z are dropped, so even the x of "30x20"
    // cannot be typed.
    EXPECT_EQ(typing->text().toStdString(), "12<");
    editor.ComboBox1->setCurrentIndex(4); // "128x128"
    editor.ComboBox1Change();
    EXPECT_EQ(editor.TrackBar1->value(), 128);
    EXPECT_EQ(editor.TrackBar2->value(), 128);
    EXPECT_EQ(editor.Lim1width->text().toStdString(), "宽度: 128");
    EXPECT_EQ(editor.Lim1height->text().toStdString(), "高度: 128");
    // The preview has to be redrawn at the new size, not just the sliders and labels.
    EXPECT_EQ(editor.Image1Picture.width(), 128);
}

TEST_F(EditorTest, TheSizeBoxDropsLettersTypedOrPasted) {
    TIconEditor& editor = openPicture(plainPicture(30, 20, platform::rgb(9, 9, 9)));
    QLineEdit* typing = editor.ComboBox1->lineEdit();
    typing->clear();
    // The keyboard's keys reach the combo box, which has the focus and
    // passes them on to its line edit.
    QTest::keyClicks(editor.ComboBox1, QStringLiteral("abc12x3"));
    EXPECT_EQ(typing->text().toStdString(), "123");
    // Pasted text keeps to the same characters, wherever it goes in.
    QApplication::clipboard()->setText(QStringLiteral("4y5<Q"));
    typing->setCursorPosition(1);
    typing->paste();
    EXPECT_EQ(typing->text().toStdString(), "145<23");
    EXPECT_EQ(typing->cursorPosition(), 4);
    // The text the page itself writes keeps its "x".
    editor.TrackBar1->setValue(40);
    EXPECT_EQ(typing->text().toStdString(), "40x20");
}

TEST_F(EditorTest, NextIsGreyedWhileASideIsZero) {
    TIconEditor& editor = openPicture(plainPicture(30, 20, platform::rgb(9, 9, 9)));
    struct Row {
        int width;
        int height;
        bool enabled;
    };
    const Row rows[] = {{.width = 0, .height = 20, .enabled = false},
                        {.width = 30, .height = 0, .enabled = false},
                        {.width = 0, .height = 0, .enabled = false},
                        {.width = 1, .height = 1, .enabled = true},
                        {.width = 30, .height = 20, .enabled = true}};
    for (const Row& row : rows) {
        editor.TrackBar1->setValue(row.width);
        editor.TrackBar2->setValue(row.height);
        EXPECT_EQ(editor.BitBtn1->isEnabled(), row.enabled) << row.width << "x" << row.height;
    }
}

TEST_F(EditorTest, TheWindowOpensInTheMiddleOfTheScreenWhateverItsOwner) {
    // The main window in a corner, hidden (as while a capture runs), or none.
    struct Row {
        const char* name;
        bool owned;
        bool ownerShown;
    };
    const Row rows[] = {{.name = "OwnerInACorner", .owned = true, .ownerShown = true},
                        {.name = "OwnerHidden", .owned = true, .ownerShown = false},
                        {.name = "NoOwner", .owned = false, .ownerShown = false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget owner;
        owner.setGeometry(12, 30, 240, 160);
        if (row.ownerShown)
            owner.show();
        TIconEditor editor(host_, row.owned ? &owner : nullptr);
        editor.show();
        QApplication::processEvents();
        const QRect area = editor.screen()->availableGeometry();
        // Placed by its top left corner, as the main window is: the client
        // area's size centred in the screen's available area.
        EXPECT_EQ(editor.pos(), QPoint(area.x() + (area.width() - editor.width()) / 2,
                                       area.y() + (area.height() - editor.height()) / 2));
        editor.hide();
    }
}

TEST_F(EditorTest, PictureWithAlphaSkipsTheTransparencyPageUntilRecognitionIsOff) {
    Bitmap picture(24, 24, PixelFormat::pf32bit);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            picture.setPixel(x, y, {200, 100, 50, static_cast<std::uint8_t>(x < 12 ? 0 : 255)});
    TIconEditor& editor = openPicture(picture);
    EXPECT_EQ(editor.IconMode, 1);
    // isHidden reads the widget's own flag, so it works although this test does not show the
    // window; isVisible would be false for every widget in it.
    EXPECT_FALSE(editor.cbRemoveTrans->isHidden());
    editor.BitBtn1->click();
    EXPECT_EQ(editor.activePage(), editor.TabSheet4);
    EXPECT_FALSE(editor.tbColorAlpha->isHidden()) << "a 32-bit image has a paint alpha";
    // On the depth page the alpha threshold shows for every item but 32 bits.
    editor.BitBtn6->click();
    EXPECT_EQ(editor.ComboBox2->currentIndex(), 5);
    EXPECT_TRUE(editor.TBAlpha->isHidden());
    editor.ComboBox2->setCurrentIndex(4);
    editor.ComboBox2Change();
    EXPECT_FALSE(editor.TBAlpha->isHidden());
    EXPECT_FALSE(editor.cbRemovealpha->isHidden());
    editor.cbRemovealpha->click();
    // Ticking the box moves the threshold to -1, below any alpha byte, and locks the slider there.
    EXPECT_EQ(editor.TBAlpha->value(), -1);
    EXPECT_FALSE(editor.TBAlpha->isEnabled());

    // Goes back from the depth page to the pixel page and then to the size page. BitBtn7 passes
    // over the transparency page because IconMode is 1; with IconMode 0 it stops at TabSheet2.
    editor.BitBtn5->click();
    editor.BitBtn7->click();
    EXPECT_EQ(editor.activePage(), editor.TabSheet1);
    editor.cbRemoveTrans->click(); // the picture again, opaque
    EXPECT_EQ(editor.IconMode, 0);
    editor.BitBtn1->click();
    EXPECT_EQ(editor.activePage(), editor.TabSheet2);
}

TEST_F(EditorTest, TransparencyPicksTheKeyColourWhereThePointerIs) {
    // Left half blue, right half green; the top-left pixel is blue.
    Bitmap picture = plainPicture(20, 10, platform::rgb(0, 0, 255));
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            picture.setColour(x, y, platform::rgb(0, 255, 0));
    TIconEditor& editor = openPicture(picture);
    editor.BitBtn1->click();
    ASSERT_EQ(editor.activePage(), editor.TabSheet2);
    // The screen answers green at any point, so a picked green must have been read from the screen
    // and a blue from the picture itself.
    host_.screen = [](platform::ui::ScreenPoint) { return platform::rgb(0, 255, 0); };

    editor.CheckBox1->click();
    // Switching on takes the top-left pixel of the picture, not the screen colour, and moves the
    // pointer to the matching corner of the view.
    EXPECT_EQ(editor.KeyColour(), platform::rgb(0, 0, 255));
    const QPoint origin = editor.Image2->mapToGlobal(QPoint(0, 0));
    ASSERT_FALSE(host_.cursorMoves.empty());
    EXPECT_EQ(host_.cursorMoves.back(), (platform::ui::ScreenPoint{origin.x(), origin.y()}));
    EXPECT_EQ(editor.Image2->cursor().shape(), Qt::BitmapCursor) << "GETC while picking";
    EXPECT_EQ(editor.MaskBitmap.scanLine(0)[0], 255);
    EXPECT_EQ(editor.MaskBitmap.scanLine(0)[15], 0);

    // Moving shows the colour under the pointer in Label9; the release makes it the key.
    editor.Image2MouseMove(15, 5);
    EXPECT_EQ(editor.Label9->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    editor.Image2MouseUp();
    EXPECT_EQ(editor.KeyColour(), platform::rgb(0, 255, 0));
    // The new key replaces the old one: blue at x = 0 is opaque again and green at x = 15 is now
    // transparent, its colour cleared to zero.
    EXPECT_EQ(editor.MaskBitmap.scanLine(0)[0], 0);
    EXPECT_EQ(editor.MaskBitmap.scanLine(0)[15], 255);
    EXPECT_EQ(editor.ColorBitmap.pixel(15, 0), (platform::Rgba{0, 0, 0, 0}));

    editor.CheckBox1->click(); // off: every pixel opaque again
    EXPECT_EQ(editor.Image2->cursor().shape(), Qt::ArrowCursor);
    editor.Image2MouseUp(); // no pick while off
    EXPECT_EQ(editor.KeyColour(), platform::rgb(0, 255, 0));
    // Switching off clears the mask but keeps the last key colour.
    EXPECT_EQ(editor.MaskBitmap.scanLine(0)[15], 0);
}

TEST_F(EditorTest, UndoActsOnlyOnThePixelPageAndTheViewFollowsTheImage) {
    TIconEditor& editor = openPicture(plainPicture(32, 32, platform::rgb(200, 200, 200)));
    editor.BitBtn1->click();
    editor.BitBtn2->click();
    editor.SBPen->click();
    clickWidget(editor.Image7, {0, 0}); // paints (0, 0) white over grey
    ASSERT_TRUE(editor.MyUndo->isEnabled());
    // A copy of the image after the stroke, to prove that the undo triggered on the depth page
    // changes nothing.
    const Bitmap edited = editor.ColorBitmap;

    // On the depth page Ctrl+Z does nothing.
    editor.BitBtn6->click();
    editor.MyUndo->trigger();
    EXPECT_EQ(editor.ColorBitmap, edited);
    editor.BitBtn5->click();

    // Back to the size page, on at 48 x 48: the snapshot taken at 32 x 32
    // comes back, and the view takes its size again.
    editor.BitBtn7->click();
    EXPECT_EQ(editor.activePage(), editor.TabSheet2);
    editor.BitBtn4->click();
    editor.ComboBox1->setCurrentIndex(2);
    editor.ComboBox1Change();
    editor.BitBtn1->click();
    editor.BitBtn2->click();
    ASSERT_EQ(editor.ColorBitmap.width(), 48);
    editor.MyUndo->trigger();
    ASSERT_EQ(editor.ColorBitmap.width(), 32);
    // The snapshot dates from before the stroke, so the pixel is grey again, not white.
    EXPECT_EQ(editor.ColorBitmap.colour(0, 0), platform::rgb(200, 200, 200));
    // The current Zoom is read, not a fixed number, so the check is on the view matching the
    // restored image, whatever zoom is in force.
    EXPECT_EQ(editor.Image7Picture().width(), static_cast<int>(32 * editor.Zoom));
    EXPECT_EQ(editor.Image7->width(), editor.Image7Picture().width());
    // Redo brings the 48 x 48 image back, which the undo saved first.
    ASSERT_TRUE(editor.MyRedo->isEnabled());
    editor.MyRedo->trigger();
    EXPECT_EQ(editor.ColorBitmap.width(), 48);
    EXPECT_EQ(editor.Image7Picture().width(), static_cast<int>(48 * editor.Zoom));
}

TEST_F(EditorTest, APatternClickRedrawsThePageOnView) {
    // A fully transparent picture shows nothing but the pattern (the
    // 32 x 32 image at zoom 11 is larger than every tile).
    Bitmap colour = plainPicture(32, 32, 0);
    Bitmap mask(32, 32, PixelFormat::pf8bit);
    for (int y = 0; y < 32; ++y)
        std::fill(mask.scanLine(y).begin(), mask.scanLine(y).end(), std::uint8_t{255});
    // Colour 0 lies under a mask of 255 throughout, so any pixel in the view that differs from the
    // pattern is a drawing error.
    TIconEditor& editor = openIcon(colour, mask);
    editor.BitBtn1->click();
    ASSERT_EQ(editor.Image7Picture().width(), 352);
    for (platform::ui::BitmapView* patternView :
         {editor.Image5, editor.Image9, editor.ImageTrans1, editor.Image10, editor.Image11,
          editor.Image12}) {
        clickWidget(patternView, {2, 2});
        // The tile size is taken from the pattern just chosen, so one loop covers tiles of
        // different sizes; they must be square.
        const int tile = editor.BackgroundPattern.width();
        EXPECT_EQ(editor.BackgroundPattern.height(), tile);
        // The first three points lie inside the first tile. The last lies just past its corner and
        // must wrap: with 79-pixel tiles, (79, 80) shows pattern pixel (0, 1). The view is 352
        // pixels wide, so all four are inside it.
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{tile - 1, 3}, std::pair{5, tile - 2},
                                   std::pair{tile, tile + 1}})
            EXPECT_EQ(editor.Image7Picture().colour(x, y),
                      editor.BackgroundPattern.colour(x % tile, y % tile))
                << patternView->objectName().toStdString();
    }
    // The textures tile every 79 pixels, the checkers every 16 or 32.
    clickWidget(editor.Image5, {2, 2});
    EXPECT_EQ(editor.BackgroundPattern.width(), 79);
    clickWidget(editor.Image11, {2, 2});
    EXPECT_EQ(editor.BackgroundPattern.width(), 32);
    EXPECT_EQ(editor.BackgroundPattern.colour(8, 0), platform::rgb(204, 204, 204));
}

} // namespace
} // namespace editor_test
