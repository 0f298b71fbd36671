/*
 * Checks how the ICO reader treats directories that do not match the file, and where it takes an
 * image's size and depth from. The icoWith helper builds the header and entries by hand, so a test
 * can state counts, sizes and offsets that a proper writer would not produce. Two tests then
 * append a real block behind the directory, one with a bitmap header and one in PNG form.
 */
#include "iconfile/ico_reader.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/codecs/png/png_codec.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// The count is written as given, whatever the number of entries, and the first eight bytes of each
// entry stay zero. The file is padded with zeros up to total; a smaller total cuts nothing off.
std::vector<std::uint8_t>
icoWith(std::uint16_t count, std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> entries,
        std::size_t total) {
    ByteWriter out;
    out.u16(0);
    out.u16(1);
    out.u16(count);
    for (auto [size, offset] : entries) {
        out.zeros(8);
        out.u32(size);
        out.u32(offset);
    }
    if (total > out.size())
        out.zeros(total - out.size());
    return std::move(out).take();
}

TEST(IcoReader, LyingCountGivesOnlyTheEntriesThatFit) {
    // Behind the 6-byte header 24 bytes remain, enough for one 16-byte entry. The directory reader
    // reports this as truncated and keeps the stated count, while the image reader refuses the
    // whole file.
    const auto file = icoWith(2000, {{8, 22}}, 30); // room for one entry
    auto directory = iconfile::readIcoDirectory(file);
    ASSERT_TRUE(directory.ok());
    EXPECT_EQ(directory->header.count, 2000);
    EXPECT_EQ(directory->entries.size(), 1u);
    EXPECT_TRUE(directory->truncated);
    EXPECT_FALSE(iconfile::readIcoImages(file).ok());
    EXPECT_FALSE(iconfile::readIcoDirectory(std::vector<std::uint8_t>{0, 0, 1}).ok());
}

TEST(IcoReader, BlocksOutsideTheFileAreRefused) {
    struct Case {
        std::uint32_t size, offset;
    };
    // The file is 62 bytes long. The first block ends at 63, one byte too far, and the last starts
    // right at the end. The middle two wrap in 32-bit arithmetic, to ends of 21 and 0, so a check
    // on a 32-bit sum would let them through.
    for (const Case c : {Case{41, 22}, Case{0xFFFFFFFFu, 22}, Case{16, 0xFFFFFFF0u}, Case{1, 62}}) {
        const auto file = icoWith(1, {{c.size, c.offset}}, 62);
        auto images = iconfile::readIcoImages(file);
        ASSERT_FALSE(images.ok()) << c.size << " at " << c.offset;
        EXPECT_NE(images.error().message.find("outside the file"), std::string::npos);
    }
}

TEST(IcoReader, InfoFromTheBlockNotTheEntry) {
    // Reserved and type are not checked; height is halved toward zero.
    ByteWriter block;
    block.u32(40);
    block.i32(256);
    block.i32(513);
    block.u16(1);
    block.u16(24);
    block.zeros(24);
    // A total of 22 adds no padding, so the appended block lands exactly at the offset its entry
    // names.
    auto file = icoWith(1, {{40, 22}}, 22);
    file[0] = 7;
    file[2] = 9;
    file[6] = 1; // the entry's width byte is ignored
    file.insert(file.end(), block.bytes().begin(), block.bytes().end());
    auto images = iconfile::readIcoImages(file);
    ASSERT_TRUE(images.ok()) << images.error().message;
    EXPECT_EQ((*images)[0].info, (iconfile::IcoImageInfo{256, 256, 24, false}));
}

TEST(IcoReader, PngFormBlocksTakeThePngHeader) {
    auto png = encodePng(Bitmap(64, 32, PixelFormat::pf32bit));
    ASSERT_TRUE(png.ok());
    auto file = icoWith(1, {{static_cast<std::uint32_t>(png->size()), 22}}, 22);
    file.insert(file.end(), png->begin(), png->end());
    auto images = iconfile::readIcoImages(file);
    ASSERT_TRUE(images.ok()) << images.error().message;
    // The height stays 32, since only a bitmap header's height covers both colour and mask rows.
    EXPECT_EQ((*images)[0].info, (iconfile::IcoImageInfo{64, 32, 32, true}));
}

} // namespace
