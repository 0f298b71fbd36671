// Hostile sources: nothing crashes, hangs or reads outside the file (the
// sanitizer build checks the reads), and every part written is a block that
// lies wholly inside the source.

#include "tests/iconfile/extraction/extraction_fixture.h"

#include <algorithm>
#include <functional>
#include <random>

namespace extraction_test {
namespace {

using testpe::bmpIconBlock;
using testpe::put16;
using testpe::put32;

// Builds one executable with three icons of different sizes and bit counts, so the expected counts
// in the table below are out of three. The cases that index the layout's arrays, or loop to three,
// depend on that number.
testpe::BuiltPe sample(bool is64 = false) {
    testpe::PeOptions options;
    options.is64 = is64;
    options.icons = {{1, bmpIconBlock(32, 32, 8, 1)},
                     {2, bmpIconBlock(16, 16, 4, 2)},
                     {3, bmpIconBlock(24, 24, 32, 3), true}};
    return testpe::buildPe(options);
}

// std::search gives the end iterator when the block is nowhere in the file. An empty block would
// match at the start of a non-empty file, so the size check in extractAndCheck is what catches
// empty parts.
bool isInside(const Bytes& block, const Bytes& file) {
    return std::search(file.begin(), file.end(), block.begin(), block.end()) != file.end();
}

class Hostile : public FolderExtractionTest {
protected:
    // Extracts and checks every part against the source.
    void extractAndCheck(const std::string& name, const Bytes& bytes) {
        // The lists are cleared first because one test may call this many times, and the counts
        // below must describe the latest extraction alone. A failed ASSERT leaves just this
        // function, so a caller's loop still goes on to its next input.
        const auto path = source(name, bytes);
        clearLists();
        const int count = extract(path);
        ASSERT_EQ(count, static_cast<int>(files_.size()));
        ASSERT_EQ(files_.size(), lines_.size());
        for (const auto& file : files_) {
            const Bytes block = partBlock(file);
            EXPECT_GE(block.size(), 40u);
            EXPECT_TRUE(isInside(block, bytes)) << name << " " << file;
        }
        // Entries flagged as bad are exempt from the bound. The offset is widened before the
        // addition because in 32 bits 0xFFFFFFF0 plus 0x20 would wrap to 0x10 and pass as inside
        // the file.
        for (int k = 0; k < engine().IconResourceCount; ++k) {
            if (engine().IconResourceBad[k] == 0) {
                EXPECT_LE(static_cast<std::uint64_t>(engine().IconResourceOffset[k]) +
                              engine().IconResourceSize[k],
                          bytes.size());
            }
        }
    }
};

struct PeCase {
    const char* name;
    // Damages the bytes in place. The layout describes the undamaged build, so a case should take
    // its offsets from there and not read them back from bytes it has already changed.
    std::function<void(Bytes&, const testpe::PeLayout&)> corrupt;
    int expected; // parts, or -1 for "any"
};

class HostilePe : public Hostile, public testing::WithParamInterface<PeCase> {};

TEST_P(HostilePe, ExtractsOnlyWhatLiesInTheFile) {
    for (const bool is64 : {false, true}) {
        // Built anew for each width, so damage done in the 32-bit pass does not carry over into
        // the 64-bit one.
        auto built = sample(is64);
        GetParam().corrupt(built.bytes, built.layout);
        extractAndCheck(std::string(GetParam().name) + (is64 ? "64" : "32") + ".exe", built.bytes);
        if (GetParam().expected >= 0) {
            EXPECT_EQ(static_cast<int>(files_.size()), GetParam().expected) << is64;
        }
    }
}

// Offsets follow the PE format: from peOffset, 6 is the section count and 20 the optional header's
// size. A section header is 40 bytes with its raw pointer at 20, so sectionTable + 40 + 20 is the
// second section's. A resource directory has 16 bytes before its 8-byte entries, so + 20 is the
// first entry's target. A data entry starts with the address, followed by the size at + 4.
const PeCase kPeCases[] = {
    {"Untouched", [](Bytes&, auto&) {}, 3},
    {"TruncatedInsideDosHeader", [](Bytes& b, auto&) { b.resize(50); }, 0},
    {"TruncatedInsidePeHeader", [](Bytes& b, const auto& l) { b.resize(l.peOffset + 10); }, 0},
    {"TruncatedInsideSectionTable", [](Bytes& b, const auto& l) { b.resize(l.sectionTable + 50); },
     0},
    {"TruncatedInsideResourceDirectory",
     [](Bytes& b, const auto& l) { b.resize(l.rootDirectory + 30); }, 0},
    {"TruncatedInsideFirstImage", [](Bytes& b, const auto& l) { b.resize(l.dataOffsets[0] + 100); },
     0},
    {"SectionCount65535", [](Bytes& b, const auto& l) { put16(b, l.peOffset + 6, 0xFFFF); }, -1},
    {"OptionalHeaderSizePastEnd",
     [](Bytes& b, const auto& l) { put16(b, l.peOffset + 20, 0xFFFF); }, 0},
    {"ResourceRawPointerPastEnd",
     [](Bytes& b, const auto& l) { put32(b, l.sectionTable + 40 + 20, 0xFFFFFFF0u); }, 0},
    {"ResourceRawPointerNear2G",
     [](Bytes& b, const auto& l) { put32(b, l.sectionTable + 40 + 20, 0x7FFFFFF0u); }, 0},
    {"RootEntryCountsAllSet",
     [](Bytes& b, const auto& l) {
         // The counts of named and numbered entries add up to 131070, which at 8 bytes each claims
         // over a million bytes of directory.
         put16(b, l.rootDirectory + 12, 0xFFFF);
         put16(b, l.rootDirectory + 14, 0xFFFF);
     },
     2},
    {"IconEntryCountsAllSet",
     [](Bytes& b, const auto& l) {
         put16(b, l.iconDirectory + 12, 0xFFFF);
         put16(b, l.iconDirectory + 14, 0xFFFF);
     },
     -1},
    {"IconDirectoryIsTheRoot",
     [](Bytes& b, const auto& l) { put32(b, l.rootDirectory + 20, 0x80000000u); }, 0},
    {"LanguageDirectoryIsItsOwnParent",
     [](Bytes& b, const auto& l) {
         // The top bit marks a subdirectory and the other bits are its offset from the root. Here
         // the first icon's entry leads back to the directory that holds it, a loop the reader has
         // to leave; the count is left open. In the neighbouring cases a bare 0x80000000 means
         // offset 0, the root itself.
         put32(b, l.iconDirectory + 20,
               0x80000000u | static_cast<std::uint32_t>(l.iconDirectory - l.rootDirectory));
     },
     -1},
    {"EveryLanguageDirectoryIsTheRoot",
     [](Bytes& b, const auto& l) {
         for (int i = 0; i < 3; ++i)
             put32(b, l.iconDirectory + 20 + 8 * i, 0x80000000u);
     },
     0},
    {"DataSizeNear4G", [](Bytes& b, const auto& l) { put32(b, l.dataEntries[0] + 4, 0xFFFFFFF0u); },
     2},
    {"DataAddressNear4G", [](Bytes& b, const auto& l) { put32(b, l.dataEntries[1], 0xFFFFFFF0u); },
     2},
    {"DataAddressBelowTheSection", [](Bytes& b, const auto& l) { put32(b, l.dataEntries[1], 0); },
     2},
    {"DataEntryPastEnd",
     [](Bytes& b, const auto& l) { put32(b, l.languageDirectories[0] + 20, 0x7FFFFFF0u); }, 2},
    {"DataEntryOffsetWithTopBit",
     [](Bytes& b, const auto& l) { put32(b, l.languageDirectories[0] + 20, 0xFFFFFFF0u); }, 2},
    {"DosHeaderPointsPastEnd", [](Bytes& b, auto&) { put32(b, 60, 0xFFFFFFF0u); }, 2},
};

// The generator puts the case's name in the test's name instead of an index. GoogleTest needs
// these names unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, HostilePe, testing::ValuesIn(kPeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hostile, EveryTruncationOfAnExecutable) {
    const auto built = sample(true);
    // Tries lengths 0, 61, 122 and so on rather than each one. As 61 leaves 5 when divided by 8,
    // successive cuts move through all eight alignments.
    for (std::size_t length = 0; length <= built.bytes.size(); length += 61)
        extractAndCheck("cut.exe", Bytes(built.bytes.begin(), built.bytes.begin() + length));
}

TEST_F(Hostile, RandomByteChangesInTheHeaders) {
    const auto built = sample(false);
    // The fixed seed makes every run produce the same 300 inputs, so a failure can be repeated.
    std::mt19937 random(1234);
    const std::size_t headerEnd = built.layout.dataOffsets[0];
    for (int round = 0; round < 300; ++round) {
        Bytes bytes = built.bytes;
        for (int change = 0; change < 4; ++change) {
            // Positions stay below the first image's data, so the changes hit the structures in
            // front of it. Each round starts from a fresh copy and makes up to four changes, since
            // two may land on the same byte.
            const std::size_t at = random() % headerEnd;
            bytes[at] = static_cast<std::uint8_t>(random());
        }
        extractAndCheck("mutated.exe", bytes);
        // Keep the folder small: each round's parts are not needed again.
        for (const auto& file : files_)
            platform::files::deleteFile(file);
    }
}

struct IcoCase {
    const char* name;
    // Needs no layout, because an ICO file has fixed positions: a 6-byte header, then 16-byte
    // entries with the block's size at 8 and its offset at 12.
    std::function<void(Bytes&)> corrupt;
    int expected;
};

class HostileIco : public Hostile, public testing::WithParamInterface<IcoCase> {};

TEST_P(HostileIco, SkipsBlocksNotInTheFile) {
    Bytes ico = testpe::buildIco({bmpIconBlock(16, 16, 4, 1), bmpIconBlock(32, 32, 8, 2)});
    GetParam().corrupt(ico);
    extractAndCheck(std::string(GetParam().name) + ".ico", ico);
    if (GetParam().expected >= 0) {
        EXPECT_EQ(static_cast<int>(files_.size()), GetParam().expected);
    }
    // Skipped blocks are passed over silently: no message may appear, even in the cases that yield
    // no part at all.
    EXPECT_TRUE(messages_.messages.empty());
}

const IcoCase kIcoCases[] = {
    {"Untouched", [](Bytes&) {}, 2},
    {"ShorterThanItsHeader", [](Bytes& b) { b.resize(5); }, 0},
    {"DirectoryCutShort", [](Bytes& b) { b.resize(6 + 16 + 8); }, 0},
    {"CountClaims65535", [](Bytes& b) { put16(b, 4, 0xFFFF); }, -1},
    {"OffsetPlusSizeWrapsAt4G",
     [](Bytes& b) {
         // The sum 0xFFFFFFF0 + 0x40 is 0x100000030, which cut to 32 bits is 0x30, a position
         // inside the file. A bounds check done in 32 bits would accept this block; the expected
         // count of 1 leaves just the second.
         put32(b, 6 + 8, 0x40);
         put32(b, 6 + 12, 0xFFFFFFF0u);
     },
     1},
    {"SizeNear4G", [](Bytes& b) { put32(b, 6 + 8, 0xFFFFFFFFu); }, 1},
    {"SizeBelow40", [](Bytes& b) { put32(b, 6 + 8, 39); }, 1},
    {"LastBlockOneBytePastTheEnd", [](Bytes& b) { b.resize(b.size() - 1); }, 1},
    {"OffsetIsTheHeader", [](Bytes& b) { put32(b, 6 + 12, 0); }, 2},
};

INSTANTIATE_TEST_SUITE_P(Table, HostileIco, testing::ValuesIn(kIcoCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace extraction_test
