// Every picture reader refuses a picture beyond the caps before it
// allocates for it, and the bytes, not the name, say what a file is.
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/pictures/picture_limits.h"
#include "platform/core/pictures/picture_registry.h"
#include "tests/support/picture_writers.h"

#include <gtest/gtest.h>

namespace {

using platform::PictureFormat;
using test_support::Bytes;

TEST(PictureLimits, PixelAndByteCaps) {
    struct Case {
        std::uint64_t width, height;
        int bits;
        bool fits;
    };
    const Case cases[] = {
        {9459, 9459, 8, true},     // 89.47 million pixels, 89 MB
        {9460, 9460, 8, false},    // just over the pixel cap
        {5792, 5792, 32, true},    // 134.2 million bytes: just under 128 MiB
        {5793, 5793, 32, false},   // just over
        {6000, 6000, 24, true},    // 108 MB at 3 bytes a pixel
        {1, 0x7FFFFFFF, 1, false}, // a side near 2^31
        {0xFFFFFFFF, 0xFFFFFFFF, 32, false},
        {0, 5, 32, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::fitsPictureLimits(c.width, c.height, c.bits), c.fits)
            << c.width << " x " << c.height << " at " << c.bits;
}


// The frame header of a small real JPEG (Pillow's baseline seed) made to
// claim width x height, and the file padded past the pixels-per-byte check.
Bytes lyingJpeg(std::uint16_t width, std::uint16_t height, std::size_t padTo) {
    // A minimal baseline JPEG: 8 x 8 grey, written out here byte for byte
    // would be long; a greyscale SOF in front of nothing is enough for the
    // size checks, which run before any scan is read.
    Bytes file{0xFF, 0xD8};
    // DQT
    file.insert(file.end(), {0xFF, 0xDB, 0x00, 0x43, 0x00});
    file.insert(file.end(), 64, 1);
    // SOF0, one component
    file.insert(file.end(),
                {0xFF, 0xC0, 0x00, 0x0B, 0x08, static_cast<std::uint8_t>(height >> 8),
                 static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(width >> 8),
                 static_cast<std::uint8_t>(width), 0x01, 0x01, 0x11, 0x00});
    // DHT (DC 0): one code
    file.insert(file.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 1});
    file.insert(file.end(), 15, 0);
    file.push_back(0);
    // DHT (AC 0): one code
    file.insert(file.end(), {0xFF, 0xC4, 0x00, 0x14, 0x10, 1});
    file.insert(file.end(), 15, 0);
    file.push_back(0);
    // SOS
    file.insert(file.end(), {0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    if (file.size() < padTo)
        file.resize(padTo, 0);
    file.insert(file.end(), {0xFF, 0xD9});
    return file;
}

// A 24-bit BMP header claiming width x height, its rows all there.
Bytes bigBmp(int width, int height) {
    platform::Bitmap small(1, 1, platform::PixelFormat::pf24bit);
    Bytes file = platform::encodeBmp(small);
    const auto put32 = [&file](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    file.resize(54 + platform::rowStride(width, 24) * static_cast<std::size_t>(height), 0);
    return file;
}

TEST(PictureLimits, DecompressionBombsAreRefusedBeforeDecoding) {
    // 1-bit rows 6000 wide: 36 million pixels would be 144 MB at the 32 bits
    // the reader gives, from a file of a few kilobytes.
    const Bytes png = test_support::blackPng(6000, 6000);
    EXPECT_LT(png.size(), 40000u);
    auto decodedPng = platform::decodePng(png);
    ASSERT_FALSE(decodedPng.ok());
    EXPECT_NE(decodedPng.error().message.find("too large (6000 x 6000)"), std::string::npos)
        << decodedPng.error().message;
    // Within the caps the same kind of file still decodes.
    EXPECT_TRUE(platform::decodePng(test_support::blackPng(2000, 2000)).ok());

    // 8000 x 8000 colour (192 MB) claimed by a file of 1 MB.
    auto jpeg = platform::decodeJpeg(lyingJpeg(8000, 8000, 1 << 20));
    ASSERT_FALSE(jpeg.ok());
    EXPECT_NE(jpeg.error().message.find("too large (8000 x 8000)"), std::string::npos)
        << jpeg.error().message;
    auto size = platform::readJpegSize(lyingJpeg(8000, 8000, 0));
    ASSERT_TRUE(size.ok()) << size.error().message;
    EXPECT_EQ(*size, (platform::PictureSize{8000, 8000}));

    // A BMP whose rows are all there is still capped: 6000 x 6000 x 24 is
    // fine, 7000 x 7000 (147 MB) is not.
    auto bmp = platform::decodeBmp(bigBmp(7000, 7000));
    ASSERT_FALSE(bmp.ok());
    EXPECT_NE(bmp.error().message.find("too large"), std::string::npos) << bmp.error().message;
}

TEST(PictureLimits, GifFramesTogetherStayWithinThePixelCap) {
    // Frames of 4096 x 4096 of one colour compress to a few kilobytes each;
    // together they stop at the cap, the frames before it kept.
    std::vector<test_support::GifFrameSpec> frames(6);
    for (auto& frame : frames) {
        frame.width = 4096;
        frame.height = 4096;
        frame.indices.assign(4096u * 4096u, 0);
    }
    const Bytes file = test_support::gifFile(4096, 4096, {0, 0xFFFFFF}, frames);
    auto decoded = platform::decodeGifFrames(file);
    ASSERT_TRUE(decoded.ok()) << decoded.error().message;
    std::uint64_t pixels = 0;
    for (const auto& frame : *decoded)
        pixels += static_cast<std::uint64_t>(frame.bitmap.width()) * frame.bitmap.height();
    EXPECT_LE(pixels, platform::kMaxPicturePixels);
    EXPECT_EQ(decoded->size(), 5u);
}

TEST(PictureLimits, GifIndexHoldsEveryLargeFrameWithoutItsPixels) {
    // One frame of 4096 x 4096 written once, its bytes repeated 40 times:
    // the index holds all 40 (their pixels are not held, so they do not
    // share the pixel cap) and decodes any rows of the last one.
    test_support::GifFrameSpec frame;
    frame.width = frame.height = 4096;
    frame.indices.assign(4096u * 4096u, 1);
    const Bytes one = test_support::gifFile(4096, 4096, {0, 0xFF8000}, {frame});
    constexpr std::size_t kHeader = 13 + 2 * 3; // screen descriptor, two colours
    ASSERT_EQ(one.back(), 0x3B);
    Bytes file(one.begin(), one.begin() + kHeader);
    for (int i = 0; i < 40; ++i)
        file.insert(file.end(), one.begin() + kHeader, one.end() - 1);
    file.push_back(0x3B);

    auto index = platform::indexGifFrames(file);
    ASSERT_TRUE(index.ok()) << index.error().message;
    ASSERT_EQ(index->frames.size(), 40u);
    const platform::Bitmap rows = platform::gifFrameRows(file, index->frames.back(), 4094, 5);
    ASSERT_EQ(rows.width(), 4096);
    ASSERT_EQ(rows.height(), 2);
    EXPECT_EQ(rows.colour(4095, 1), 0xFF8000u);
    EXPECT_EQ(rows.pixelFormat(), platform::PixelFormat::pf24bit);
}

TEST(PictureFormat, BytesSayWhatAFileIs) {
    platform::Bitmap one(1, 1, platform::PixelFormat::pf24bit);
    const struct {
        const char* name;
        Bytes bytes;
        PictureFormat format;
    } cases[] = {
        {"png", *platform::encodePng(one), PictureFormat::png},
        {"bmp", platform::encodeBmp(one), PictureFormat::bmp},
        {"jpeg", lyingJpeg(8, 8, 0), PictureFormat::jpeg},
        {"gif", test_support::plainGif(1, 1, {0}), PictureFormat::gif},
        {"ico", Bytes{0, 0, 1, 0, 1, 0, 16, 16}, PictureFormat::unknown},
        {"bm_without_header", Bytes{'B', 'M', 0, 0}, PictureFormat::unknown},
        {"gif_version_unknown", Bytes{'G', 'I', 'F', '9', '9', 'a'}, PictureFormat::unknown},
        {"empty", Bytes{}, PictureFormat::unknown},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, PictureFormat::unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::PictureRegistry(platform::codecPictureRows()).recognise(c.bytes),
                  c.format)
            << c.name;
}

} // namespace
