// PNG reading and writing: every colour type, depth and transparency form
// made by Pillow (or a tiny chunk writer), decoded pixel-exact; our own
// files read back by Pillow; broken files refused with an error.

#include "external_tools.h"
#include "platform/core/codecs/png/png_codec.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;
using namespace codec_test;

namespace {

// Each name is both the test parameter and the stem of three files that make_png_variants.py must
// leave in the shared directory: the .png itself, the .rgba reference pixels and the .txt header
// description. A name added here needs all three. A 16-bit variant must also carry "16" in its
// name, because the interlaced test picks its tolerance by that text.
const char* const kVariants[] = {
    "rgb8",   "rgba8",  "grey8",        "grey_alpha8",   "palette8",   "palette8_trns",
    "grey16", "grey1",  "grey2",        "grey4",         "grey4_trns", "rgb8_trns",
    "rgb16",  "rgba16", "grey_alpha16", "palette2_trns",
};

// The pictures are made once for the whole suite and shared by its tests through the static dir_
// and made_. The tests may add files to that directory but must not change the ones the script
// made, since later tests read them too.
class PngVariant : public ::testing::TestWithParam<const char*> {
protected:
    // Leaves dir_ null when Pillow is missing. That is harmless only because SetUp skips each test
    // before its body can call path(), which dereferences dir_.
    static void SetUpTestSuite() {
        if (!hasPillow())
            return;
        dir_ = std::make_unique<TempDir>();
        // The result is only stored here, so that SetUp can fail each test with a clear message
        // instead of letting it trip over files that are not there.
        made_ = run(std::string(kPython) + " " + shellQuoted(scriptPath("make_png_variants.py")) +
                    " " + shellQuoted(dir_->path("")));
    }
    // Releases the directory when the suite ends, not during the destruction of statics at program
    // exit.
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override {
        if (!hasPillow())
            GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
        ASSERT_TRUE(made_) << "make_png_variants.py failed";
    }
    static std::filesystem::path path(const std::string& name) { return dir_->path(name); }

    // The reference is packed RGBA, four bytes a pixel with no padding between rows. The size is
    // asserted before any indexing, so a short reference file fails here instead of being read
    // past its end.
    static void expectPixels(const Bitmap& bitmap, const std::vector<std::uint8_t>& rgba) {
        ASSERT_EQ(bitmap.pixelFormat(), PixelFormat::pf32bit);
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(bitmap.width()) * bitmap.height() * 4);
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x) {
                // In a picture 7 wide, pixel (2, 1) starts at byte (1 * 7 + 2) * 4 = 36.
                const std::uint8_t* want =
                    &rgba[(static_cast<std::size_t>(y) * bitmap.width() + x) * 4];
                // Rgba lists its fields as blue, green, red, alpha, while the reference file has
                // red first, hence the indices 2, 1, 0, 3.
                ASSERT_EQ(bitmap.pixel(x, y), (Rgba{want[2], want[1], want[0], want[3]}))
                    << "pixel " << x << "," << y;
            }
    }

    static inline std::unique_ptr<TempDir> dir_;
    static inline bool made_ = false;
};

TEST_P(PngVariant, DecodesPixelExact) {
    const std::string name = GetParam();
    auto decoded = decodePng(readFile(path(name + ".png")));
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    // A width of 7 makes the low depths end each row inside a byte: 7 bits at depth 1, 14 at depth
    // 2 and 28 at depth 4. A reader that ignored the unused bits at the row's end would shift the
    // rows after it.
    ASSERT_EQ(decoded->width(), 7);
    ASSERT_EQ(decoded->height(), 5);
    expectPixels(*decoded, readFile(path(name + ".rgba")));
}

TEST_P(PngVariant, HeaderIsReadWithoutDecoding) {
    const std::string name = GetParam();
    // The description holds five numbers in this fixed order. If the file is missing the variables
    // stay 0, and the width and height comparisons below then fail.
    std::ifstream description(path(name + ".txt"));
    int width = 0, height = 0, depth = 0, channels = 0, colourType = 0;
    description >> width >> height >> depth >> channels >> colourType;
    const auto file = readFile(path(name + ".png"));
    EXPECT_TRUE(hasPngSignature(file));
    auto header = readPngHeader(file);
    ASSERT_TRUE(header.ok()) << header.error().message;
    EXPECT_EQ(header->width, width);
    EXPECT_EQ(header->height, height);
    EXPECT_EQ(header->bitDepth, depth);
    EXPECT_EQ(header->channels, channels);
    EXPECT_EQ(header->colourType, colourType);
}

// The same pictures interlaced by ImageMagick: Adam7 passes end up in place.
TEST_P(PngVariant, DecodesImageMagickInterlacedCopy) {
    if (!hasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    const std::string name = GetParam();
    const auto interlaced = path(name + "_interlaced.png");
    ASSERT_TRUE(run(std::string(kConvert) + " " + shellQuoted(path(name + ".png")) +
                    " -interlace PNG " + shellQuoted(interlaced)));
    const auto file = readFile(interlaced);
    // Byte 28 is the interlace method, the last field of the IHDR: 8 bytes of signature, 8 of
    // chunk length and type, 8 of width and height, then depth, colour type, compression and
    // filter at 24 to 27. A value of 1 means Adam7. Without this check a plain copy would pass and
    // prove nothing about interlacing.
    ASSERT_GT(file.size(), 28u);
    ASSERT_EQ(file[28], 1) << "ImageMagick did not interlace the file";
    auto decoded = decodePng(file);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    // ImageMagick keeps 16-bit samples and may round where we take the high byte.
    const auto rgba = readFile(path(name + ".rgba"));
    const bool sixteen = name.find("16") != std::string::npos;
    for (int y = 0; y < decoded->height(); ++y)
        for (int x = 0; x < decoded->width(); ++x) {
            // The 7 is the width of the reference pictures, the same one DecodesPixelExact
            // asserts.
            const std::uint8_t* want = &rgba[(static_cast<std::size_t>(y) * 7 + x) * 4];
            const Rgba got = decoded->pixel(x, y);
            const int tolerance = sixteen ? 1 : 0;
            // The bytes are promoted to int before the subtraction, so a difference can be
            // negative instead of wrapping round.
            ASSERT_LE(std::abs(got.red - want[0]), tolerance) << x << "," << y;
            ASSERT_LE(std::abs(got.green - want[1]), tolerance) << x << "," << y;
            ASSERT_LE(std::abs(got.blue - want[2]), tolerance) << x << "," << y;
            ASSERT_LE(std::abs(got.alpha - want[3]), tolerance) << x << "," << y;
        }
}

// What the row reader hands out, gathered.
struct GatheredRows final : PictureRowSink {
    void begin(int w, int h) override {
        width = w;
        height = h;
    }
    void row(int y, std::span<const std::uint8_t> pixels) override {
        // Each row must arrive once and in order from the top, for interlaced files too, although
        // Adam7 spreads a row's pixels over several passes.
        EXPECT_EQ(y, static_cast<int>(rows.size()));
        // Copies the pixels, so the later comparison does not depend on how long the reader keeps
        // the span's memory valid.
        rows.emplace_back(pixels.begin(), pixels.end());
    }
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> rows;
};

// Row by row, plain and interlaced, the reader hands out the very picture
// decodePng gives.
TEST_P(PngVariant, RowsAreTheDecodedPicture) {
    const std::string name = GetParam();
    std::vector<std::string> files{name + ".png"};
    // Without ImageMagick the plain file is still checked, so the test narrows instead of
    // skipping.
    if (hasConvert()) {
        // The output name differs from the one in DecodesImageMagickInterlacedCopy because both
        // tests write into the same shared directory.
        ASSERT_TRUE(run(std::string(kConvert) + " " + shellQuoted(path(name + ".png")) +
                        " -interlace PNG " + shellQuoted(path(name + "_rows_interlaced.png"))));
        files.push_back(name + "_rows_interlaced.png");
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const auto bytes = readFile(path(file));
        auto decoded = decodePng(bytes);
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        GatheredRows rows;
        const auto read = readPngRows(bytes, rows);
        ASSERT_TRUE(read.ok()) << read.error().message;
        ASSERT_EQ(rows.width, decoded->width());
        ASSERT_EQ(rows.height, decoded->height());
        ASSERT_EQ(rows.rows.size(), static_cast<std::size_t>(decoded->height()));
        for (int y = 0; y < decoded->height(); ++y) {
            // Cuts the scan line to its pixel bytes, 7 * 4 = 28 here, so that anything stored
            // beyond them does not count.
            const auto line = decoded->scanLine(y).first(static_cast<std::size_t>(rows.width) * 4);
            // With both end iterators given, std::equal also reports a row of the wrong length
            // instead of reading past it.
            EXPECT_TRUE(std::equal(line.begin(), line.end(), rows.rows[static_cast<std::size_t>(y)].begin(),
                                   rows.rows[static_cast<std::size_t>(y)].end()))
                << "row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PngVariant, ::testing::ValuesIn(kVariants),
                         [](const auto& info) { return std::string(info.param); });

// encodePng from each bitmap format: Pillow reads RGBA with the alpha of a
// pf32bit bitmap and 255 for every other format.
struct EncodeCase {
    const char* name;
    PixelFormat format;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const EncodeCase& c, std::ostream* out) {
    *out << c.name;
}

const EncodeCase kEncodeCases[] = {
    {"pf1bit", PixelFormat::pf1bit},   {"pf4bit", PixelFormat::pf4bit},
    {"pf8bit", PixelFormat::pf8bit},   {"pf15bit", PixelFormat::pf15bit},
    {"pf16bit", PixelFormat::pf16bit}, {"pf24bit", PixelFormat::pf24bit},
    {"pf32bit", PixelFormat::pf32bit}, {"pfDevice", PixelFormat::pfDevice},
};

// No channel wraps in its cast: the largest values are 12 * 19 = 228, 5 * 40 + 12 = 212, 255 and
// 12 * 20 + 5 = 245. Low-colour formats cannot hold these colours exactly, so the tests take their
// expected pixels from the bitmap and not from these formulas.
Bitmap encodeSource(PixelFormat format) {
    Bitmap bitmap(13, 6, format);
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            bitmap.setPixel(x, y,
                            Rgba{static_cast<std::uint8_t>(x * 19),
                                 static_cast<std::uint8_t>(y * 40 + x),
                                 static_cast<std::uint8_t>(255 - x * 7),
                                 static_cast<std::uint8_t>(x * 20 + y)});
    return bitmap;
}

class PngEncode : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(PngEncode, PillowReadsTheSameRgba) {
    if (!hasPillow())
        GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
    const Bitmap bitmap = encodeSource(GetParam().format);
    auto encoded = encodePng(bitmap);
    ASSERT_TRUE(encoded.ok()) << encoded.error().message;
    // Whatever the bitmap's format, the file must be 8 bits a channel with colour type 6, which is
    // RGB with alpha.
    auto header = readPngHeader(*encoded);
    ASSERT_TRUE(header.ok());
    EXPECT_EQ(header->bitDepth, 8);
    EXPECT_EQ(header->colourType, 6);
    TempDir dir;
    writeFile(dir.path("ours.png"), *encoded);
    const auto pillow = readWithPillow(dir.path("ours.png"));
    ASSERT_TRUE(pillow.has_value());
    EXPECT_EQ(pillow->mode, "RGBA");
    ASSERT_EQ(pillow->width, bitmap.width());
    ASSERT_EQ(pillow->height, bitmap.height());
    const bool keepsAlpha = GetParam().format == PixelFormat::pf32bit;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            Rgba want = bitmap.pixel(x, y);
            want.alpha = keepsAlpha ? want.alpha : 255;
            ASSERT_EQ(pillow->at(x, y), want) << x << "," << y;
        }
}

// Needs no outside tool, so it still runs where the Pillow test is skipped. It cannot notice a
// mistake that encoder and decoder share; the Pillow test is there for that.
TEST_P(PngEncode, DecodesBackToTheSamePixels) {
    const Bitmap bitmap = encodeSource(GetParam().format);
    auto encoded = encodePng(bitmap);
    ASSERT_TRUE(encoded.ok());
    auto decoded = decodePng(*encoded);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    const bool keepsAlpha = GetParam().format == PixelFormat::pf32bit;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            Rgba want = bitmap.pixel(x, y);
            want.alpha = keepsAlpha ? want.alpha : 255;
            ASSERT_EQ(decoded->pixel(x, y), want) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Table, PngEncode, ::testing::ValuesIn(kEncodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PngEncode, EmptyBitmapIsAnError) {
    auto encoded = encodePng(Bitmap());
    ASSERT_FALSE(encoded.ok());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the prefix.
    EXPECT_EQ(encoded.error().message.rfind("PNG: ", 0), 0u);
}

} // namespace
