// A photograph someone else made (Debian's mate-backgrounds) through the
// window as the picture import hands it over, finished at 8 bits and
// written as an icon that Pillow and icotool read back.
#include "editor_fixture.h"

#include "editor/core/icon_pipeline.h"
#include "iconfile/icon_writer.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/imaging/stretch.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"
#include "tests/support/whole_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <filesystem>

namespace editor_test {
namespace {

// Runs the same picture twice, once through the window's controls under a scripted modal run and
// once through makeIconImage, and expects the same colour and mask bitmaps. The settings handed to
// the pipeline repeat by hand what the script chose, so the two have to be changed together. Both
// tests skip when their picture is not installed. The first goes on to write the icon and read it
// back with outside tools, the second looks at the alpha of soft edges.
constexpr const char* kPhotograph = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";

TEST_F(EditorTest, PhotographFinishedAtEightBitsMatchesTheWindowlessPipeline) {
    if (!std::filesystem::exists(kPhotograph))
        GTEST_SKIP() << kPhotograph << " is missing (mate-backgrounds)";
    auto photo = platform::decodeJpeg(test_support::readFile(kPhotograph));
    ASSERT_TRUE(photo) << photo.error().message;
    // As the import gives it: at most 256 pixels a side (2560 x 1600 -> 256 x 160).
    const platform::Bitmap picture =
        platform::stretched(*photo, 256, 160, platform::StretchMode::HALFTONE);
    TIconEditor& editor = openPicture(picture);

    // The script has to be queued before runModal, which runs it. It returns no result of its own,
    // so the 1 expected from runModal has to come from the clicks.
    host_.modalScripts.push_back([&](QDialog&) -> std::optional<int> {
        editor.ComboBox1->setCurrentIndex(2); // 48x48
        editor.ComboBox1Change();
        editor.BitBtn1->click();
        editor.CheckBox1->click();
        editor.TrackBar5->setValue(30);
        editor.BitBtn2->click();
        editor.BitBtn6->click();
        editor.ComboBox2->setCurrentIndex(2); // 8 bits
        editor.ComboBox2Change();
        editor.BitBtn3->click();
        return std::nullopt;
    });
    ASSERT_EQ(host_.runModal(editor), 1);

    editor::core::IconSettings settings;
    settings.size.width = 48;
    settings.size.height = 48;
    // The key colour is read from the editor after the run, so both sides drop the same colour;
    // true and 30 repeat the CheckBox1 click and the TrackBar5 value.
    settings.transparency = {true, editor.KeyColour(), 30};
    settings.depth.item = 2;
    const auto expected = editor::core::makeIconImage(picture, settings);
    ASSERT_TRUE(expected);
    EXPECT_EQ(editor.ColorBitmap, expected->image.colour());
    EXPECT_EQ(editor.MaskBitmap, expected->image.mask());
    // Equal bitmaps could still share a wrong depth, so the format is checked on its own.
    ASSERT_EQ(editor.ColorBitmap.pixelFormat(), platform::PixelFormat::pf8bit);

    const std::string icon = work_.path("photo.ico").string();
    ASSERT_TRUE(iconfile::SaveBitmapsAsIcon(editor.ColorBitmap, editor.MaskBitmap, icon));
    // The mask is read as one byte a pixel, 255 for transparent; each comparison adds 0 or 1.
    int transparent = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            transparent += editor.MaskBitmap.scanLine(y)[static_cast<std::size_t>(x)] == 255;
    // With no transparent pixel the alpha 0 branch below would never run and the read-back would
    // prove less.
    EXPECT_GT(transparent, 0) << "the key colour took some pixels away";
    if (test_support::hasPillow()) {
        const auto read = test_support::readWithPillow(icon);
        ASSERT_TRUE(read);
        ASSERT_EQ(read->width, 48);
        ASSERT_EQ(read->height, 48);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const platform::Rgba seen = read->at(x, y);
                if (editor.MaskBitmap.scanLine(y)[static_cast<std::size_t>(x)] == 255) {
                    ASSERT_EQ(seen.alpha, 0) << x << "," << y;
                } else {
                    const platform::Rgba ours = editor.ColorBitmap.pixel(x, y);
                    // Alpha is given as 255, not taken from the bitmap, so a pixel the mask keeps
                    // must come back fully opaque.
                    ASSERT_EQ(seen, (platform::Rgba{ours.blue, ours.green, ours.red, 255}))
                        << x << "," << y;
                }
            }
    }
    // Pillow's pixels are compared as colours, which says nothing of the stored depth; the listing
    // does.
    if (test_support::hasProgram("icotool")) {
        const std::string listing =
            test_support::shellOutput("icotool -l " + test_support::shellQuoted(icon)).value_or("");
        EXPECT_NE(listing.find("--width=48 --height=48 --bit-depth=8"), std::string::npos) << listing;
    }
}

// A real icon with soft edges (the Adwaita theme's waste basket) through
// the window: its alpha makes the mask and skips the transparency page,
// and at 48 x 48 the window gives the core's bytes, 32 bits and 8 bits,
// soft pixels kept at 32 bits with the mask clear exactly where alpha is 0.
TEST_F(EditorTest, SoftEdgedIconGivesTheWindowlessPipelinesBytes) {
    constexpr const char* kSoftIcon = "/usr/share/icons/Adwaita/256x256/places/user-trash.png";
    if (!std::filesystem::exists(kSoftIcon))
        GTEST_SKIP() << kSoftIcon << " is missing (adwaita-icon-theme)";
    auto picture = platform::decodePng(test_support::readFile(kSoftIcon));
    ASSERT_TRUE(picture) << picture.error().message;
    ASSERT_EQ(picture->pixelFormat(), platform::PixelFormat::pf32bit);
    // Indices in ComboBox2: 5 is 32 bits, 2 is 8 bits.
    for (const int item : {5, 2}) {
        SCOPED_TRACE(item);
        TIconEditor& editor = openPicture(*picture);
        host_.modalScripts.push_back([&](QDialog&) -> std::optional<int> {
            editor.ComboBox1->setCurrentIndex(2); // 48x48
            editor.ComboBox1Change();
            editor.BitBtn1->click(); // straight to the pixel page
            editor.BitBtn6->click();
            editor.ComboBox2->setCurrentIndex(item);
            editor.ComboBox2Change();
            editor.BitBtn3->click();
            return std::nullopt;
        });
        ASSERT_EQ(host_.runModal(editor), 1);
        // Transparency stays at its default because the script never sets it: the picture's own
        // alpha makes the mask.
        editor::core::IconSettings settings;
        settings.size.width = 48;
        settings.size.height = 48;
        settings.depth.item = item;
        const auto expected = editor::core::makeIconImage(*picture, settings);
        ASSERT_TRUE(expected);
        EXPECT_EQ(expected->IconMode, 1);
        EXPECT_EQ(editor.ColorBitmap, expected->image.colour());
        EXPECT_EQ(editor.MaskBitmap, expected->image.mask());
        // Only the 32-bit result keeps partial alpha, so the 8-bit round ends here.
        if (item != 5)
            continue;
        int soft = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const std::uint8_t alpha = editor.ColorBitmap.pixel(x, y).alpha;
                // Counts alpha 1 to 254: 128 adds one, 0 and 255 add nothing.
                soft += alpha != 0 && alpha != 255;
                // Even alpha 1 must give mask 0; only alpha 0 gives 255.
                EXPECT_EQ(editor.MaskBitmap.scanLine(y)[static_cast<std::size_t>(x)],
                          alpha == 0 ? 255 : 0)
                    << x << "," << y;
            }
        // Had alpha been flattened to 0 and 255, the mask check above would still pass but this
        // count would be 0. The bound asks for more than one soft pixel a row on average.
        EXPECT_GT(soft, 48);
    }
}

} // namespace
} // namespace editor_test
