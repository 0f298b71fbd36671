/*
 * Tests PeImage on files made by buildPe: first intact ones in both bitnesses, then the same kind
 * of file with one part corrupted, then files cut short. The layout returned with the bytes serves
 * both as the expected answer for lookups and as the map for the corruptions. In the damaged files
 * a lookup may fail or succeed, but a range it returns has to end inside the file.
 */
#include "platform/core/executables/pe_reader.h"
#include "tests/platform/pe/pe_builder.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using platform::PeImage;
using testpe::Bytes;
using testpe::put16;
using testpe::put32;

// The icons differ in size and depth, so a mixed-up lookup returns the wrong length. Icon 7 is
// placed away, which adds a third section, and the gap between 2 and 7 leaves numbers free for
// lookups that must fail.
testpe::PeOptions threeIcons(bool is64) {
    testpe::PeOptions options;
    options.is64 = is64;
    options.icons = {{1, testpe::bmpIconBlock(16, 16, 4, 1)},
                     {2, testpe::bmpIconBlock(32, 32, 32, 2)},
                     {7, testpe::bmpIconBlock(48, 48, 8, 3), true}};
    return options;
}

// The parameter is true for a 64-bit file.
class PeReaderBitness : public testing::TestWithParam<bool> {};

TEST_P(PeReaderBitness, FindsEveryIconThroughItsSection) {
    const auto built = testpe::buildPe(threeIcons(GetParam()));
    const auto image = PeImage::parse(built.bytes);
    ASSERT_TRUE(image) << image.error().message;
    EXPECT_EQ(image->is64Bit(), GetParam());
    ASSERT_EQ(image->sections().size(), 3u);
    EXPECT_EQ(image->sections()[1].name, ".rsrc");

    const auto numbers = image->resourceNumbers(platform::RT_ICON);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(*numbers, (std::vector<std::uint32_t>{1, 2, 7}));

    // Building the options again gives the same blocks, as their patterns are fixed, so they can
    // be compared with the file's bytes.
    const auto options = threeIcons(GetParam());
    for (std::size_t i = 0; i < options.icons.size(); ++i) {
        const auto found = image->findResource(platform::RT_ICON, options.icons[i].number);
        ASSERT_TRUE(found) << i << ": " << found.error().message;
        // For icon 7 this holds only if the address is resolved through the section table, since
        // its data is outside ".rsrc".
        EXPECT_EQ(found->fileOffset, built.layout.dataOffsets[i]);
        EXPECT_EQ(found->size, options.icons[i].data.size());
        EXPECT_TRUE(std::equal(options.icons[i].data.begin(), options.icons[i].data.end(),
                               built.bytes.begin() + found->fileOffset));
    }
    EXPECT_FALSE(image->findResource(platform::RT_ICON, 3));
    EXPECT_FALSE(image->findResource(platform::RT_GROUP_ICON, 1));
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, PeReaderBitness, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pe64" : "Pe32"; });

TEST(PeReader, FileWithoutResourcesLoadsButFindsNothing) {
    testpe::PeOptions options;
    options.withResourceSection = false;
    const auto built = testpe::buildPe(options);
    const auto image = PeImage::parse(built.bytes);
    ASSERT_TRUE(image);
    // Looking up one icon is an error here, while listing the numbers succeeds with an empty list.
    EXPECT_FALSE(image->findResource(platform::RT_ICON, 1));
    ASSERT_TRUE(image->resourceNumbers(platform::RT_ICON));
    EXPECT_TRUE(image->resourceNumbers(platform::RT_ICON)->empty());
}

TEST(PeReader, AddressesMapOnlyInsideTheRawDataOfASection) {
    const auto built = testpe::buildPe(threeIcons(false));
    const auto image = PeImage::parse(built.bytes);
    ASSERT_TRUE(image);
    const auto& rsrc = image->sections()[1];
    struct Case {
        const char* what;
        std::uint32_t rva;
        std::uint32_t length;
        bool maps;
    };
    // The last two rows would wrap in 32-bit sums: 0xFFFFFFF0 + 0x20 becomes 0x10, and 0x3000 +
    // 0xFFFFFFFF becomes 0x2FFF. The range check has to refuse them all the same. One byte past
    // the raw data also fails, because the next section starts only at 0x00100000.
    const Case cases[] = {
        {"first byte", rsrc.virtualAddress, 1, true},
        {"whole raw data", rsrc.virtualAddress, rsrc.rawSize, true},
        {"one past the raw data", rsrc.virtualAddress, rsrc.rawSize + 1, false},
        {"last byte", rsrc.virtualAddress + rsrc.rawSize - 1, 1, true},
        {"after the raw data", rsrc.virtualAddress + rsrc.rawSize, 1, false},
        {"below every section", 0x10, 4, false},
        {"length near 2^32", rsrc.virtualAddress, 0xFFFFFFFFu, false},
        {"address near 2^32", 0xFFFFFFF0u, 0x20, false},
    };
    for (const Case& c : cases) {
        const auto position = image->fileOffsetOfRva(c.rva, c.length);
        EXPECT_EQ(position.ok(), c.maps) << c.what;
        if (position) {
            EXPECT_EQ(*position, rsrc.rawPointer + (c.rva - rsrc.virtualAddress)) << c.what;
        }
    }
}

// Every hostile file either fails to parse or parses into an image whose
// lookups fail cleanly or stay inside the file; the sanitizer build checks
// that nothing is read outside the bytes.
struct HostileCase {
    const char* name;
    // Changes the bytes in place and may shorten them; the layout still describes the file as it
    // was built.
    std::function<void(Bytes&, const testpe::PeLayout&)> corrupt;
    bool parses;
    // Looked at only when parses is true.
    bool findsIcon1;
};

class PeReaderHostile : public testing::TestWithParam<HostileCase> {};

// Compares the parse result with the table, and then the lookup of icon 1. The list of numbers is
// requested just to run that code on the damaged directories; its result is not compared.
TEST_P(PeReaderHostile, FailsCleanly) {
    auto built = testpe::buildPe(threeIcons(false));
    GetParam().corrupt(built.bytes, built.layout);
    const auto image = PeImage::parse(built.bytes);
    ASSERT_EQ(image.ok(), GetParam().parses);
    if (!image)
        return;
    const auto found = image->findResource(platform::RT_ICON, 1);
    EXPECT_EQ(found.ok(), GetParam().findsIcon1);
    if (found) {
        EXPECT_LE(found->fileOffset + found->size, built.bytes.size());
    }
    (void)image->resourceNumbers(platform::RT_ICON);
}

// In the rows below, sectionTable + 40 is the header of ".rsrc", with the address at +12, the raw
// size at +16 and the raw pointer at +20. A directory's +20 is the link of its first entry, behind
// the 16-byte header and the entry's number. A raw size beyond the file is tolerated as long as
// the icon itself is inside, so that row still finds icon 1.
const HostileCase kHostile[] = {
    {"NoMz", [](Bytes& b, auto&) { b[0] = 'X'; }, false, false},
    {"PeOffsetPastEnd", [](Bytes& b, auto&) { put32(b, 60, static_cast<std::uint32_t>(b.size())); },
     false, false},
    {"PeOffsetNear4G", [](Bytes& b, auto&) { put32(b, 60, 0xFFFFFFFEu); }, false, false},
    {"NoSignature", [](Bytes& b, const auto& l) { b[l.peOffset] = 'X'; }, false, false},
    {"UnknownOptionalHeader", [](Bytes& b, const auto& l) { put16(b, l.peOffset + 24, 0x107); },
     false, false},
    {"OptionalHeaderPastEnd", [](Bytes& b, const auto& l) { put16(b, l.peOffset + 20, 0xFFFF); },
     false, false},
    {"SectionCount65535", [](Bytes& b, const auto& l) { put16(b, l.peOffset + 6, 0xFFFF); }, false,
     false},
    {"SectionCountPastEnd",
     [](Bytes& b, const auto& l) {
         // 90 headers would take 3600 bytes, but the file is cut after the fourth.
         put16(b, l.peOffset + 6, 90);
         b.resize(l.sectionTable + 40 * 4);
     },
     false, false},
    {"RawPointerPastEnd",
     [](Bytes& b, const auto& l) { put32(b, l.sectionTable + 40 + 20, 0xFFFFFF00u); }, true, false},
    {"RawSizeNear4G",
     [](Bytes& b, const auto& l) { put32(b, l.sectionTable + 40 + 16, 0xFFFFFFFFu); }, true, true},
    {"VirtualAddressNear4G",
     [](Bytes& b, const auto& l) { put32(b, l.sectionTable + 40 + 12, 0xFFFFF000u); }, true, false},
    {"TypeDirectoryIsTheRoot",
     [](Bytes& b, const auto& l) { put32(b, l.rootDirectory + 20, 0x80000000u); }, true, false},
    {"LanguageDirectoryIsTheTypeDirectory",
     [](Bytes& b, const auto& l) {
         // Links count from the root directory, hence the subtraction. Icon 1 now leads back to
         // its own type directory, whose first entry is a directory link where a data entry is
         // expected.
         put32(b, l.iconDirectory + 20,
               0x80000000u | static_cast<std::uint32_t>(l.iconDirectory - l.rootDirectory));
     },
     true, false},
    {"LanguageDirectoryPointsToTheRoot",
     [](Bytes& b, const auto& l) { put32(b, l.iconDirectory + 20, 0x80000000u); }, true, false},
    {"LanguageEntryIsADirectory",
     [](Bytes& b, const auto& l) { put32(b, l.languageDirectories[0] + 20, 0x80000000u | 0x10); },
     true, false},
    {"EntryCountsAllSet",
     [](Bytes& b, const auto& l) {
         // The two counts together claim 131070 entries, or 1048560 bytes, far more than the
         // section holds.
         put16(b, l.iconDirectory + 12, 0xFFFF);
         put16(b, l.iconDirectory + 14, 0xFFFF);
     },
     true, false},
    {"DirectoryOffsetNear2G",
     [](Bytes& b, const auto& l) { put32(b, l.rootDirectory + 20, 0xFFFFFFF8u); }, true, false},
    {"DataSizeNear4G", [](Bytes& b, const auto& l) { put32(b, l.dataEntries[0] + 4, 0xFFFFFFF0u); },
     true, false},
    {"DataAddressNear4G", [](Bytes& b, const auto& l) { put32(b, l.dataEntries[0], 0xFFFFFFF0u); },
     true, false},
    {"DataEntryPastEnd",
     [](Bytes& b, const auto& l) { put32(b, l.languageDirectories[0] + 20, 0x7FFFFFF0u); }, true,
     false},
    {"LanguageDirectoryWithoutLanguages",
     [](Bytes& b, const auto& l) { put16(b, l.languageDirectories[0] + 14, 0); }, true, false},
};

// The table names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Table, PeReaderHostile, testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeReader, EveryTruncationFailsCleanly) {
    for (const bool is64 : {false, true}) {
        const auto built = testpe::buildPe(threeIcons(is64));
        // A step of 7 is odd, so the cuts also fall inside two- and four-byte fields instead of
        // always between them.
        for (std::size_t length = 0; length < built.bytes.size(); length += 7) {
            // The copy is exactly as long as the cut, so a read behind it leaves the buffer and a
            // sanitizer build can notice it.
            const Bytes cut(built.bytes.begin(), built.bytes.begin() + length);
            const auto image = PeImage::parse(cut);
            if (!image)
                continue;
            for (std::uint32_t number : {1u, 2u, 7u}) {
                const auto found = image->findResource(platform::RT_ICON, number);
                if (found) {
                    // The limit is the cut length: an icon whose data was cut off must not be
                    // reported with its old range.
                    EXPECT_LE(found->fileOffset + found->size, cut.size()) << length;
                }
            }
        }
    }
}

} // namespace
