// The modify command through the scripted host: icon files of every form
// opened in the editor, finished with "完成" unchanged, and compared with
// the source by how they look over black and over white; a cancelled
// editor and a failed write.
#include "app/modify_images.h"
#include "editor/Unit4.h"
#include "iconfile/icon_loading.h"
#include "tests/app/support/window_fixture.h"
#include "platform/ui/glyph_button.h"
#include "tests/support/shell.h"
#include "tests/support/whole_file.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace {

using platform::Bitmap;
using platform::IconHandle;
using platform::PixelFormat;
using platform::Rgba;
using window_test::Bytes;

constexpr int kSide = 16;

// The icon over a background colour, as the user sees it there.
Bitmap lookOver(const IconHandle& icon, platform::ColorRef background) {
    Bitmap picture(icon.width(), icon.height(), PixelFormat::pf24bit);
    // The background goes in first, so wherever the icon is transparent it remains visible in the
    // picture.
    picture.fill(background);
    platform::drawIconEx(picture, 0, 0, icon);
    return picture;
}

// Scatters transparent pixels over the icon, about one in seven: x = 0, 7 and 14 in row 0, x = 5
// and 12 in row 1. Tests below count on (0, 0) being transparent and (1, 0), (3, 0) and (9, 0)
// being opaque.
bool transparentAt(int x, int y) {
    return (x + 2 * y) % 7 == 0;
}

// A 24-bit picture of the colours, black where the icon will be
// transparent, and its 1-bit mask.
IconHandle iconOf(std::function<platform::ColorRef(int, int)> colour) {
    Bitmap picture(kSide, kSide, PixelFormat::pf24bit);
    Bitmap mask(kSide, kSide, PixelFormat::pf1bit);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool clear = transparentAt(x, y);
            picture.setColour(x, y, clear ? 0 : colour(x, y));
            mask.setIndex(x, y, clear ? 1 : 0);
        }
    return platform::createIconIndirect(picture, mask);
}

// The 32-bit counterpart of iconOf, with the same transparent pixels. The caller's alpha is used
// only where the mask is 0. At x = y = 15 the colours reach 135 and 195, so they stay within a
// byte.
IconHandle alphaIconOf(std::function<std::uint8_t(int, int)> alpha) {
    Bitmap picture(kSide, kSide, PixelFormat::pf32bit);
    Bitmap mask(kSide, kSide, PixelFormat::pf1bit);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const bool clear = transparentAt(x, y);
            picture.setPixel(x, y,
                             clear ? Rgba{}
                                   : Rgba{static_cast<std::uint8_t>(9 * x),
                                          static_cast<std::uint8_t>(13 * y), 200, alpha(x, y)});
            mask.setIndex(x, y, clear ? 1 : 0);
        }
    return platform::createIconIndirect(picture, mask);
}

// A failed conversion is recorded as a test failure here, before the empty bytes go back to the
// caller.
Bytes icoBytes(const IconHandle& icon, int bits) {
    auto bytes = iconfile::singleImageIcoBytes(icon, bits);
    EXPECT_TRUE(bytes.ok());
    return bytes.ok() ? *bytes : Bytes{};
}

// One PNG-form image made by Pillow in the given mode, wrapped as an ICO file.
Bytes pillowPngIco(const std::string& mode, const std::string& pixelExpression) {
    // The folder is needed only until the picture has been read back; it goes away when the
    // function returns.
    const test_support::TempDir scratch("modify-png");
    const std::string png = scratch.path("image.png").string();
    // The pixels are listed row by row, y outside and x inside, so the expression can use both
    // coordinates.
    const std::string script =
        "from PIL import Image\n"
        "im = Image.new('" + mode + "', (16, 16))\n"
        "im.putdata([" + pixelExpression + " for y in range(16) for x in range(16)])\n"
        "im.save('" + png + "')\n";
    // Without a working Python or Pillow the result is empty, which the test below turns into a
    // skip.
    if (!test_support::run(std::string(test_support::kPython) + " -c " +
                           test_support::shellQuoted(script)))
        return {};
    const Bytes block = test_support::readFile(png);
    Bytes file{0, 0, 1, 0, 1, 0};
    const auto size = static_cast<std::uint32_t>(block.size());
    // The size is stored low byte first: 300 bytes become 44, 1, 0, 0. The picture starts at byte
    // 22, after the 6 bytes above and the 16 of this entry.
    const Bytes entry{16, 16, 0, 0, 1, 0, 32, 0, static_cast<std::uint8_t>(size),
                      static_cast<std::uint8_t>(size >> 8), static_cast<std::uint8_t>(size >> 16),
                      static_cast<std::uint8_t>(size >> 24), 22, 0, 0, 0};
    file.insert(file.end(), entry.begin(), entry.end());
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

// The file is a function, so an icon is made only when its case runs, and Python isn't started
// while the tests are merely being listed.
struct ModifyCase {
    const char* name;
    std::function<Bytes()> file;
    int depthItem; // chosen on the depth page: the source's own depth
    int savedBits;
};

// The colours are chosen to survive their depth exactly, since the test compares pixels for
// equality. The PNG-form cases are all finished with item 5 and expected at 32 bits, whatever the
// mode of their picture.
const ModifyCase kCases[] = {
    {"4-bit",
     [] {
         return icoBytes(iconOf([](int x, int y) {
                             // The sums run through all 16 entries of the palette, so each colour
                             // can be stored in 4 bits without rounding.
                             const auto& p = platform::systemPalette16()[(x + y) % 16];
                             return platform::rgb(p.red, p.green, p.blue);
                         }),
                         4);
     },
     1, 4},
    {"8-bit",
     [] {
         return icoBytes(iconOf([](int x, int y) {
                             // x * 16 + y takes each value from 0 to 255 once, so every pixel has
                             // a palette entry of its own.
                             const auto& p = platform::halftonePalette()[(x * 16 + y) % 256];
                             return platform::rgb(p.red, p.green, p.blue);
                         }),
                         8);
     },
     2, 8},
    {"24-bit",
     [] {
         return icoBytes(iconOf([](int x, int y) {
                             return platform::rgb(static_cast<std::uint8_t>(15 * x),
                                                  static_cast<std::uint8_t>(7 * y), 99);
                         }),
                         24);
     },
     4, 24},
    {"32-bit with alpha",
     [] {
         // Runs from 15 at x = 0 to 255 at x = 15, so no pixel outside the mask has alpha 0.
         return icoBytes(alphaIconOf([](int x, int) { return static_cast<std::uint8_t>(16 * x + 15); }),
                         32);
     },
     5, 32},
    {"32-bit with every alpha 0", [] { return icoBytes(alphaIconOf([](int, int) { return 0; }), 32); },
     5, 32},
    {"monochrome, white and black",
     [] {
         return icoBytes(iconOf([](int x, int y) {
                             // A chequerboard with squares of 4 pixels.
                             return (x / 4 + y / 4) % 2 == 0 ? platform::rgb(255, 255, 255)
                                                             : platform::rgb(0, 0, 0);
                         }),
                         1);
     },
     0, 1},
    {"PNG-form grey", [] { return pillowPngIco("L", "(x * 16 + y) % 256"); }, 5, 32},
    {"PNG-form grey with alpha",
     [] { return pillowPngIco("LA", "((x * 16) % 256, 0 if (x + y) % 5 == 0 else 40 + 13 * y)"); },
     5, 32},
    {"PNG-form 16 bits per channel", [] { return pillowPngIco("I;16", "x * 4000 + y * 90"); }, 5,
     32},
};

class ModifyCommand : public window_test::WindowTest,
                      public testing::WithParamInterface<ModifyCase> {
protected:
    // Size page Next, pixel page Next, the depth, then "完成".
    void finishUnchanged(int depthItem) {
        // Only queues the script, which runs when the window opens the editor, so this has to be
        // called before the button is clicked. The depth is captured by value because the script
        // runs after this call has returned.
        host.modalScripts.push_back([this, depthItem](QDialog&) -> std::optional<int> {
            // Remembered as proof that the editor was opened. Once the command is over it may only
            // be compared with null, not used.
            opened = IconEditor;
            IconEditor->BitBtn1->click();
            IconEditor->BitBtn6->click();
            // The depth is set from code and the handler called directly, before the last button
            // finishes the editor.
            IconEditor->ComboBox2->setCurrentIndex(depthItem);
            IconEditor->ComboBox2Change();
            IconEditor->BitBtn3->click();
            return std::nullopt;
        });
    }
    TIconEditor* opened = nullptr;
};

TEST_P(ModifyCommand, FinishedUnchangedTheIconLooksAsBefore) {
    const ModifyCase& c = GetParam();
    const Bytes source = c.file();
    // Only the Pillow cases are meant to end here; icoBytes has already recorded a failure if it
    // returns nothing.
    if (source.empty())
        GTEST_SKIP() << "Pillow is needed to make this icon";
    window_test::writeBytes(current(), source);
    // Loaded before the click, because the command writes its result over the same file.
    auto before = iconfile::loadIconFromFile(current());
    ASSERT_TRUE(before);

    finishUnchanged(c.depthItem);
    window->suiButton2->click();

    ASSERT_NE(opened, nullptr) << "the editor did not open";
    // The global must be cleared once the editor is done, or later code would reach a window that
    // no longer exists.
    EXPECT_EQ(IconEditor, nullptr);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_TRUE(host.unscripted.empty());
    EXPECT_FALSE(shell_test::exists(window->WorkFolder + "icxor.bmp"));
    auto after = iconfile::loadIconFromFile(current());
    ASSERT_TRUE(after);
    const auto info = window->ReadIconImageInfo(current());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->bitCount, c.savedBits);
    // At its own size the picture is taken as it is, soft edges too: the
    // icon looks the same over any background, and a 32-bit image keeps
    // its alpha bytes.
    const auto sourceInfo = platform::getIconInfo(*before);
    const auto resultInfo = platform::getIconInfo(*after);
    ASSERT_TRUE(sourceInfo && resultInfo);
    // An icon may come without a colour image, so that is tested first. Alpha bytes are compared
    // only if the source has a 32-bit image that reports alpha.
    const bool withAlpha = sourceInfo->colour &&
                           sourceInfo->colour->pixelFormat() == PixelFormat::pf32bit &&
                           sourceInfo->colour->hasAlpha();
    // One background isn't enough: a transparent pixel and an opaque black one look the same over
    // black and differ only over white.
    for (const platform::ColorRef background : {platform::rgb(0, 0, 0), platform::rgb(255, 255, 255)}) {
        const Bitmap seenAfter = lookOver(*after, background);
        const Bitmap seenBefore = lookOver(*before, background);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Stops at the first differing pixel, where a plain expectation could report up to
                // 256 for each background.
                ASSERT_EQ(seenAfter.colour(x, y), seenBefore.colour(x, y))
                    << "at " << x << "," << y << " over " << background;
                if (withAlpha) {
                    ASSERT_EQ(resultInfo->colour->pixel(x, y).alpha,
                              sourceInfo->colour->pixel(x, y).alpha)
                        << x << "," << y;
                }
            }
    }
}

INSTANTIATE_TEST_SUITE_P(IconFiles, ModifyCommand, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ModifyCase>& info) {
                             // Test names allow no spaces or hyphens, so "32-bit with alpha"
                             // becomes "32bitwithalpha". Names in the table have to stay distinct
                             // after this.
                             std::string name;
                             for (const char* p = info.param.name; *p != '\0'; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

class ModifyRoads : public window_test::WindowTest {};

TEST_F(ModifyRoads, EditorImagesComeFromTheLoadedIcon) {
    // A monochrome icon: white stays white in the colour image.
    window_test::writeBytes(current(), icoBytes(iconOf([](int x, int) {
                                                    return x < 8 ? platform::rgb(255, 255, 255)
                                                                 : platform::rgb(0, 0, 0);
                                                }),
                                                1));
    const auto images = app::editorImagesOf(*iconfile::loadIconFromFile(current()));
    ASSERT_TRUE(images);
    EXPECT_EQ(images->colour().pixelFormat(), PixelFormat::pf24bit);
    EXPECT_EQ(images->colour().height(), kSide);
    EXPECT_EQ(images->mask().pixelFormat(), PixelFormat::pf8bit);
    EXPECT_EQ(images->mask().height(), kSide);
    // x = 1 lies in the white half and x = 9 in the black one, and neither pixel is transparent.
    EXPECT_EQ(images->colour().colour(1, 0), platform::rgb(255, 255, 255));
    EXPECT_EQ(images->colour().colour(9, 0), platform::rgb(0, 0, 0));
    // The 1-bit mask comes back with 8 bits, where 255 means transparent and 0 opaque.
    EXPECT_EQ(images->mask().scanLine(0)[0], 255); // (0, 0) is transparent
    EXPECT_EQ(images->mask().scanLine(0)[1], 0);

    // All alpha 0: rebuilt from the mask; partial alpha with a 0: kept.
    const auto zero = app::editorImagesOf(alphaIconOf([](int, int) { return 0; }));
    ASSERT_TRUE(zero);
    // The source alpha was 0 here as well, so the 255 can only come from the mask, which marks
    // this pixel as opaque.
    EXPECT_EQ(zero->colour().pixel(1, 0).alpha, 255);
    EXPECT_EQ(zero->colour().pixel(0, 0).alpha, 0);
    const auto partial = app::editorImagesOf(alphaIconOf([](int x, int) {
        return static_cast<std::uint8_t>(10 * x);
    }));
    ASSERT_TRUE(partial);
    // 10 * 3 = 30 comes through unchanged; rebuilding from the mask would have given 255.
    EXPECT_EQ(partial->colour().pixel(3, 0).alpha, 30);
    // No alpha 0 at all: rebuilt from the mask.
    Bitmap even(kSide, kSide, PixelFormat::pf32bit);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            even.setPixel(x, y, Rgba{1, 2, 3, 77});
    Bitmap mask(kSide, kSide, PixelFormat::pf1bit);
    // Only (0, 0) is marked transparent, although its alpha is 77 like everywhere else. The
    // results of 0 there and 255 beside it show that the mask decided and not the 77.
    mask.setIndex(0, 0, 1);
    const auto opaque = app::editorImagesOf(platform::createIconIndirect(even, mask));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->colour().pixel(1, 0).alpha, 255);
    EXPECT_EQ(opaque->colour().pixel(0, 0).alpha, 0);
}

TEST_F(ModifyRoads, CancelledEditorLeavesTheCurrentIconByteForByte) {
    const Bytes source = icoBytes(alphaIconOf([](int x, int) { return static_cast<std::uint8_t>(x); }), 32);
    window_test::writeBytes(current(), source);
    // Goes one page forward and then closes the editor, so the cancel comes after some work has
    // begun.
    host.modalScripts.push_back([](QDialog& editor) -> std::optional<int> {
        static_cast<TIconEditor&>(editor).BitBtn1->click();
        editor.close();
        return std::nullopt;
    });
    window->suiButton2->click();
    // Compares the bytes and not the look, since even an equivalent icon written anew would break
    // the promise.
    EXPECT_EQ(window_test::readBytes(current()), source);
    EXPECT_TRUE(host.messages().empty());
    EXPECT_FALSE(shell_test::exists(window->WorkFolder + "icxor.bmp"));
}

// No icon is written first, so the click finds nothing to modify and the host must not record a
// single event.
TEST_F(ModifyRoads, NoCurrentIconDoesNothing) {
    window->suiButton2->click();
    EXPECT_TRUE(host.events.empty());
}

TEST_F(ModifyRoads, ResultThatCannotBeWrittenIsSaid) {
    window_test::writeBytes(current(), icoBytes(iconOf([](int, int) { return 0x123456; }), 24));
    // The folder's name ends in a separator, which is dropped so that a suffix can be added:
    // "/tmp/work/" gives "/tmp/work" and "/tmp/work.away".
    const std::string folder = window->WorkFolder.substr(0, window->WorkFolder.size() - 1);
    const std::string away = folder + ".away";
    // Capturing by reference is fine here, because the script runs inside the click below, while
    // these locals still exist.
    host.modalScripts.push_back([&](QDialog& editor) -> std::optional<int> {
        auto& form = static_cast<TIconEditor&>(editor);
        form.BitBtn1->click();
        form.BitBtn6->click();
        // The editor is finished while its folder is still there, so only what the command does
        // afterwards meets the obstacle.
        form.BitBtn3->click();
        // The working folder is gone, a file in its place: nothing can be
        // written in it, whoever runs the test.
        std::filesystem::rename(folder, away);
        shell_test::writeText(folder);
        return std::nullopt;
    });
    window->suiButton2->click();
    // The file has to go first, as a folder can't be renamed onto it. The folder is restored
    // before the check, so it is back in place even if the check fails.
    std::filesystem::remove(folder);
    std::filesystem::rename(away, folder);
    // Exactly one message is expected, and it names the file that could not be written.
    EXPECT_EQ(host.messages(), std::vector<std::string>{"无法写入文件" + current()});
}

} // namespace

namespace {

// A 48 x 48 soft-edged disc whose mask, as in many real icons, is set
// wherever the alpha is below a half.
IconHandle softDisc48() {
    Bitmap picture(48, 48, PixelFormat::pf32bit);
    Bitmap mask(48, 48, PixelFormat::pf1bit);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // 23.5 is the middle of pixels 0 to 47, so the disc is symmetrical.
            const double d = std::hypot(x - 23.5, y - 23.5);
            // Alpha is 255 up to a distance of 19 and falls to 0 at 20, then a ring between 20 and
            // 23 has 60. At 19.5 it is 127. The two parts are never both above 0, so the sum stays
            // within a byte.
            const auto alpha = static_cast<std::uint8_t>(std::clamp(20.0 - d, 0.0, 1.0) * 255.0 +
                                                         (d > 20.0 && d < 23.0 ? 60.0 : 0.0));
            picture.setPixel(x, y, Rgba{static_cast<std::uint8_t>(5 * x), 90,
                                        static_cast<std::uint8_t>(5 * y), alpha});
            // The whole ring with alpha 60 is masked here although it isn't fully transparent, so
            // the source itself has the disagreement that the result must not show.
            mask.setIndex(x, y, alpha < 128 ? 1 : 0);
        }
    return platform::createIconIndirect(picture, mask);
}

} // namespace

// Shrunk from 48 to 32 and finished at 32 bits, the icon's mask agrees with
// its alpha everywhere: transparent exactly where the alpha is 0, so no
// reader that goes by the mask shows black specks or drops soft pixels.
TEST_F(ModifyRoads, ShrinkingASoftEdgedIconKeepsTheMaskAndTheAlphaInAgreement) {
    window_test::writeBytes(current(), icoBytes(softDisc48(), 32));
    host.modalScripts.push_back([](QDialog& dialog) -> std::optional<int> {
        auto& editor = static_cast<TIconEditor&>(dialog);
        // Both sliders are set before the first page is left, so the later pages work on the
        // reduced picture.
        editor.TrackBar1->setValue(32);
        editor.TrackBar2->setValue(32);
        editor.BitBtn1->click();
        editor.BitBtn6->click();
        // The same item that the table above uses for 32 bits.
        editor.ComboBox2->setCurrentIndex(5);
        editor.ComboBox2Change();
        editor.BitBtn3->click();
        return std::nullopt;
    });
    window->suiButton2->click();
    auto after = iconfile::loadIconFromFile(current());
    ASSERT_TRUE(after);
    const auto info = platform::getIconInfo(*after);
    ASSERT_TRUE(info && info->colour);
    ASSERT_EQ(info->colour->width(), 32);
    ASSERT_EQ(info->colour->pixelFormat(), PixelFormat::pf32bit);
    int disagreeing = 0;
    int soft = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t alpha = info->colour->pixel(x, y).alpha;
            const bool masked = info->mask.index(x, y) != 0;
            // Adds 1 for each pixel where the mask and the alpha contradict each other, in either
            // direction: masked with some alpha left, or unmasked with alpha 0.
            disagreeing += masked != (alpha == 0);
            // Counts the partly transparent pixels. Without it, a result with a hard edge would
            // pass too, as its mask and alpha agree trivially.
            soft += alpha != 0 && alpha != 255;
        }
    EXPECT_EQ(disagreeing, 0);
    EXPECT_GT(soft, 40); // the soft edge is still there
}
