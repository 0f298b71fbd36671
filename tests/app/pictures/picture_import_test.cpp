// A picture becomes the current icon through the editor: the picture steps,
// the bitmap step's scaling and alpha, the frame picker, and every way the
// road ends early.
#include "platform/core/codecs/png/png_codec.h"
#include "platform/ui/bitmap_view.h"
#include "tests/app/pictures/picture_fixture.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"

#include <QLabel>

namespace {

using namespace picture_test;
using platform::Bitmap;
using platform::PixelFormat;
using platform::rgb;

struct BitmapCase {
    // The file name, extension included. The part before the dot becomes the test's name, so it
    // must be unique and made of letters and digits.
    const char* name;
    Bitmap source;
    // Each side is limited to 256 by itself, so proportions may change: 1000 x 200 becomes 256 x
    // 200, and 30 x 700 becomes 30 x 256.
    int width, height; // what reaches the editor
};

class BitmapStep : public PictureImport, public testing::WithParamInterface<BitmapCase> {};

// Every pixel of the editor's picture against the rule written out: the
// colours of a picture reaching the editor unscaled are the source's; the
// alpha is the source's by nearest neighbour, or 0 for a source without.
TEST_P(BitmapStep, ReachesTheEditorAs32BitsWithinTheSides) {
    const BitmapCase& c = GetParam();
    writeBytes(source(c.name), platform::encodeBmp(c.source));
    importNamed(source(c.name));

    // Checked first and fatally, because without a run of the editor there is no picture to
    // examine. It also shows that the editor opened just once.
    ASSERT_EQ(editorFiles, std::vector<std::string>{picture()});
    const Bitmap& seen = editorPicture;
    ASSERT_EQ(seen.width(), c.width);
    ASSERT_EQ(seen.height(), c.height);
    EXPECT_EQ(seen.pixelFormat(), PixelFormat::pf32bit);
    // Only a 32-bit source carries alpha. For the others the editor's picture must have alpha 0
    // throughout, although it is 32-bit itself.
    const bool alpha = c.source.pixelFormat() == PixelFormat::pf32bit;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Multiplying before dividing keeps the fraction until the end. For alpha.bmp, x = 100
            // gives 300 * 100 / 256 = 117, and the alpha there in row 0 is 117 * 7 % 256 = 51. An
            // unscaled side gives x back unchanged.
            const int sx = c.source.width() * x / c.width;
            const int sy = c.source.height() * y / c.height;
            ASSERT_EQ(seen.pixel(x, y).alpha, alpha ? c.source.pixel(sx, sy).alpha : 0)
                << c.name << " at " << x << ", " << y;
            // The nearest neighbour rule is applied to the alpha only, so colours are compared
            // just where no side was scaled.
            if (c.width == c.source.width() && c.height == c.source.height()) {
                ASSERT_EQ(seen.colour(x, y), c.source.colour(x, y)) << c.name;
            }
        }
    EXPECT_TRUE(host.messages().empty());
    // The editor's result became the current icon.
    EXPECT_EQ(imagesOf(readBytes(current())).size(), 1u);
    EXPECT_TRUE(window->Image2->hasPicture());
}

// In the larger pictures a coordinate passes 255 and gradient() wraps it to a byte, so column 300
// has red 44. One extension is in capitals, so its case must not matter to the import.
INSTANTIATE_TEST_SUITE_P(
    Pictures, BitmapStep,
    testing::Values(BitmapCase{"small.bmp", gradient(48, 48, PixelFormat::pf24bit), 48, 48},
                    BitmapCase{"wide.BMP", gradient(1000, 200, PixelFormat::pf24bit), 256, 200},
                    BitmapCase{"tall.bmp", gradient(30, 700, PixelFormat::pf8bit), 30, 256},
                    BitmapCase{"alpha.bmp",
                               gradient(300, 64, PixelFormat::pf32bit,
                                        [](int x, int y) { return (x * 7 + y * 3) % 256; }),
                               256, 64}),
    [](const auto& info) {
        // A dot is not allowed in a GoogleTest name, so "wide.BMP" is cut to "wide".
        std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

TEST_F(PictureImport, CancelledEditorLeavesThePreviousIconAndSaysNothing) {
    writeSolidIco(source("keep.ico"), 16, 16, rgb(10, 20, 30));
    importNamed(source("keep.ico"));
    const Bytes before = readBytes(current());
    // The file and the picture on show are kept separately, since a cancel could spare one and
    // still change the other.
    const Bitmap shown = window->Image2Picture;
    // Drops whatever the first import recorded, so that the empty list below speaks for the
    // cancelled one alone.
    host.events.clear();

    finishEditor = false;
    writeBytes(source("photo.bmp"), platform::encodeBmp(gradient(40, 30, PixelFormat::pf24bit)));
    importNamed(source("photo.bmp"));
    EXPECT_EQ(editorFiles.size(), 1u);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(readBytes(current()), before);
    EXPECT_EQ(window->Image2Picture, shown);
    // The picture handed to the editor stays as the current picture file.
    EXPECT_TRUE(platform::files::fileExists(picture()));
}

// PNGs of every colour type, written by Pillow: type 6 keeps its alpha, the
// others are flattened onto 0xFFFFFE (red 0xFE, green and blue 0xFF).
TEST_F(PictureImport, PngKeepsItsAlphaOnlyForTruecolourWithAlpha) {
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow is missing";
    // The picture has three bands: columns 0 to 4 are clear, 5 to 9 have alpha 128, and the rest
    // are opaque. The checks below sample columns 0, 7 and 15, one from each band.
    const std::string script =
        "import sys\n"
        "from PIL import Image\n"
        "out = sys.argv[1]\n"
        "rgba = Image.new('RGBA', (20, 10), (200, 100, 50, 255))\n"
        "for x in range(10):\n"
        "    for y in range(10): rgba.putpixel((x, y), (200, 100, 50, 0 if x < 5 else 128))\n"
        "rgba.save(out + '/t6.png')\n"
        "rgba.convert('LA').save(out + '/t4.png')\n"
        "rgba.convert('RGB').save(out + '/t2.png')\n"
        "rgba.convert('L').save(out + '/t0.png')\n"
        "p = rgba.convert('RGB').convert('P')\n"
        "p.info['transparency'] = p.getpixel((0, 0))\n"
        "p.save(out + '/t3.png', transparency=p.getpixel((0, 0)))\n";
    shell_test::writeText(source("make.py"), script);
    // Pillow has been found by now, so a script that does not run is a failure and no longer a
    // reason to skip.
    ASSERT_TRUE(test_support::run(std::string(test_support::kPython) + " " +
                                  test_support::shellQuoted(source("make.py")) + " " +
                                  test_support::shellQuoted(sources.path())));
    struct Case {
        const char* name;
        bool alpha;             // alpha reaches the editor
        platform::ColorRef at0; // colour at (0, 0) (fully transparent in type 6)
    };
    // Converting to RGB drops the alpha but keeps the colour, so t2.png still has (200, 100, 50)
    // at (0, 0). In t3.png the palette index of that pixel is marked transparent, and in t4.png
    // its alpha is 0, so both show the background there.
    const Case cases[] = {{"t6.png", true, rgb(200, 100, 50)},
                          {"t4.png", false, rgb(0xFE, 0xFF, 0xFF)},
                          {"t3.png", false, rgb(0xFE, 0xFF, 0xFF)},
                          {"t2.png", false, rgb(200, 100, 50)}};
    for (const Case& c : cases) {
        // Emptied so that an import which never reaches the editor fails the width check, where
        // the previous picture would have passed it.
        editorPicture = Bitmap{};
        importNamed(source(c.name));
        ASSERT_EQ(editorPicture.width(), 20) << c.name;
        EXPECT_EQ(editorPicture.colour(0, 0), c.at0) << c.name;
        // Holds for every type, for two reasons: in t6.png the pixel really is clear, while a
        // flattened picture arrives with alpha 0 everywhere.
        EXPECT_EQ(editorPicture.pixel(0, 0).alpha, 0) << c.name;
        EXPECT_EQ(editorPicture.pixel(7, 0).alpha, c.alpha ? 128 : 0) << c.name;
        EXPECT_EQ(editorPicture.pixel(15, 0).alpha, c.alpha ? 255 : 0) << c.name;
        if (std::string(c.name) ==
            "t4.png") { // half-transparent pixels blended over the background
            EXPECT_NE(editorPicture.colour(7, 0), editorPicture.colour(15, 0)) << c.name;
        }
    }
    // Grey without alpha: opaque, flattened to grey.
    importNamed(source("t0.png"));
    EXPECT_EQ(editorPicture.pixel(15, 0).alpha, 0);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PictureImport, OneFrameGifSkipsThePickerAndSeveralShowIt) {
    writeBytes(source("one.gif"), test_support::plainGif(8, 6, {rgb(1, 2, 3)}));
    importNamed(source("one.gif"));
    // No choice is scripted for this import, so a single frame has to go straight to the editor.
    EXPECT_EQ(modalRuns(), 0);
    ASSERT_EQ(editorPicture.width(), 8);
    EXPECT_EQ(editorPicture.colour(3, 3), rgb(1, 2, 3));

    writeBytes(source("three.GIF"),
               test_support::plainGif(8, 6, {rgb(10, 0, 0), rgb(0, 20, 0), rgb(0, 0, 30)}));
    // Frames count from 0, so this is the third one. The fixture releases the button at y = 6 * 2
    // + 1 = 13, one pixel into the third slot. It must be queued before the import that opens the
    // picker.
    scriptGifChoice(2);
    importNamed(source("three.GIF"));
    // Counted over the whole test, so the one run belongs to the second import.
    EXPECT_EQ(modalRuns(), 1);
    EXPECT_EQ(editorPicture.colour(3, 3), rgb(0, 0, 30));
    EXPECT_EQ(GifLoader, nullptr); // the picker is gone
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(PictureImport, GifTransparencyReachesTheEditorAsAlpha) {
    test_support::GifFrameSpec frame;
    frame.width = 4;
    frame.height = 1;
    // With index 0 transparent, the outer two pixels are clear and the inner two take colour 1,
    // the red. The grey in entry 0 only fills the table.
    frame.indices = {0, 1, 1, 0};
    frame.transparentIndex = 0;
    writeBytes(source("clear.gif"),
               test_support::gifFile(4, 1, {rgb(9, 9, 9), rgb(200, 0, 0)}, {frame}));
    importNamed(source("clear.gif"));
    ASSERT_EQ(editorPicture.width(), 4);
    EXPECT_EQ(editorPicture.pixel(0, 0).alpha, 0);
    EXPECT_EQ(editorPicture.pixel(1, 0).alpha, 255);
    EXPECT_EQ(editorPicture.colour(1, 0), rgb(200, 0, 0));
}

// The bytes decide the road when the name lies.
TEST_F(PictureImport, NamesThatLieAreReadAsWhatTheBytesSay) {
    const auto png = platform::encodePng(
        gradient(16, 16, PixelFormat::pf32bit, [](int x, int) { return x * 16; }));
    ASSERT_TRUE(png.ok());
    writeBytes(source("favicon.ico"), *png);
    importNamed(source("favicon.ico"));
    ASSERT_EQ(editorFiles.size(), 1u);
    // 5 * 16 = 80. The alpha survives, so the file was decoded as the PNG it is in spite of its
    // extension.
    EXPECT_EQ(editorPicture.pixel(5, 0).alpha, 80);

    writeBytes(source("really_a_bitmap.png"),
               platform::encodeBmp(gradient(10, 10, PixelFormat::pf24bit)));
    importNamed(source("really_a_bitmap.png"));
    // editorPicture would still hold the first picture if this import had stopped early, so the
    // count is what shows that a second one arrived.
    ASSERT_EQ(editorFiles.size(), 2u);
    EXPECT_EQ(editorPicture.colour(3, 4), rgb(3, 4, 90));

    EXPECT_TRUE(host.messages().empty());
}

struct FailureCase {
    const char* name;
    Bytes bytes;
    // A function because the expected text can contain the full path, which is known only once the
    // fixture has made its source folder. A plain pointer is enough, as lambdas without captures
    // convert to one.
    std::vector<std::string> (*messages)(const std::string& path);
};

class PictureFailures : public PictureImport, public testing::WithParamInterface<FailureCase> {};

// Bad pictures: the program's messages, or a clear one naming the file; the
// current icon as it was, the editor never opened.
TEST_P(PictureFailures, EndWithTheirMessageAndNothingLost) {
    const FailureCase& c = GetParam();
    // A current icon has to exist first, or there would be nothing for a failed import to lose.
    writeSolidIco(source("keep.ico"), 16, 16, rgb(10, 20, 30));
    importNamed(source("keep.ico"));
    const Bytes before = readBytes(current());
    host.events.clear();

    writeBytes(source(c.name), c.bytes);
    importNamed(source(c.name));
    EXPECT_EQ(host.messages(), c.messages(source(c.name))) << c.name;
    // The list needs no clearing after the first import, because an icon file does not go through
    // the picture editor.
    EXPECT_TRUE(editorFiles.empty()) << c.name;
    EXPECT_EQ(modalRuns(), 0) << c.name;
    EXPECT_EQ(readBytes(current()), before) << c.name;
}

std::vector<std::string> noIcon(const std::string&) {
    return {"此文件不存在图标文件", "此文件不存在图标文件!"};
}
std::vector<std::string> unreadableBitmap(const std::string& path) {
    return {"无法读取图片" + path + ", 文件已损坏或不是图片."};
}
// A picture whose headers read but whose data is cut off or corrupt is
// refused with the damaged-picture message rather than imported grey.
const auto damaged = unreadableBitmap;
// A metafile refused for its size or its drawing: too large, its size not
// named (the player's may be an embedded bitmap's).
std::vector<std::string> tooLargeMetafile(const std::string& path) {
    return {"图片" + path + "太大, 无法转换为图标."};
}

// A baseline JPEG cut in the middle of its picture data, and one whose
// data has a bad stretch in the middle.
Bytes cutJpeg() {
    const std::string file = std::string(MORVANE_TEST_DATA) + "/pictures/stripe.jpg";
    Bytes bytes = readBytes(file);
    bytes.resize(bytes.size() * 2 / 3);
    return bytes;
}
Bytes corruptJpeg() {
    const std::string file = std::string(MORVANE_TEST_DATA) + "/pictures/stripe.jpg";
    Bytes bytes = readBytes(file);
    for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 64 && i + 2 < bytes.size(); ++i)
        bytes[i] = 0xFF; // a run of fill bytes that no entropy-coded data holds
    bytes[bytes.size() / 2 + 64] = 0xD3; // ... ended by a stray restart marker
    return bytes;
}

Bytes truncatedPng() {
    auto png = platform::encodePng(gradient(30, 30, PixelFormat::pf32bit));
    Bytes bytes = *png;
    // Half the file still begins with the PNG signature but lacks the end of its data, so it is
    // recognised and then fails to decode.
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// Overwrites the size in the header of a real 2 x 2 PNG. The chunk's checksum keeps its old value,
// so the expected message about the size must come before any complaint about the checksum.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto png = platform::encodePng(gradient(2, 2, PixelFormat::pf32bit));
    Bytes bytes = *png;
    for (int i = 0; i < 4; ++i) {
        // The width starts at byte 16, after 8 bytes of signature, 4 of length and 4 of chunk
        // type, with the height right behind it. PNG stores the high byte first: 40000 is written
        // as 0, 0, 0x9C, 0x40.
        bytes[16 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
        bytes[20 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
    }
    return bytes;
}

Bytes bmpClaiming(std::int32_t width, std::int32_t height) {
    Bytes bytes = platform::encodeBmp(gradient(2, 2, PixelFormat::pf24bit));
    for (int i = 0; i < 4; ++i) {
        // The width is at byte 18, 4 bytes into the header that follows the 14-byte file header.
        // BMP stores the low byte first, so 30000 is written as 0x30, 0x75, 0, 0. The pixel data
        // remains that of a 2 x 2 picture.
        bytes[18 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(width >> (8 * i));
        bytes[22 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(height >> (8 * i));
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, PictureFailures,
    testing::Values(
        FailureCase{"words.jpg", {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'}, noIcon},
        FailureCase{"cut.png", truncatedPng(), damaged},
        FailureCase{"cut.jpg", cutJpeg(), damaged},
        FailureCase{"corrupt.jpg", corruptJpeg(), damaged},
        FailureCase{"cut.gif",
                    [] {
                        Bytes gif = test_support::plainGif(8, 8, {0, 0xFFFFFF});
                        gif.resize(20);
                        return gif;
                    }(),
                    noIcon},
        FailureCase{"cut.wmf",
                    [] {
                        Bytes wmf = test_support::MetafileWriter{}.placeable(0, 0, 9, 9, 96, 0);
                        wmf.resize(30);
                        return wmf;
                    }(),
                    noIcon},
        FailureCase{"lying.wmf",
                    test_support::MetafileWriter{}
                        .rawRecord(0x40000000, 0x041B, {})
                        .placeable(0, 0, 9, 9, 96, 0),
                    noIcon},
        FailureCase{"huge.wmf", test_support::MetafileWriter{}.placeable(0, 0, 5792, 5792, 96, 0),
                    tooLargeMetafile},
        FailureCase{
            "scan.BMP", {'j', 'u', 's', 't', ' ', 'w', 'o', 'r', 'd', 's'}, unreadableBitmap},
        FailureCase{"cut.bmp",
                    [] {
                        Bytes bmp = platform::encodeBmp(gradient(20, 20, PixelFormat::pf24bit));
                        bmp.resize(300);
                        return bmp;
                    }(),
                    unreadableBitmap},
        FailureCase{"huge.png", pngClaiming(40000, 40000),
                    [](const std::string& path) {
                        return std::vector<std::string>{"图片" + path +
                                                        "太大(40000 x 40000像素), 无法转换为图标."};
                    }},
        FailureCase{"near_2_to_31.png", pngClaiming(0x7FFFFFFF, 0x7FFFFFFF),
                    [](const std::string& path) {
                        return std::vector<std::string>{
                            "图片" + path + "太大(2147483647 x 2147483647像素), 无法转换为图标."};
                    }},
        FailureCase{"huge.bmp", bmpClaiming(30000, 30000),
                    [](const std::string& path) {
                        return std::vector<std::string>{"图片" + path +
                                                        "太大(30000 x 30000像素), 无法转换为图标."};
                    }}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '.')
                ch = '_';
        return name;
    });

// A read-only "mvtemp.bmp" cannot be replaced: the editor must not open on
// the stale picture, and the import ends as a cancel.
TEST_F(PictureImport, UnwritablePictureFileEndsTheImport) {
    writeSolidIco(source("keep.ico"), 16, 16, rgb(10, 20, 30));
    importNamed(source("keep.ico"));
    const Bytes before = readBytes(current());
    // Written directly and not by an import, so the editor has recorded nothing and its list can
    // be checked for being empty below. The small size also sets it apart from the 40 x 30 picture
    // that must not replace it.
    writeBytes(picture(), platform::encodeBmp(gradient(4, 4, PixelFormat::pf24bit)));
    const Bytes stale = readBytes(picture());
    ASSERT_TRUE(platform::files::fileSetAttr(picture(), 1)); // read-only
    // Cleared after the preparations, so the message expected below can only come from the import
    // that follows.
    host.events.clear();

    writeBytes(source("photo.bmp"), platform::encodeBmp(gradient(40, 30, PixelFormat::pf24bit)));
    importNamed(source("photo.bmp"));
    EXPECT_EQ(host.messages(), std::vector<std::string>{"无法写入文件" + picture()});
    EXPECT_TRUE(editorFiles.empty());
    EXPECT_EQ(readBytes(picture()), stale);
    EXPECT_EQ(readBytes(current()), before);
}

} // namespace

namespace {

// The converters of the first design, each writing a BMP file that reads
// back as the picture; a missing source writes nothing.
TEST(Converters, WriteTheirPictureAsABmpFile) {
    shell_test::TempFolder folder;
    const std::string png = folder.path() + "in.png";
    // Alpha is 40 * x, at most 200 in column 5, so it fits a byte. Column 3 must read back as 120.
    const auto encoded = platform::encodePng(picture_test::gradient(
        6, 4, platform::PixelFormat::pf32bit, [](int x, int) { return x * 40; }));
    window_test::writeBytes(png, *encoded);
    ASSERT_TRUE(app::ConvertPngToBmp(png, folder.path() + "out.bmp").ok());
    const auto back = platform::decodeBmp(window_test::readBytes(folder.path() + "out.bmp"));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back->pixel(3, 2).alpha, 120);
    EXPECT_EQ(back->colour(3, 2), platform::rgb(3, 2, 90));

    const std::string wmf = folder.path() + "in.wmf";
    // The box is 30 units wide at 96 units to the inch, which makes 30 pixels at 96 dots per inch.
    window_test::writeBytes(wmf, test_support::MetafileWriter{}.placeable(0, 0, 30, 20, 96, 0));
    ASSERT_TRUE(app::ConvertWmfToBmp(wmf, folder.path() + "wmf.bmp").ok());
    EXPECT_EQ(platform::decodeBmp(window_test::readBytes(folder.path() + "wmf.bmp"))->width(), 30);

    const auto missing = app::ConvertJpegToBmp(folder.path() + "gone.jpg", folder.path() + "j.bmp");
    EXPECT_EQ(missing.failure, app::PictureFailure::unreadable);
    EXPECT_FALSE(platform::files::fileExists(folder.path() + "j.bmp"));
}

} // namespace

namespace {

// Reading a picture or a file of many icons shows the busy cursor, and every
// window the user must answer (the editor, the frame picker, the library)
// comes after the wait has ended.
TEST_F(PictureImport, WaitsShowTheBusyCursorAndEndBeforeAWindowOpens) {
    int waitsInEditor = -1;
    const auto editor = window->pictureEditor;
    window->pictureEditor = [&](const std::string& file) {
        waitsInEditor = host.waitDepth;
        return editor(file);
    };
    const auto modalsDuringAWait = [this] {
        int count = 0;
        for (const auto& event : host.events)
            count += event.waits > 0;
        return count;
    };
    struct Road {
        const char* name;
        std::string file;
        bool editor;
        int modals;
    };
    writeBytes(source("photo.png"), test_support::blackPng(40, 30));
    writeBytes(source("three.gif"),
               test_support::plainGif(8, 6, {rgb(10, 0, 0), rgb(0, 20, 0), rgb(0, 0, 30)}));
    writeMultiIco(source("many.ico"), {16, 32, 48});
    const Road roads[] = {
        {.name = "picture", .file = source("photo.png"), .editor = true, .modals = 0},
        {.name = "frame picker", .file = source("three.gif"), .editor = true, .modals = 1},
        {.name = "library", .file = source("many.ico"), .editor = false, .modals = 1},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        host.events.clear();
        host.waitsBegun = 0;
        waitsInEditor = -1;
        if (road.file.ends_with(".gif"))
            scriptGifChoice(1);
        importNamed(road.file);
        EXPECT_GT(host.waitsBegun, 0);
        EXPECT_EQ(host.waitDepth, 0);
        EXPECT_EQ(modalRuns(), road.modals);
        EXPECT_EQ(modalsDuringAWait(), 0);
        EXPECT_EQ(waitsInEditor, road.editor ? 0 : -1);
    }
}

} // namespace
