// BMP files written by ImageMagick, in the variants other programs hand us:
// our pixels must match what Pillow reads from the same file, or the source
// picture itself where Pillow does not know the layout.

#include "external_tools.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/base/byte_reader.h"

#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform;
using namespace codec_test;

namespace {

// Nine pixels leave rows uneven at several depths: 27 bytes padded to 28 at 24 bits, and 9 bits
// running into a second byte at 1 bit.
constexpr int kWidth = 9, kHeight = 7;

// Computed from the position alone, so the picture given to ImageMagick and the one compared
// against later can't drift apart. Pixel (1, 1) is red 61, green 40, blue 36, alpha 48.
Rgba sourcePixel(int x, int y) {
    return Rgba{static_cast<std::uint8_t>((x * y * 11 + 50) % 256),
                static_cast<std::uint8_t>((y * 37 + x * 3) % 256),
                static_cast<std::uint8_t>((x * 29 + y * 7) % 256),
                static_cast<std::uint8_t>((x * 31 + y * 17) % 256)};
}

// The source picture as a PAM file (red, green, blue, alpha), which
// ImageMagick reads with its alpha.
std::vector<std::uint8_t> sourcePam(bool withAlpha) {
    // DEPTH must equal the bytes written per pixel below, 3 or 4, as the reader finds pixels by
    // counting: 63 pixels make 189 or 252 bytes, starting right after the ENDHDR line.
    std::string head = "P7\nWIDTH " + std::to_string(kWidth) + "\nHEIGHT " +
                       std::to_string(kHeight) + "\nDEPTH " + (withAlpha ? "4" : "3") +
                       "\nMAXVAL 255\nTUPLTYPE " + (withAlpha ? "RGB_ALPHA" : "RGB") + "\nENDHDR\n";
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = sourcePixel(x, y);
            bytes.insert(bytes.end(), {p.red, p.green, p.blue});
            if (withAlpha)
                bytes.push_back(p.alpha);
        }
    return bytes;
}

struct MagickCase {
    const char* name;
    const char* arguments; // between the source and the output
    const char* format;    // output prefix: BMP2, BMP3, BMP
    bool alphaSource;
    // This and the next two fields are what the written file must contain. They are checked before
    // decoding, so a converter that picks another variant fails the case instead of quietly
    // testing the wrong layout.
    std::uint32_t headerSize;
    int bits;
    std::uint32_t compression;
    bool pillowReads;
    int tolerance;            // against Pillow, or against the source when Pillow cannot read it
    bool oneBitAlpha = false; // alpha is only opaque or clear
};

// Cases that cut down the colours need Pillow as reference, because the file no longer holds the
// source colours. Where the source is the reference, the tolerance has to cover the lost bits: 4
// bits per channel leave steps of 255 / 15 = 17, 5 bits steps of about 8.
const MagickCase kCases[] = {
    {"bmp3_24bit", "-type TrueColor", "BMP3", false, 40, 24, 0, true, 0},
    {"bmp2_core_24bit", "-type TrueColor", "BMP2", false, 12, 24, 0, true, 0},
    {"bmp2_core_4bit", "-colors 12 -type Palette", "BMP2", false, 12, 4, 0, true, 0},
    {"bmp2_core_8bit", "-type Palette", "BMP2", false, 12, 8, 0, true, 0},
    {"bmp3_1bit", "-colors 2 -type Palette -compress None", "BMP3", false, 40, 1, 0, true, 0},
    {"bmp3_4bit", "-colors 12 -type Palette -compress None", "BMP3", false, 40, 4, 0, true, 0},
    {"bmp3_8bit", "-type Palette -compress None", "BMP3", false, 40, 8, 0, true, 0},
    {"bmp3_rle8", "-type Palette -compress RLE", "BMP3", false, 40, 8, 1, true, 0},
    {"bmp3_rle8_few_colours", "-colors 5 -type Palette -compress RLE", "BMP3", false, 40, 8, 1,
     true, 0},
    {"v5_24bit", "-type TrueColor", "BMP", false, 124, 24, 0, true, 0},
    {"v5_32bit_alpha", "", "BMP", true, 124, 32, 3, true, 0},
    {"v5_rgb565", "-define bmp:subtype=RGB565", "BMP", false, 124, 16, 3, true, 2},
    {"v5_rgb555", "-define bmp:subtype=RGB555", "BMP", false, 124, 16, 3, true, 2},
    {"v5_argb1555", "-define bmp:subtype=ARGB1555", "BMP", true, 124, 16, 3, false, 8, true},
    {"v5_argb4444", "-define bmp:subtype=ARGB4444", "BMP", true, 124, 16, 3, false, 17},
};

// GoogleTest finds this through the type's namespace and prints the name in place of the raw
// bytes.
void PrintTo(const MagickCase& c, std::ostream* out) {
    *out << c.name;
}

class MagickBmp : public ::testing::TestWithParam<MagickCase> {};

TEST_P(MagickBmp, DecodesLikeOtherReaders) {
    const MagickCase& c = GetParam();
    if (!hasConvert())
        GTEST_SKIP() << "ImageMagick (/usr/bin/convert) is not installed";
    // Cases measured against the source picture still run without Pillow.
    if (c.pillowReads && !hasPillow())
        GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
    TempDir dir;
    writeFile(dir.path("source.pam"), sourcePam(c.alphaSource));
    const auto target = dir.path("out.bmp");
    // The arguments go in unquoted so that the shell splits them into separate options. The prefix
    // before the colon, not the file extension, selects the BMP version.
    ASSERT_TRUE(run(std::string(kConvert) + " " + shellQuoted(dir.path("source.pam")) + " " +
                    c.arguments + " " + c.format + ":" + target.string()))
        << "convert failed";
    const auto file = readFile(target);

    // The file is the variant the case is about.
    ByteReader reader(file);
    ASSERT_EQ(*reader.u32At(14), c.headerSize);
    // A core header stores width and height in 16 bits each, which moves the bit count from 28 to
    // 24.
    ASSERT_EQ(c.headerSize == 12 ? *reader.u16At(24) : *reader.u16At(28), c.bits);
    // A core header ends at byte 26, so position 30 would already be palette or pixel data.
    if (c.headerSize > 12) {
        ASSERT_EQ(*reader.u32At(30), c.compression);
    }

    auto decoded = decodeBmp(file);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    ASSERT_EQ(decoded->width(), kWidth);
    ASSERT_EQ(decoded->height(), kHeight);

    // Stays empty when Pillow can't read the variant; the loop below then falls back to
    // sourcePixel.
    std::optional<PillowPicture> pillow;
    if (c.pillowReads) {
        pillow = readWithPillow(target);
        ASSERT_TRUE(pillow.has_value()) << "Pillow could not read ImageMagick's file";
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba ours = decoded->pixel(x, y);
            Rgba theirs = pillow ? pillow->at(x, y) : sourcePixel(x, y);
            // Alpha counts only if our picture has the 32-bit format with alpha and the reference
            // carries alpha too; otherwise there is nothing to hold it against.
            const bool compareAlpha = decoded->pixelFormat() == PixelFormat::pf32bit &&
                                      (pillow ? pillow->hasAlpha() : c.alphaSource);
            // Both bytes are widened to int before the subtraction, so 3 - 5 is -2 and not 254.
            auto close = [&](std::uint8_t a, std::uint8_t b) {
                return std::abs(a - b) <= c.tolerance;
            };
            ASSERT_TRUE(close(ours.red, theirs.red) && close(ours.green, theirs.green) &&
                        close(ours.blue, theirs.blue))
                << "pixel " << x << "," << y;
            if (compareAlpha) {
                // ImageMagick's own threshold decides a one-bit alpha.
                ASSERT_TRUE(c.oneBitAlpha ? (ours.alpha == 0 || ours.alpha == 255)
                                          : close(ours.alpha, theirs.alpha))
                    << "alpha of pixel " << x << "," << y;
            }
        }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, MagickBmp, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
