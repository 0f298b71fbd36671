// The open dialog's preview reader on good, damaged and huge files: each
// gives its picture and caption, or "无法预览", and none takes long.
#include "app/file_preview_reader.h"
#include "iconfile/icon_writer.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/codecs/png/png_codec.h"
#include "tests/support/picture_writers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds picture files byte by byte or with the encoders, writes them to a temporary directory and
// checks what app::readFilePreview returns for them. The table pairs a file maker with the caption
// it must lead to, and one parameterised test runs the maker, times the reading alone and compares
// caption, readability and picture size. The later tests look at the pixels themselves, for made
// files and for real ones. The integer helpers write the low byte first, as icon files need; the
// sizes in a PNG header run the other way and are patched by hand.
void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
// The low half goes first, so 22 is written as the bytes 22, 0, 0, 0.
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

platform::Bitmap redPicture(int width, int height, platform::PixelFormat format) {
    platform::Bitmap picture(width, height, format);
    picture.fill(platform::rgb(255, 0, 0));
    return picture;
}

Bytes pngBytes(int width, int height) {
    platform::Bitmap picture = redPicture(width, height, platform::PixelFormat::pf32bit);
    // The fill colour has only three channels, so each pixel is written again with its alpha at
    // 255.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, {0, 0, 255, 255});
    return *platform::encodePng(picture);
}

// An icon file of one PNG-form image.
Bytes pngFormIco(int side) {
    const Bytes png = pngBytes(side, side);
    Bytes out;
    // The six-byte header: a reserved zero, type 1 for an icon, and one image.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    // Width and height have one byte each in the directory entry. 256 does not fit and is stored
    // as 0, while 48 is stored as 48.
    out.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side));
    out.push_back(static_cast<std::uint8_t>(side == 256 ? 0 : side));
    out.push_back(0);
    out.push_back(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<std::uint32_t>(png.size()));
    // The image starts right after the header and its single entry, 6 + 16 = 22 bytes. This must
    // change if another entry is added.
    put32(out, 22);
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

// A PNG whose header promises 30000 x 30000 pixels over a few bytes.
Bytes pngPromisingTooMuch() {
    Bytes bytes = pngBytes(4, 4);
    // IHDR width and height, then the chunk's CRC no longer matches.
    for (const std::size_t at : {16u, 20u}) {
        // The width starts at byte 16, after the 8-byte signature and the chunk's length and type,
        // and the height at byte 20. Both are stored high byte first, and 0x7530 is 30000. At four
        // bytes a pixel the picture would take 3.6 billion bytes.
        bytes[at] = 0;
        bytes[at + 1] = 0;
        bytes[at + 2] = 0x75;
        bytes[at + 3] = 0x30;
    }
    return bytes;
}

// A metafile of width x height units at 96 per inch (one unit a pixel) whose
// left half is a red rectangle.
Bytes halfRedMetafile(int width, int height) {
    test_support::MetafileWriter writer;
    // The brush is created as object 0 and then selected by that index, and this has to come
    // before the rectangle, which is filled with the brush selected at that moment. For a width of
    // 100 the red ends at x = 50.
    writer.brush(0, platform::rgb(255, 0, 0))
        .record(0x012D, {0}) // select the brush
        .record(0x041B, {static_cast<std::int16_t>(height), static_cast<std::int16_t>(width / 2),
                         0, 0}); // rectangle: bottom, right, top, left
    return writer.placeable(0, 0, width, height, 96, 1);
}

struct Case {
    const char* name;
    // Writes the file at the path it is given, or nothing at all where the file is meant to be
    // missing.
    std::function<void(const std::filesystem::path&)> make;
    const char* caption; // nullptr: readable, any caption
};

class FilePreviewReader : public ::testing::TestWithParam<Case> {
protected:
    test_support::TempDir dir_{"morvane-preview"};
};

TEST_P(FilePreviewReader, GivesThePictureOrCannotPreviewWithinItsBudget) {
    const Case& c = GetParam();
    const std::filesystem::path path = dir_.path(c.name);
    c.make(path);

    // The clock starts after the file has been made, so slow encoding or disk writing does not
    // count against the reader.
    const auto start = std::chrono::steady_clock::now();
    const app::FilePreview preview = app::readFilePreview(path.string());
    const auto elapsed = std::chrono::steady_clock::now() - start;

    // Far beyond what a good file takes, far below what a reader without
    // limits would spend on the huge ones.
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    if (c.caption != nullptr) {
        EXPECT_EQ(preview.caption, c.caption);
    }
    // The null test must come first, since a std::string cannot be made from a null pointer. The
    // string is needed because comparing two char pointers would compare addresses, not text.
    const bool expectReadable = c.caption == nullptr || std::string(c.caption) != "无法预览";
    EXPECT_EQ(preview.readable, expectReadable);
    if (expectReadable) {
        // A readable picture fills the same square whatever the size of its source; an unreadable
        // one must come back empty, not as a blank square.
        ASSERT_EQ(preview.picture.width(), app::kFilePreviewSide);
        ASSERT_EQ(preview.picture.height(), app::kFilePreviewSide);
    } else {
        EXPECT_TRUE(preview.picture.empty());
    }
}

// The returned maker keeps its own copy of the bytes, because it runs long after the argument is
// gone.
const auto writeBytes = [](Bytes bytes) {
    return [bytes](const std::filesystem::path& path) { test_support::writeFile(path, bytes); };
};

// Captions give width, height and bits per pixel. Some names disagree with their contents on
// purpose: png_form_named.cur holds an icon and drawing_named.png a metafile, so the reader has to
// go by the bytes. Names must stay distinct, also once punctuation is replaced, as they become
// test names.
const Case kCases[] = {
    {"bmp_form.ico",
     [](const std::filesystem::path& path) {
         // A failing ASSERT leaves only this lambda, so the test body still goes on to read the
         // path.
         ASSERT_TRUE(iconfile::SaveBitmapsAsIcon(
             redPicture(32, 32, platform::PixelFormat::pf32bit),
             platform::Bitmap(32, 32, platform::PixelFormat::pf8bit), path.string()));
     },
     "32x32x32 位"},
    {"png_form.ico", writeBytes(pngFormIco(256)), "256x256x32 位"},
    {"png_form_named.cur", writeBytes(pngFormIco(48)), "48x48x32 位"},
    {"picture.png", writeBytes(pngBytes(600, 400)), "600x400x32 位"},
    {"picture.bmp",
     writeBytes(platform::encodeBmp(redPicture(20, 10, platform::PixelFormat::pf24bit))),
     "20x10x24 位"},
    {"drawing.wmf", writeBytes(halfRedMetafile(100, 50)), "100x50x32 位"},
    {"drawing_named.png", writeBytes(halfRedMetafile(30, 20)), "30x20x32 位"},
    {"record_past_end.wmf",
     writeBytes(test_support::MetafileWriter{}
                    .rawRecord(0x7FFFFFFF, 0x041B, {0, 0, 0, 0})
                    .placeable(0, 0, 100, 100, 96, 0)),
     "无法预览"},
    {"zero_units_per_inch.wmf",
     writeBytes(test_support::MetafileWriter{}.placeable(0, 0, 100, 100, 0, 0)), "无法预览"},
    {"truncated.ico",
     [](const std::filesystem::path& path) {
         Bytes bytes = pngFormIco(48);
         // The 22 bytes of header and entry stay whole, but only 18 bytes of the PNG are left,
         // which ends inside its width field. The entry still promises the full length.
         bytes.resize(40);
         test_support::writeFile(path, bytes);
     },
     "无法预览"},
    {"truncated.png",
     [](const std::filesystem::path& path) {
         Bytes bytes = pngBytes(64, 64);
         bytes.resize(bytes.size() / 2);
         test_support::writeFile(path, bytes);
     },
     "无法预览"},
    {"noise.exe", writeBytes(Bytes{'M', 'Z', 1, 2, 3, 4, 5}), "无法预览"},
    {"empty.gif", writeBytes(Bytes{}), "无法预览"},
    {"missing.ico", [](const std::filesystem::path&) {}, "无法预览"},
    {"too_large.png", writeBytes(pngPromisingTooMuch()), "无法预览"},
    {"huge.bmp",
     [](const std::filesystem::path& path) {
         // Sparse: a file far larger than a preview reads, costing no disk.
         { std::ofstream(path, std::ios::binary) << "BM"; }
         // The inner block has closed the stream by now, so the two letters are written before the
         // file grows. The wide type is needed because 4 << 30, which is 4294967296, overflows an
         // int.
         std::filesystem::resize_file(path, std::uintmax_t{4} << 30);
     },
     "无法预览"},
};

INSTANTIATE_TEST_SUITE_P(Files, FilePreviewReader, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // picture.png becomes picture_png. The cast matters because isalnum
                             // is undefined for negative values.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

// What the pane shows, pixel by pixel, at a few telling points.
TEST(FilePreviewReaderPictures, DrawsMetafilesAtTheSizeShownAndGifsWithTheirTransparency) {
    test_support::TempDir dir{"morvane-preview-pixels"};
    test_support::GifFrameSpec clear;
    clear.width = 2;
    clear.height = 1;
    clear.indices = {0, 1};
    // Index 0 is the nearly black rgb(9, 9, 9), so a reader that ignored transparency would show a
    // dark pixel where white is expected.
    clear.transparentIndex = 0;
    struct Point {
        int x, y;
        platform::ColorRef colour;
    };
    const platform::ColorRef red = platform::rgb(255, 0, 0), white = platform::rgb(255, 255, 255);
    const platform::ColorRef green = platform::rgb(0, 200, 0);
    // The points are worked out for a preview 160 pixels wide, with offsets of (160 - size) / 2 in
    // whole pixels: 100 x 50 starts at (30, 55) and 2 x 1 at (79, 79). The points beside the red
    // edge at x = 80 keep some pixels away from it, so rounding there does not matter.
    const struct {
        const char* name;
        Bytes bytes;
        const char* caption;
        std::vector<Point> points;
    } cases[] = {
        // At its own size in the middle: (30, 55) to (130, 105), red up to x = 80.
        {"small.wmf", halfRedMetafile(100, 50), "100x50x32 位",
         {{40, 80, red}, {75, 60, red}, {90, 80, white}, {125, 100, white}, {20, 80, white}}},
        // Played at 160 x 80 (from (0, 40)), not drawn large and shrunk.
        {"large.wmf", halfRedMetafile(2000, 1000), "2000x1000x32 位",
         {{10, 60, red}, {75, 100, red}, {85, 60, white}, {150, 100, white}, {3, 20, white}}},
        // At (79, 79). Colour 0 is transparent: the checker shows through
        // (white in that cell); colour 1 is drawn.
        {"clear.gif", test_support::gifFile(2, 1, {platform::rgb(9, 9, 9), green}, {clear}),
         "2x1x8 位",
         {{79, 79, white}, {80, 79, green}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir.path(c.name);
        test_support::writeFile(path, c.bytes);
        const app::FilePreview preview = app::readFilePreview(path.string());
        // Stops before any pixel is read, since an unreadable preview has an empty picture.
        ASSERT_TRUE(preview.readable);
        EXPECT_EQ(preview.caption, c.caption);
        for (const Point& point : c.points)
            EXPECT_EQ(preview.picture.colour(point.x, point.y), point.colour)
                << point.x << ", " << point.y;
    }
}

TEST(FilePreviewReaderPictures, ShowsClipArtMetafilesFromDebian) {
    for (const char* name : {"beef.wmf", "burger.wmf", "chicken.wmf", "fish.wmf", "vegetable.wmf"}) {
        SCOPED_TRACE(name);
        const app::FilePreview preview = app::readFilePreview(
            std::string(MORVANE_SOURCE_DIR) + "/tests/data/pictures/" + name);
        ASSERT_TRUE(preview.readable);
        // Drawn in colour: well beyond the checker's white and grey.
        int coloured = 0;
        for (int y = 0; y < preview.picture.height(); ++y)
            for (int x = 0; x < preview.picture.width(); ++x) {
                const platform::Rgba p = preview.picture.pixel(x, y);
                // Adds 1 when the strongest and weakest channel differ by more than 40. Any grey
                // or white has a difference of 0, pure red one of 255.
                coloured += std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue}) > 40;
            }
        // More than a twentieth of the square has to be coloured.
        EXPECT_GT(coloured, app::kFilePreviewSide * app::kFilePreviewSide / 20);
    }
}

// An SVG is drawn at the pane's size over the checker; its caption is what
// the import makes of it. A damaged one cannot be previewed.
TEST(FilePreviewReaderPictures, DrawsSvgPicturesAtThePanesSize) {
    test_support::TempDir dir("morvane-preview-svg");
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
        "<rect width=\"20\" height=\"10\" fill=\"#ff0000\"/></svg>";
    test_support::writeFile(dir.path("wide.svg"), Bytes(svg.begin(), svg.end()));
    test_support::writeFile(dir.path("cut.svg"), Bytes(svg.begin(), svg.begin() + 40));
    const app::FilePreview preview = app::readFilePreview(dir.path("wide.svg").string());
    ASSERT_TRUE(preview.readable);
    EXPECT_EQ(preview.caption, "256x256x32 位");
    const int side = app::kFilePreviewSide;
    // Padded into the square pane: red across the middle, the checker's
    // white above and below.
    EXPECT_EQ(preview.picture.colour(side / 2, side / 2), platform::rgb(255, 0, 0));
    EXPECT_EQ(preview.picture.colour(0, side / 4 + 1), platform::rgb(255, 0, 0));
    EXPECT_EQ(preview.picture.colour(0, 2), platform::rgb(255, 255, 255));
    EXPECT_EQ(app::readFilePreview(dir.path("cut.svg").string()).caption, "无法预览");
    EXPECT_TRUE(app::readFilePreview("/usr/share/icons/hicolor/scalable/apps/display-im6.q16.svgz")
                    .readable);
}

TEST(FilePreviewReaderOnPrograms, ShowsTheFirstIconOfWinesNotepad) {
    const std::string notepad = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/notepad.exe";
    if (!std::filesystem::exists(notepad))
        GTEST_SKIP() << "wine's notepad.exe is not installed";
    const app::FilePreview preview = app::readFilePreview(notepad);
    EXPECT_TRUE(preview.readable);
    // The exact caption is left open, as it depends on the icon in the installed program.
    EXPECT_NE(preview.caption, "无法预览");
}

} // namespace
