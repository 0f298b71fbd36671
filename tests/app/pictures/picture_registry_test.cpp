// The picture registry: every format recognised by its bytes, read whole and
// read reduced; what each caller's request changes; and that the import,
// the open dialog's preview and create get the same picture wherever their
// requests agree.

#include "app/file_preview_reader.h"
#include "app/picture_conversion.h"
#include "cli/picture_input.h"
#include "editor/core/mask.h"
#include "iconfile/icon_writer.h"
#include "iconfile/picture_registry.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/codecs/svg/svg_codec.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/pictures/picture_background.h"
#include "platform/core/pictures/reduced_picture.h"
#include "tests/support/picture_writers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <variant>
#include <zlib.h>

namespace {

using platform::Bitmap;
using platform::PictureFailure;
using platform::PictureFormat;
using platform::PictureRequest;
using platform::PictureSize;
using platform::PixelFormat;
using Bytes = std::vector<std::uint8_t>;

// ---- Pictures made to order ------------------------------------------------

// Pixel (x, y) is red 8x, green 5y, blue 90; alpha alpha(x, y).
Bitmap gradient(int width, int height, PixelFormat format, int (*alpha)(int, int) = nullptr) {
    Bitmap bitmap(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setPixel(x, y,
                            platform::Rgba{90, static_cast<std::uint8_t>(5 * y),
                                           static_cast<std::uint8_t>(8 * x),
                                           static_cast<std::uint8_t>(alpha ? alpha(x, y) : 255)});
    return bitmap;
}

void put32be(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32be(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32be(out,
            static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG of the colour type given, its filtered image data (filter bytes
// included) given raw; compressed here.
Bytes pngFile(std::uint32_t width, std::uint32_t height, int depth, int colourType, bool interlaced,
              const Bytes& raw, const Bytes& palette = {}) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32be(header, width);
    put32be(header, height);
    header.insert(header.end(),
                  {static_cast<std::uint8_t>(depth), static_cast<std::uint8_t>(colourType), 0, 0,
                   static_cast<std::uint8_t>(interlaced ? 1 : 0)});
    chunk(out, "IHDR", header);
    if (!palette.empty())
        chunk(out, "PLTE", palette);
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    EXPECT_EQ(compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9), Z_OK);
    packed.resize(size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

// A grey and alpha PNG (colour type 4): grey 4x, alpha 60 in the left half,
// 255 in the right.
Bytes greyAlphaPng(int width, int height) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            raw.push_back(static_cast<std::uint8_t>(4 * x));
            raw.push_back(x < width / 2 ? 60 : 255);
        }
    }
    return pngFile(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 8, 4,
                   false, raw);
}

// A 1-bit grey PNG of one colour, interlaced or not: every pass's rows of
// zeros, which deflate squeezes to almost nothing.
Bytes blackPngOfSize(std::uint32_t width, std::uint32_t height, bool interlaced) {
    struct Pass {
        std::uint32_t x0, y0, dx, dy;
    };
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                   : std::vector<Pass>{{0, 0, 1, 1}};
    std::size_t bytes = 0;
    for (const Pass& p : passes) {
        const std::uint64_t w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
        const std::uint64_t h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
        if (w != 0 && h != 0)
            bytes += static_cast<std::size_t>(h * (1 + (w + 7) / 8));
    }
    return pngFile(width, height, 1, 0, interlaced, Bytes(bytes, 0));
}

// A JPEG through libjpeg, rows made by pixel(x, y) as 0xBBGGRR.
Bytes jpegFile(int width, int height, const std::function<platform::ColorRef(int, int)>& pixel) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const platform::ColorRef c = pixel(x, y);
            row[3 * static_cast<std::size_t>(x)] = platform::redOf(c);
            row[3 * static_cast<std::size_t>(x) + 1] = platform::greenOf(c);
            row[3 * static_cast<std::size_t>(x) + 2] = platform::blueOf(c);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

Bytes gradientJpeg() {
    return jpegFile(64, 48, [](int x, int y) { return platform::rgb(4 * x, 5 * y, 90); });
}

// An icon of 16 x 16 at 32 bits whose left column is transparent.
Bytes iconFile() {
    const Bitmap colour =
        gradient(16, 16, PixelFormat::pf32bit, [](int x, int) { return x == 0 ? 0 : 255; });
    Bitmap mask = editor::core::makeMask(16, 16);
    for (int y = 0; y < 16; ++y)
        mask.scanLine(y)[0] = editor::core::kTransparent;
    auto bytes = iconfile::singleImageIcoBytes(platform::createIconIndirect(colour, mask), 32);
    return bytes ? *bytes : Bytes{};
}

Bytes cursorFile() {
    Bytes bytes = iconFile();
    bytes[2] = 2;
    return bytes;
}

// Frame 0 all colour 1 (green); frame 1 colour 2 (blue) with colour 0
// transparent in its top row.
Bytes twoFrameGif() {
    test_support::GifFrameSpec first{.width = 20, .height = 10};
    first.indices.assign(200, 1);
    test_support::GifFrameSpec second{.width = 20, .height = 10, .transparentIndex = 0};
    second.indices.assign(200, 2);
    std::fill(second.indices.begin(), second.indices.begin() + 20, 0);
    return test_support::gifFile(20, 10, {0x000000, 0x00FF00, 0xFF0000, 0xFFFFFF}, {first, second});
}

// A red rectangle on white, 30 x 20.
Bytes redMetafile() {
    test_support::MetafileWriter w;
    w.brush(0, platform::rgb(255, 0, 0)).pen(5, 0, 0).record(0x012D, {0}).record(0x012D, {1});
    w.record(0x041B, {15, 20, 5, 5});
    return w.placeable(0, 0, 30, 20, 96, 2);
}

struct FormatCase {
    const char* name;
    PictureFormat format;
    Bytes (*make)();
    int width;
    int height;
    bool withMask = false;
    const char* wrongName = "picture.ico"; // a name that says another format
};

const FormatCase kFormats[] = {
    {.name = "bmp",
     .format = PictureFormat::bmp,
     .make = [] { return platform::encodeBmp(gradient(40, 30, PixelFormat::pf24bit)); },
     .width = 40,
     .height = 30,
     .wrongName = "picture.png"},
    {.name = "png_with_alpha",
     .format = PictureFormat::png,
     .make =
         [] {
             return *platform::encodePng(
                 gradient(40, 30, PixelFormat::pf32bit, [](int x, int) { return 6 * x; }));
         },
     .width = 40,
     .height = 30},
    {.name = "png_grey_alpha",
     .format = PictureFormat::png,
     .make = [] { return greyAlphaPng(40, 30); },
     .width = 40,
     .height = 30,
     .wrongName = "picture.jpg"},
    {.name = "jpeg",
     .format = PictureFormat::jpeg,
     .make = gradientJpeg,
     .width = 64,
     .height = 48,
     .wrongName = "picture.png"},
    {.name = "gif",
     .format = PictureFormat::gif,
     .make = twoFrameGif,
     .width = 20,
     .height = 10,
     .wrongName = "picture.bmp"},
    {.name = "wmf",
     .format = PictureFormat::wmf,
     .make = redMetafile,
     .width = 30,
     .height = 20,
     .wrongName = "picture.gif"},
    {.name = "ico",
     .format = PictureFormat::ico,
     .make = iconFile,
     .width = 16,
     .height = 16,
     .withMask = true,
     .wrongName = "picture.png"},
    {.name = "cur",
     .format = PictureFormat::cur,
     .make = cursorFile,
     .width = 16,
     .height = 16,
     .withMask = true,
     .wrongName = "picture.ico"},
};

const platform::PictureRegistry& registry() {
    static const platform::PictureRegistry rows = iconfile::pictureRegistry();
    return rows;
}

void expectSamePixels(const Bitmap& a, const Bitmap& b) {
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_EQ(a.pixelFormat(), b.pixelFormat());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << "at " << x << ", " << y;
}

std::string writeFile(const test_support::TempDir& dir, const std::string& name,
                      const Bytes& bytes) {
    const std::string path = dir.path(name).string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

platform::Picture createPicture(const std::string& path, int frame = 0, int largestSide = 0) {
    auto read = cli::readCreatePicture(path, frame, largestSide);
    if (auto* failure = std::get_if<cli::Failure>(&read)) {
        ADD_FAILURE() << failure->what;
        return {};
    }
    return std::move(std::get<platform::Picture>(read));
}

// ---- Each format ------------------------------------------------------------

class EachFormat : public testing::TestWithParam<FormatCase> {};

// The bytes decide, whatever the name says: create takes the picture under
// a name of another format, and the import's recognition of the file's
// first bytes finds the format.
TEST_P(EachFormat, IsRecognisedByItsBytesUnderAWrongName) {
    const FormatCase& c = GetParam();
    const Bytes bytes = c.make();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(registry().recognise(bytes), c.format);
    const test_support::TempDir dir;
    const std::string path = writeFile(dir, c.wrongName, bytes);
    EXPECT_EQ(registry().recognise(app::fileHead(path)), c.format);
    const platform::Picture fromFile = createPicture(path);
    auto fromBytes = registry().read(bytes, cli::createRequest(0, 0));
    ASSERT_TRUE(fromBytes.ok()) << fromBytes.error().detail;
    expectSamePixels(fromFile.colour, fromBytes->colour);
}

TEST_P(EachFormat, IsReadWholeAtItsOwnSize) {
    const FormatCase& c = GetParam();
    auto read = registry().read(c.make(), PictureRequest{});
    ASSERT_TRUE(read.ok()) << read.error().detail;
    EXPECT_EQ(read->colour.width(), c.width);
    EXPECT_EQ(read->colour.height(), c.height);
    EXPECT_EQ(read->mask.has_value(), c.withMask);
    if (c.withMask) {
        EXPECT_EQ(read->mask->width(), c.width);
        // The left column is transparent, the rest opaque.
        EXPECT_NE(read->mask->pixel(0, 3), read->mask->pixel(5, 3));
    }
}

// Reduced, each side is limited on its own, and the picture is the
// reduction of the picture read whole (a JPEG: read at libjpeg's scale for
// that size); a PNG and a JPEG are reduced while they are read.
TEST_P(EachFormat, IsReadReducedEachSideOnItsOwn) {
    const FormatCase& c = GetParam();
    const Bytes bytes = c.make();
    const PictureSize limit{12, 1000};
    PictureRequest request;
    request.reduceTo = limit;
    auto reduced = registry().read(bytes, request);
    ASSERT_TRUE(reduced.ok()) << reduced.error().detail;
    EXPECT_EQ(reduced->colour.width(), 12);
    EXPECT_EQ(reduced->colour.height(), c.height);
    EXPECT_EQ(reduced->colour.pixelFormat(), PixelFormat::pf32bit);
    EXPECT_EQ(reduced->mask.has_value(), c.withMask);
    Bitmap whole;
    if (c.format == PictureFormat::jpeg) {
        whole = *platform::decodeJpegFor(bytes, 12, c.height);
    } else {
        auto read = registry().read(bytes, PictureRequest{});
        ASSERT_TRUE(read.ok());
        whole = std::move(read->colour);
    }
    expectSamePixels(reduced->colour, platform::reducedPicture(whole, limit));
}

INSTANTIATE_TEST_SUITE_P(Table, EachFormat, testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- What each option changes ---------------------------------------------------

struct OptionCase {
    const char* name;
    Bytes (*make)();
    PictureRequest request;
    // What comes of it: size, format and one pixel.
    int width;
    int height;
    PixelFormat pixelFormat;
    int x = 0;
    int y = 0;
    platform::Rgba pixel{};
};

PictureRequest flattened() {
    PictureRequest r;
    r.flattenPngWithoutAlpha = true;
    return r;
}

PictureRequest frame(int n) {
    PictureRequest r;
    r.gifFrame = n;
    return r;
}

PictureRequest largestSide(int side) {
    PictureRequest r;
    r.largestSide = side;
    return r;
}

Bytes alphaPng() {
    return *platform::encodePng(
        gradient(40, 30, PixelFormat::pf32bit, [](int x, int) { return 6 * x; }));
}

const OptionCase kOptions[] = {
    // Grey 0 at alpha 60 over 0xFFFFFE: (255 * 195 + 127) / 255 = 195 for
    // blue and green, (254 * 195 + 127) / 255 = 194 for red.
    {.name = "png_without_alpha_as_it_decodes",
     .make = [] { return greyAlphaPng(40, 30); },
     .request = {},
     .width = 40,
     .height = 30,
     .pixelFormat = PixelFormat::pf32bit,
     .pixel = {0, 0, 0, 60}},
    {.name = "png_without_alpha_flattened",
     .make = [] { return greyAlphaPng(40, 30); },
     .request = flattened(),
     .width = 40,
     .height = 30,
     .pixelFormat = PixelFormat::pf24bit,
     .pixel = {195, 195, 194, 0}},
    {.name = "png_with_alpha_never_flattened",
     .make = alphaPng,
     .request = flattened(),
     .width = 40,
     .height = 30,
     .pixelFormat = PixelFormat::pf32bit,
     .x = 2,
     .y = 3,
     .pixel = {90, 15, 16, 12}},
    {.name = "gif_first_frame",
     .make = twoFrameGif,
     .request = frame(0),
     .width = 20,
     .height = 10,
     .pixelFormat = PixelFormat::pf24bit,
     .pixel = {0, 255, 0, 0}},
    {.name = "gif_second_frame_with_its_transparency",
     .make = twoFrameGif,
     .request = frame(1),
     .width = 20,
     .height = 10,
     .pixelFormat = PixelFormat::pf32bit,
     .pixel = {0, 0, 0, 0}},
    // The smallest scale at least twice the side both ways: 6/8.
    {.name = "jpeg_for_a_largest_side_at_libjpegs_scale",
     .make = gradientJpeg,
     .request = largestSide(16),
     .width = 48,
     .height = 36,
     .pixelFormat = PixelFormat::pf24bit},
    {.name = "largest_side_leaves_other_formats_whole",
     .make = alphaPng,
     .request = largestSide(16),
     .width = 40,
     .height = 30,
     .pixelFormat = PixelFormat::pf32bit,
     .pixel = {90, 0, 0, 0}},
};

class EachOption : public testing::TestWithParam<OptionCase> {};

TEST_P(EachOption, ChangesWhatItSays) {
    const OptionCase& c = GetParam();
    auto read = registry().read(c.make(), c.request);
    ASSERT_TRUE(read.ok()) << read.error().detail;
    EXPECT_EQ(read->colour.width(), c.width);
    EXPECT_EQ(read->colour.height(), c.height);
    EXPECT_EQ(read->colour.pixelFormat(), c.pixelFormat);
    if (c.pixelFormat == PixelFormat::pf24bit && c.pixel == platform::Rgba{})
        return; // a JPEG's colours are its decoder's
    const platform::Rgba p = read->colour.pixel(c.x, c.y);
    EXPECT_EQ(p.blue, c.pixel.blue);
    EXPECT_EQ(p.green, c.pixel.green);
    EXPECT_EQ(p.red, c.pixel.red);
    if (c.pixelFormat == PixelFormat::pf32bit) {
        EXPECT_EQ(p.alpha, c.pixel.alpha);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EachOption, testing::ValuesIn(kOptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Registry, AFrameTheGifDoesNotHaveIsAFailureOfItsOwn) {
    auto read = registry().read(twoFrameGif(), frame(2));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, PictureFailure::noSuchFrame);
    EXPECT_EQ(read.error().size.width, 2u);
}

TEST(Registry, BytesOfNoPictureAreUnrecognisedAndAFormatAskedForIsUnreadable) {
    const Bytes text{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    EXPECT_EQ(registry().recognise(text), PictureFormat::unknown);
    auto read = registry().read(text, PictureRequest{});
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().kind, PictureFailure::unrecognised);
    auto asJpeg = registry().readAs(PictureFormat::jpeg, text, PictureRequest{});
    ASSERT_FALSE(asJpeg.ok());
    EXPECT_EQ(asJpeg.error().kind, PictureFailure::unreadable);
}

// ---- The callers' roads ---------------------------------------------------------

// Where the requests agree (no PNG without alpha, whole, the first frame),
// the import, the preview and create get the very same picture.
TEST(Roads, ImportPreviewAndCreateGetTheSamePictureWhereTheirRequestsAgree) {
    const test_support::TempDir dir;
    for (const FormatCase& c : kFormats) {
        if (std::string(c.name) == "png_grey_alpha" || c.withMask)
            continue;
        SCOPED_TRACE(c.name);
        const Bytes bytes = c.make();
        const std::string path = writeFile(dir, std::string("p_") + c.name, bytes);
        const app::DecodedPicture imported = app::convertedPicture(bytes, c.format);
        ASSERT_TRUE(imported.outcome.ok()) << imported.outcome.detail;
        const platform::Picture created = createPicture(path);
        expectSamePixels(imported.bitmap, created.colour);
        auto previewed = registry().read(bytes, app::previewRequest());
        ASSERT_TRUE(previewed.ok());
        expectSamePixels(previewed->colour, created.colour);
    }
}

// The import flattens a PNG without alpha over 0xFFFFFE, create and the
// preview keep its alpha.
TEST(Roads, OnlyTheImportFlattensAPngWithoutAlpha) {
    const Bytes bytes = greyAlphaPng(40, 30);
    const test_support::TempDir dir;
    const platform::Picture created = createPicture(writeFile(dir, "grey.png", bytes));
    const app::DecodedPicture imported = app::convertedPicture(bytes, PictureFormat::png);
    ASSERT_TRUE(imported.outcome.ok());
    EXPECT_EQ(imported.bitmap.pixelFormat(), PixelFormat::pf24bit);
    EXPECT_EQ(created.colour.pixelFormat(), PixelFormat::pf32bit);
    expectSamePixels(imported.bitmap, platform::flattenedPicture(created.colour));
    auto previewed = registry().read(bytes, app::previewRequest());
    ASSERT_TRUE(previewed.ok());
    expectSamePixels(previewed->colour, created.colour);
}

// The import reduces a JPEG to the editor's size while it reads it; create
// reads it at the same libjpeg scale for its largest size and reduces it
// per size afterwards.
TEST(Roads, TheImportAndCreateReadAJpegAtTheSameScale) {
    const Bytes bytes = jpegFile(
        1200, 900, [](int x, int y) { return platform::rgb(x % 256, y % 256, (x + y) % 256); });
    const test_support::TempDir dir;
    const platform::Picture created = createPicture(writeFile(dir, "photo.jpg", bytes), 0, 256);
    EXPECT_EQ(created.colour.width(), 750); // at 5/8, the first at least 512 both ways
    const app::DecodedPicture imported = app::editorPictureOf(bytes, PictureFormat::jpeg);
    ASSERT_TRUE(imported.outcome.ok());
    expectSamePixels(imported.bitmap, app::editorPicture(created.colour));
}

// ---- Caps on what is allocated ------------------------------------------------

// A JPEG beyond the pixel cap costs little at the scale it is read at for
// an icon, so both roads take it; read whole it is refused with its size.
TEST(Caps, AJpegBeyondThePixelCapIsReadAtTheScaleAnIconNeeds) {
    const Bytes bytes =
        jpegFile(9600, 9400, [](int x, int) { return x < 4800 ? 0x0000FFu : 0xFF0000u; });
    ASSERT_GT(9600ull * 9400ull, platform::kMaxPicturePixels);
    const app::DecodedPicture imported = app::editorPictureOf(bytes, PictureFormat::jpeg);
    ASSERT_TRUE(imported.outcome.ok()) << imported.outcome.detail;
    EXPECT_EQ(imported.bitmap.width(), 256);
    const platform::Rgba left = imported.bitmap.pixel(10, 10);
    EXPECT_GT(left.red, 240);
    EXPECT_LT(left.blue, 16);

    const test_support::TempDir dir;
    const std::string path = writeFile(dir, "photo.jpg", bytes);
    const platform::Picture created = createPicture(path, 0, 256);
    EXPECT_EQ(created.colour.width(), 1200);

    const auto whole = cli::readCreatePicture(path, 0, 0);
    ASSERT_TRUE(std::holds_alternative<cli::Failure>(whole));
    EXPECT_NE(std::get<cli::Failure>(whole).what.find("9600 x 9400"), std::string::npos)
        << std::get<cli::Failure>(whole).what;
}

// An interlaced PNG is read whole whatever is wanted of it, so one of
// 12000 x 12000 is refused by both roads with its size; the same picture
// stored row by row costs the import one row.
TEST(Caps, AnInterlacedPngBeyondTheCapsIsRefusedWithItsSize) {
    const Bytes interlaced = blackPngOfSize(12000, 12000, true);
    EXPECT_LT(interlaced.size(), std::size_t{100} << 10);
    const app::DecodedPicture imported = app::editorPictureOf(interlaced, PictureFormat::png);
    EXPECT_EQ(imported.outcome.failure, app::PictureFailure::tooLarge);
    EXPECT_EQ(imported.outcome.size, (PictureSize{12000, 12000}));

    const test_support::TempDir dir;
    const auto created = cli::readCreatePicture(writeFile(dir, "big.png", interlaced), 0, 256);
    ASSERT_TRUE(std::holds_alternative<cli::Failure>(created));
    EXPECT_NE(std::get<cli::Failure>(created).what.find("12000 x 12000"), std::string::npos)
        << std::get<cli::Failure>(created).what;

    const Bytes byRows = blackPngOfSize(9500, 9500, false);
    const app::DecodedPicture reduced = app::editorPictureOf(byRows, PictureFormat::png);
    ASSERT_TRUE(reduced.outcome.ok()) << reduced.outcome.detail;
    EXPECT_EQ(reduced.bitmap.width(), 256);
    EXPECT_EQ(reduced.bitmap.colour(100, 100), platform::rgb(0, 0, 0));
    EXPECT_EQ(app::convertedPicture(byRows, PictureFormat::png).outcome.failure,
              app::PictureFailure::tooLarge);
}

} // namespace

// ---- A vector ---------------------------------------------------------------

namespace {

// A red disc on a transparent page twice as wide as high.
Bytes discSvg() {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!-- a disc -->\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
        "<circle cx=\"20\" cy=\"10\" r=\"9\" fill=\"#d00\"/></svg>";
    return Bytes(text.begin(), text.end());
}

// An SVG joins the registry as a row that draws it: at the size the
// request names (the reduced size, or the largest side), else at 256, its
// aspect kept on a transparent square; the import's picture is that
// drawing at the editor's size.
TEST(Registry, AnSvgIsDrawnAtTheSizeARequestNames) {
    const Bytes bytes = discSvg();
    EXPECT_EQ(registry().recognise(bytes), PictureFormat::svg);
    const test_support::TempDir dir;
    EXPECT_EQ(registry().recognise(app::fileHead(writeFile(dir, "drawing.png", bytes))),
              PictureFormat::svg);

    const auto drawing = [&bytes](int side) {
        return *platform::drawSvg(bytes, side, side, platform::SvgFit::pad);
    };
    auto whole = registry().read(bytes, PictureRequest{});
    ASSERT_TRUE(whole.ok()) << whole.error().detail;
    expectSamePixels(whole->colour, drawing(256));
    PictureRequest largest;
    largest.largestSide = 48;
    expectSamePixels(registry().read(bytes, largest)->colour, drawing(48));
    PictureRequest reduced;
    reduced.reduceTo = PictureSize{32, 32};
    expectSamePixels(registry().read(bytes, reduced)->colour, drawing(32));

    const app::DecodedPicture imported = app::editorPictureOf(bytes, PictureFormat::svg);
    ASSERT_TRUE(imported.outcome.ok()) << imported.outcome.detail;
    expectSamePixels(imported.bitmap, drawing(256));
    // Transparent where the page is, the disc opaque.
    EXPECT_EQ(imported.bitmap.pixel(128, 10).alpha, 0);
    EXPECT_EQ(imported.bitmap.pixel(128, 128).alpha, 255);
}

} // namespace
