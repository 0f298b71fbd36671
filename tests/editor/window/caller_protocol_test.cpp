// The editor as its two callers use it: a picture file with IconMode 0, or
// an icon's two images with IconMode 1, driven page by page to "完成".
#include "editor_fixture.h"

#include "tests/support/whole_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>

namespace editor_test {
namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::Rgba;

// A transparent pixel is expected to hold this in the colour image while the mask holds 255 at the
// same place. Rgba lists blue, green, red, alpha: pure red is written {0, 0, 255, 255} below.
constexpr Rgba kTransparentBlack{0, 0, 0, 0};

// Reads one byte per pixel, so the mask must be pf8bit; 0 means opaque and 255 transparent.
std::uint8_t maskOf(const Bitmap& mask, int x, int y) {
    return mask.scanLine(y)[static_cast<std::size_t>(x)];
}

// Every pixel of the finished images against what a pixel should be.
template <typename Expected>
void expectImages(const TIconEditor& editor, int width, int height, Expected expected) {
    // Sizes and mask format are checked first because ASSERT_EQ returns from this helper at once,
    // and the pixel reads below rely on them. The calling test carries on after such a return.
    ASSERT_EQ(editor.ColorBitmap.width(), width);
    ASSERT_EQ(editor.ColorBitmap.height(), height);
    ASSERT_EQ(editor.MaskBitmap.width(), width);
    ASSERT_EQ(editor.MaskBitmap.pixelFormat(), PixelFormat::pf8bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [colour, mask] = expected(x, y);
            ASSERT_EQ(editor.ColorBitmap.pixel(x, y), colour) << "at " << x << "," << y;
            ASSERT_EQ(maskOf(editor.MaskBitmap, x, y), mask) << "at " << x << "," << y;
        }
}

TEST_F(EditorTest, PictureFileBecomesAnIconThroughEveryPage) {
    // 48 x 48: a red square in a magenta field, shrunk by 3 to 16 x 16 so
    // each icon pixel averages one colour only.
    Bitmap picture(48, 48, PixelFormat::pf24bit);
    picture.fill(platform::rgb(255, 0, 255));
    // Both edges divide by 3 (12 / 3 = 4 and 36 / 3 = 12), so the square lands exactly on icon
    // pixels 4 to 11.
    for (int y = 12; y < 36; ++y)
        for (int x = 12; x < 36; ++x)
            picture.setColour(x, y, platform::rgb(255, 0, 0));
    TIconEditor& editor = openPicture(picture);
    EXPECT_EQ(editor.IconMode, 0);
    EXPECT_EQ(editor.TrackBar1->value(), 48);
    EXPECT_EQ(editor.TrackBar2->value(), 48);

    std::vector<std::string> captions;
    // The walk through the pages must be queued before runModal. It returns no result of its own:
    // the 1 expected afterwards comes from the editor's buttons.
    host_.modalScripts.push_back([&](QDialog&) -> std::optional<int> {
        captions.push_back(editor.windowTitle().toStdString());
        editor.ComboBox1->setCurrentIndex(0); // "16x16"
        // The handler is called by hand, so the test does not depend on whether an index set in
        // code reaches it.
        editor.ComboBox1Change();
        editor.BitBtn1->click();
        captions.push_back(editor.windowTitle().toStdString());
        editor.CheckBox1->click(); // the key colour is the top-left pixel's
        editor.BitBtn2->click();
        captions.push_back(editor.windowTitle().toStdString());
        editor.BitBtn6->click();
        captions.push_back(editor.windowTitle().toStdString());
        editor.ComboBox2->setCurrentIndex(5); // 32 bits
        editor.ComboBox2Change();
        editor.BitBtn3->click();
        return std::nullopt;
    });
    ASSERT_EQ(host_.runModal(editor), 1);
    EXPECT_EQ(captions, (std::vector<std::string>{"调整图标尺寸", "选择透明颜色", "编辑图标",
                                                  "设置图标颜色位数"}));
    EXPECT_EQ(editor.ColorBitmap.pixelFormat(), PixelFormat::pf32bit);
    // Magenta is the key, so the field turns transparent with its colour cleared as well, and the
    // red square stays opaque. Icon pixel (4, 4) covers picture pixels 12 to 14 each way, all red.
    expectImages(editor, 16, 16, [](int x, int y) {
        const bool square = x >= 4 && x < 12 && y >= 4 && y < 12;
        return square ? std::pair{Rgba{0, 0, 255, 255}, std::uint8_t{0}}
                      : std::pair{kTransparentBlack, std::uint8_t{255}};
    });
    EXPECT_TRUE(host_.unscripted.empty());
}

// A 32 x 32 icon image: colours in the left half, transparent black right.
struct IconImages {
    Bitmap colour{32, 32, PixelFormat::pf32bit};
    Bitmap mask{32, 32, PixelFormat::pf8bit};
};
IconImages halfTransparentIcon() {
    IconImages icon;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool opaque = x < 16;
            // The factors keep the values within a byte (8 * 31 = 248) and give each opaque pixel
            // its own colour, so a shifted or swapped pixel shows up in the comparison.
            icon.colour.setPixel(x, y,
                                 opaque ? Rgba{static_cast<std::uint8_t>(8 * x),
                                               static_cast<std::uint8_t>(8 * y), 90, 255}
                                        : kTransparentBlack);
            icon.mask.scanLine(y)[static_cast<std::size_t>(x)] = opaque ? 0 : 255;
        }
    return icon;
}

TEST_F(EditorTest, IconImagesGoStraightToThePixelPageAndComeBackRetouched) {
    const IconImages icon = halfTransparentIcon();
    TIconEditor& editor = openIcon(icon.colour, icon.mask);
    // Queued before the run as the answer to the colour dialog that the click on Shape44 opens.
    host_.colours.push_back(platform::rgb(10, 200, 30));

    std::string pixelCaption;
    host_.modalScripts.push_back([&](QDialog&) -> std::optional<int> {
        editor.BitBtn1->click(); // IconMode 1: no transparency page
        pixelCaption = editor.windowTitle().toStdString();
        EXPECT_EQ(editor.BitBtn7Tag(), 1);
        clickWidget(editor.Shape44, {4, 4}); // the colour dialog
        editor.SBPen->click();
        const int zoom = static_cast<int>(editor.Zoom);
        // Aims at the centre of image pixel (20, 5): at zoom 11 that is view point (225, 60). The
        // pixel lies in the transparent half, so the pen has to change both the colour and the
        // mask.
        clickWidget(editor.Image7, {20 * zoom + zoom / 2, 5 * zoom + zoom / 2});
        editor.BitBtn6->click(); // the 32-bit item is preselected
        EXPECT_EQ(editor.ComboBox2->currentIndex(), 5);
        editor.BitBtn3->click();
        return std::nullopt;
    });
    ASSERT_EQ(host_.runModal(editor), 1);
    EXPECT_EQ(pixelCaption, "编辑图标");
    EXPECT_EQ(editor.ColorBitmap.pixelFormat(), PixelFormat::pf32bit);
    expectImages(editor, 32, 32, [&](int x, int y) {
        // The painted pixel turns opaque, with alpha 255 and mask 0; all others must come back
        // exactly as they went in.
        if (x == 20 && y == 5)
            return std::pair{Rgba{30, 200, 10, 255}, std::uint8_t{0}};
        return std::pair{icon.colour.pixel(x, y), maskOf(icon.mask, x, y)};
    });
}

TEST_F(EditorTest, CancelEndsWithCancelAndLeavesTheFilesAsTheyWere) {
    Bitmap picture(20, 20, PixelFormat::pf24bit);
    picture.fill(platform::rgb(40, 90, 160));
    TIconEditor& editor = openPicture(picture);
    const std::string pictureFile = editor.PictureFile;
    const auto before = test_support::readFile(pictureFile);

    host_.modalScripts.push_back([&](QDialog& dialog) -> std::optional<int> {
        editor.BitBtn1->click();
        editor.BitBtn2->click();
        editor.SBPen->click();
        clickWidget(editor.Image7, {1, 1}); // an edit, with its undo snapshot
        // Escape is not a way out: the edits would be lost.
        pressKey(&dialog, Qt::Key_Escape);
        // A plain QDialog closes on Escape, so staying visible shows that the editor holds the key
        // back.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
        dialog.close(); // the close box
        return std::nullopt;
    });
    EXPECT_EQ(host_.runModal(editor), TIconEditor::kCancelResult);
    // The window must be destroyed before the folder is listed, because its undo snapshots go with
    // it. TearDown then resets an empty pointer, which does nothing.
    editor_.reset();

    EXPECT_EQ(test_support::readFile(pictureFile), before);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(work_.root()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"mvtemp.bmp"}) << "the undo snapshots go with the window";
}

TEST_F(EditorTest, UnreadablePictureFileIsReportedAndChangesNothing) {
    // The bytes start with the BMP signature but end before the 14-byte file header is complete,
    // so the file exists and still cannot be decoded.
    test_support::writeFile(work_.path("mvtemp.bmp"), {'B', 'M', 1, 2, 3});
    // openPicture will not do here: it would write a valid file over this one and expect the load
    // to succeed.
    TIconEditor& editor = makeEditor();
    EXPECT_FALSE(editor.InitImagesClick());
    EXPECT_TRUE(editor.SourceBitmap.empty());
    EXPECT_EQ(editor.IconMode, 0);
}

} // namespace
} // namespace editor_test
