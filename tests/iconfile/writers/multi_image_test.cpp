/*
 * Checks how icon files are joined into one file with a common directory, starting from the
 * 16-byte entry built for a lone image block. The partFile helper makes the inputs: it takes a
 * single-image file, keeps only the block and puts a fresh header and entry in front. The tests
 * then check the entry's bytes, the layout of the joined file in memory and on disk, and what
 * happens to an existing target when an input is bad. Offsets are worked out from a 6-byte header
 * and 16 bytes per directory entry, so a block in a one-image file starts at 22. Where icotool or
 * Pillow is installed, it also reads the result.
 */
#include "iconfile/ico_format.h"
#include "iconfile/ico_reader.h"
#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/codecs/png/png_codec.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace writer_test;

// An icon part file as the part-file writer makes it: the block of a
// single-image file behind a part-file entry.
std::vector<std::uint8_t> partFile(int width, int height, PixelFormat format) {
    // The block span points into single, which therefore has to live until the bytes have been
    // appended to out. Depth 0 keeps the bitmap's own depth, as the bit counts expected by the
    // tests below show.
    auto single = iconfile::singleImageIcoBytes(
        createIconIndirect(pattern(width, height, format), editorMask(width, height)), 0);
    EXPECT_TRUE(single.ok());
    const std::span<const std::uint8_t> block = std::span(*single).subspan(22);
    auto entry = iconfile::makePartFileEntry(block);
    EXPECT_TRUE(entry.ok());
    ByteWriter out;
    iconfile::IcoHeader{0, 1, 1}.writeTo(out);
    entry->writeTo(out);
    out.append(block);
    return std::move(out).take();
}

// The expected bytes are width, height, colour count, reserved, then planes and bit count as
// little-endian 16-bit values. A size of 256 does not fit in a byte and becomes 0. The colour
// count is 2 to the power of the bits below 8 bits, so 4 bits give 16, and 0 from 8 bits up.
TEST(PartFileEntry, BytesZeroToSevenFromTheBlockHeader) {
    struct Case {
        int width, height;
        PixelFormat format;
        std::array<std::uint8_t, 8> bytes;
    };
    const Case cases[] = {
        {16, 16, PixelFormat::pf8bit, {16, 16, 0, 0, 1, 0, 8, 0}},
        {48, 48, PixelFormat::pf4bit, {48, 48, 16, 0, 1, 0, 4, 0}},
        {32, 32, PixelFormat::pf1bit, {32, 32, 2, 0, 1, 0, 1, 0}},
        {256, 256, PixelFormat::pf32bit, {0, 0, 0, 0, 1, 0, 32, 0}},
    };
    for (const Case& c : cases) {
        const auto file = partFile(c.width, c.height, c.format);
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), file.begin() + 6))
            << c.width << " x " << c.height;
        // The entry's last two fields are the block's length and its offset. With one entry the
        // block begins directly behind it, at 6 + 16 = 22.
        EXPECT_EQ(u32At(file, 14), file.size() - 22);
        EXPECT_EQ(u32At(file, 18), 22u);
    }
}

TEST(PartFileEntry, PngBlockTakesItsHeader) {
    auto png = encodePng(Bitmap(300, 20, PixelFormat::pf32bit));
    ASSERT_TRUE(png.ok());
    auto entry = iconfile::makePartFileEntry(*png);
    ASSERT_TRUE(entry.ok()) << entry.error().message;
    // Only the low byte of the width is kept, so 300 becomes 44.
    EXPECT_EQ(entry->width, 300 & 0xFF);
    EXPECT_EQ(entry->height, 20); // a PNG's height is not doubled
    EXPECT_EQ(entry->bitCount, 32);
    EXPECT_EQ(entry->planes, 1);
    EXPECT_EQ(entry->bytesInRes, png->size());
    // Ten zero bytes hold neither a PNG signature nor a full 40-byte bitmap header, so no entry
    // can be made from them.
    EXPECT_FALSE(iconfile::makePartFileEntry(std::vector<std::uint8_t>(10, 0)).ok());
}

TEST(MultiImage, ThreePartsFollowTheHeaderAndDirectory) {
    const std::vector<std::vector<std::uint8_t>> parts = {partFile(16, 16, PixelFormat::pf8bit),
                                                          partFile(32, 32, PixelFormat::pf32bit),
                                                          partFile(48, 48, PixelFormat::pf4bit)};
    TempDir folder;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        names.push_back(folder.path("ic" + std::to_string(i) + "_0.ico").string());
        test_support::writeFile(names.back(), parts[i]);
    }
    const auto target = folder.path("all.ico").string();
    ASSERT_TRUE(iconfile::writeMultiImageIco(names, target).ok());
    const auto file = test_support::readFile(target);

    EXPECT_EQ(u16At(file, 0), 0);
    EXPECT_EQ(u16At(file, 2), 1);
    EXPECT_EQ(u16At(file, 4), 3);
    // The first block comes after the header and three entries: 6 + 3 * 16 = 54. The blocks hold
    // 1384, 4264 and 1640 bytes, so the later ones start at 1438 and 5702 and the file ends at
    // 7342.
    std::uint32_t expectedOffset = 54;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        const std::size_t entry = 6 + 16 * k;
        // Every field but the offset as in the part file.
        EXPECT_TRUE(std::equal(parts[k].begin() + 6, parts[k].begin() + 18, file.begin() + entry))
            << k;
        EXPECT_EQ(u32At(file, entry + 12), expectedOffset) << k;
        // Blocks are copied unchanged and in input order, with no gap between them; the size check
        // after the loop also rules out trailing bytes.
        EXPECT_TRUE(
            std::equal(parts[k].begin() + 22, parts[k].end(), file.begin() + expectedOffset))
            << k;
        expectedOffset += static_cast<std::uint32_t>(parts[k].size() - 22);
    }
    EXPECT_EQ(file.size(), expectedOffset);

    auto images = iconfile::readIcoImages(file);
    ASSERT_TRUE(images.ok());
    EXPECT_EQ((*images)[2].info, (iconfile::IcoImageInfo{48, 48, 4, false}));

    if (test_support::hasProgram("icotool")) {
        const auto listing = folder.path("list.txt");
        ASSERT_TRUE(test_support::run("icotool -l " + test_support::shellQuoted(target) + " > " +
                                      test_support::shellQuoted(listing)));
        const auto text = test_support::readFile(listing);
        const std::string listed(text.begin(), text.end());
        EXPECT_NE(listed.find("--index=1 --width=16 --height=16 --bit-depth=8"), std::string::npos)
            << listed;
        EXPECT_NE(listed.find("--index=2 --width=32 --height=32 --bit-depth=32"),
                  std::string::npos);
        EXPECT_NE(listed.find("--index=3 --width=48 --height=48 --bit-depth=4"), std::string::npos);
    }
    if (test_support::hasPillow()) {
        auto seen = test_support::readWithPillow(target); // Pillow shows the largest image
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->width, 48);
    }
}

// The good source comes first, so the error has to pick out the failing one and not merely the
// first. The second half covers the file version, where both a damaged and an absent input must
// fail before the existing target is touched.
TEST(MultiImage, ABadInputIsNamedAndNothingIsWritten) {
    auto broken = partFile(16, 16, PixelFormat::pf8bit);
    broken.resize(broken.size() - 1); // the block now runs past the end
    const auto good = partFile(16, 16, PixelFormat::pf8bit);
    const iconfile::IcoSource sources[] = {{"good.ico", good}, {"broken.ico", broken}};
    auto built = iconfile::buildMultiImageIco(sources);
    ASSERT_FALSE(built.ok());
    EXPECT_NE(built.error().message.find("broken.ico"), std::string::npos);

    TempDir folder;
    const auto target = folder.path("target.ico").string();
    test_support::writeFile(target, good);
    test_support::writeFile(folder.path("broken.ico"), broken);
    EXPECT_FALSE(iconfile::writeMultiImageIco({folder.path("broken.ico").string()}, target).ok());
    EXPECT_FALSE(iconfile::writeMultiImageIco({folder.path("absent.ico").string()}, target).ok());
    EXPECT_EQ(test_support::readFile(target), good); // the old target survives
}

// The directory must be sized by images, not by sources. Two sources with three images need 3 * 16
// = 48 bytes of entries, so the first block starts at 54. Counting the sources would put it at 38,
// and the third entry would lie over it.
TEST(MultiImage, AFileWithTwoImagesDoesNotOverrunTheDirectory) {
    const auto one = partFile(16, 16, PixelFormat::pf8bit);
    const iconfile::IcoSource pair[] = {{"a", one}, {"b", one}};
    auto two = iconfile::buildMultiImageIco(pair);
    ASSERT_TRUE(two.ok());
    const iconfile::IcoSource sources[] = {{"two", *two}, {"one", one}};
    auto three = iconfile::buildMultiImageIco(sources);
    ASSERT_TRUE(three.ok());
    auto images = iconfile::readIcoImages(*three);
    ASSERT_TRUE(images.ok());
    ASSERT_EQ(images->size(), 3u);
    EXPECT_EQ((*images)[0].entry.imageOffset, 6u + 48);
    // All three images came from the same part, so a block read from a wrong offset would differ
    // from it.
    for (const auto& image : *images)
        EXPECT_TRUE(std::equal(image.block.begin(), image.block.end(), one.begin() + 22));
}

} // namespace
