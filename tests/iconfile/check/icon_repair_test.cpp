// The repair: entries from their blocks, no stray bytes, largest first,
// every block as it was; and what it refuses.

#include "iconfile/check/icon_check.h"
#include "iconfile/check/icon_repair.h"
#include "iconfile/ico_reader.h"
#include "tests/iconfile/check/icon_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace checktest {
namespace {

using iconfile::check::Finding;
using iconfile::check::FindingCode;
using iconfile::check::Severity;
using enum FindingCode;

// A span has no ordering, so blocks are copied into vectors before they go into a multiset.
Bytes blockBytes(std::span<const std::uint8_t> block) {
    return Bytes(block.begin(), block.end());
}

// Bends several things at once, repairs the file, then checks it twice: through the checker's
// findings, and by comparing the images read before and after.
TEST(IconRepair, RewritesEntriesDropsStrayBytesAndPutsTheLargestFirst) {
    auto images = healthyImages();
    // The order is now 48, 32, 24, 16 and the 256-pixel PNG, and the indexes below refer to that
    // order.
    std::rotate(images.begin(), images.begin() + 1, images.end()); // the PNG last
    images[0].width = 20;                                            // 48 said 20
    images[1].colourCount = 32;                                      // 32: old layout
    images[1].planes = 0;
    images[1].bitCount = 0;
    images[2].bitCount = 4;
    images[3].reserved = 3;
    images[4].height = 64;
    Bytes file = icoFile(images, Layout{.gapBeforeBlocks = 10, .trailing = 7});
    file[0] = 1; // reserved
    // Image 3 (16 pixels) shares image 1's block too (both 32 pixels then).
    std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(entryAt(1) + 8), 8,
                file.begin() + static_cast<std::ptrdiff_t>(entryAt(3) + 8));

    const auto repaired = iconfile::check::repairIconFile(file);
    ASSERT_TRUE(repaired) << iconfile::check::infoOf(repaired.error().finding.code).name;
    const auto after = iconfile::check::checkIconFile(*repaired);
    ASSERT_TRUE(after);
    // These three may remain because the repair keeps the pictures it is given: two entries share
    // the 32-pixel block, and no entry names the 16-pixel one any more, so that size is gone.
    for (const Finding& f : *after)
        EXPECT_TRUE(f.code == DuplicateImage || f.code == MissingShellSizes ||
                    f.code == MissingFaviconSizes)
            << iconfile::check::infoOf(f.code).name;

    // The same blocks, each once per entry, byte for byte, largest first.
    const auto before = iconfile::readIcoImages(file);
    const auto now = iconfile::readIcoImages(*repaired);
    ASSERT_TRUE(before);
    ASSERT_TRUE(now);
    // Multisets ignore the new order but still count copies. With plain sets, losing one of the
    // two equal 32-pixel blocks would go unnoticed.
    std::multiset<Bytes> blocksBefore;
    std::multiset<Bytes> blocksNow;
    for (const auto& image : *before)
        blocksBefore.insert(blockBytes(image.block));
    for (const auto& image : *now)
        blocksNow.insert(blockBytes(image.block));
    EXPECT_EQ(blocksNow, blocksBefore);
    std::vector<int> widths;
    for (const auto& image : *now) {
        // The width comes from info, not from the entry, whose single byte cannot hold 256.
        widths.push_back(image.info.width);
        EXPECT_EQ(image.entry.planes, 1);
        EXPECT_EQ(image.entry.bitCount, 32);
        EXPECT_EQ(image.entry.colourCount, 0);
        EXPECT_EQ(image.entry.reserved, 0);
    }
    // 32 stands twice for the shared block, and 16 is missing because its block lost its entry.
    EXPECT_EQ(widths, (std::vector<int>{256, 48, 32, 32, 24}));
    // Header, five entries and the blocks, with nothing between or behind them. The shared block
    // counts twice in the total, so the repaired file has to store it once for each entry.
    EXPECT_EQ(repaired->size(), 6 + 16 * 5 + [&] {
        std::size_t total = 0;
        for (const auto& image : *now)
            total += image.block.size();
        return total;
    }());
}

// For a cursor, planes and bit count are the hot spot, so setting them to 1 and 32 as for an icon
// would destroy it. The larger image is put second and with a wrong width, to show that sorting
// and mending leave each hot spot with its own image: (10, 11) moves to the front with width 32,
// and (3, 4) follows.
TEST(IconRepair, KeepsACursorsTypeAndHotSpots) {
    auto small = makeImage({.size = 16});
    small.planes = 3;
    small.bitCount = 4;
    auto large = makeImage({.size = 32});
    large.planes = 10;
    large.bitCount = 11;
    large.width = 16;
    const auto repaired = iconfile::check::repairIconFile(icoFile({small, large}, Layout{.type = 2}));
    ASSERT_TRUE(repaired);
    const auto directory = iconfile::readIcoDirectory(*repaired);
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->header.type, 2);
    // Stops the test on a wrong count, since both entries are indexed below.
    ASSERT_EQ(directory->entries.size(), 2u);
    EXPECT_EQ(directory->entries[0].width, 32);
    EXPECT_EQ(directory->entries[0].planes, 10);
    EXPECT_EQ(directory->entries[0].bitCount, 11);
    EXPECT_EQ(directory->entries[1].planes, 3);
    EXPECT_EQ(directory->entries[1].bitCount, 4);
}

struct RefusalCase {
    const char* name;
    std::function<Bytes()> file;
    FindingCode code;
};

// Files that should give an error and no bytes. Several of them have their defect in the block
// itself, which rewriting the entries cannot cure.
const RefusalCase kRefusals[] = {
    {.name = "BlockOutsideFile",
     .file = [] {
         // The size of entry 1 becomes 16 MiB, far more than the file holds, so the end of its
         // block is unknown.
         Bytes b = icoFile(healthyImages());
         putLe32(b, entryAt(1) + 8, 1u << 24);
         return b;
     },
     .code = BlockOutsideFile},
    {.name = "CountPastEnd",
     .file = [] {
         Bytes b = icoFile(healthyImages());
         putLe16(b, 4, 900);
         return b;
     },
     .code = CountPastEnd},
    {.name = "Undecodable",
     .file = [] {
         // Byte 14 is the low byte of the header's bit count, behind the header size, width,
         // height and planes. The entry still says 32.
         auto images = healthyImages();
         images[2].block[14] = 2; // two bits a pixel
         return icoFile(images);
     },
     .code = Undecodable},
    {.name = "AlphaAllZero",
     .file = [] { return icoFile({makeImage({.size = 32, .alpha = 0})}); },
     .code = AlphaAllZero},
    {.name = "BitFields16",
     .file = [] { return icoFile({makeImage({.size = 32, .bits = 16, .bitFields = true})}); },
     .code = BitFields16},
};

class IconRepairRefusal : public testing::TestWithParam<RefusalCase> {};

// Compares just the code of the finding that stopped the repair, not its image or numbers.
TEST_P(IconRepairRefusal, NamesTheFindingItCannotMend) {
    const auto repaired = iconfile::check::repairIconFile(GetParam().file());
    // Has to end the test when the repair succeeds, as there would be no error to read below.
    ASSERT_FALSE(repaired);
    EXPECT_EQ(repaired.error().finding.code, GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Table, IconRepairRefusal, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace checktest
