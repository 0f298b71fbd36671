// The checker over files made to have one finding each, and over a file
// that has none.

#include "iconfile/check/icon_check.h"
#include "tests/iconfile/check/icon_fixtures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace checktest {
namespace {

using iconfile::check::Finding;
using iconfile::check::FindingCode;
using iconfile::check::Severity;
using enum FindingCode;

// Gives a failing assertion something readable: one "name@image" per finding, with "-" where the
// finding concerns the file and not one image. A finding on image 2 ends in "@2 ".
std::string describe(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& f : findings)
        text += std::string(iconfile::check::infoOf(f.code).name) + "@" +
                (f.image ? std::to_string(*f.image) : "-") + " ";
    return text;
}

// A file the checker refuses outright fails the test here, yet the helper still returns an empty
// list so the caller can go on. An empty result therefore means a healthy file just when this
// expectation held. The error is read in the failing branch of the macro, so a successful result
// is not asked for one.
std::vector<Finding> checked(const Bytes& file) {
    auto findings = iconfile::check::checkIconFile(file);
    EXPECT_TRUE(findings) << findings.error().message;
    return findings ? *findings : std::vector<Finding>{};
}

// The baseline of the table below: its cases mostly bend this same file, so a finding that shows
// up here would also turn up beside their own defects.
TEST(IconCheck, FindsNothingInAHealthyFile) {
    const auto findings = checked(icoFile(healthyImages()));
    EXPECT_TRUE(findings.empty()) << describe(findings);
}

// One row of the table. The rows use designated initialisers, so the order of these fields has to
// match the order in which the rows name them. An empty image expects a finding about the file as
// a whole, and a number left at 0 is not compared.
struct DefectCase {
    const char* name;
    std::function<Bytes()> file;
    FindingCode code;
    std::optional<std::size_t> image;
    std::int64_t stated = 0; // checked when not 0
    std::int64_t actual = 0;
};

// The healthy file with one change made to it.
Bytes healthyWith(const std::function<void(std::vector<Image>&)>& change, Layout layout = {}) {
    // The change runs before icoFile works out the count, block sizes and offsets, so the
    // directory still agrees with the blocks afterwards. A block cut to 10 bytes gets an entry
    // that says 10 bytes, and the defect stays in the block alone.
    auto images = healthyImages();
    change(images);
    return icoFile(images, layout);
}

// The change runs on the finished bytes, so nothing is recomputed after it. That is how a case
// makes the directory lie: a count, block size or offset set here no longer fits the blocks behind
// it.
Bytes healthyBytesWith(const std::function<void(Bytes&)>& change) {
    Bytes file = icoFile(healthyImages());
    change(file);
    return file;
}

// Image indexes follow the order of healthyImages: 0 is the 256-pixel PNG, 1 is 48, 2 is 32, 3 is
// 24 and 4 is 16 pixels. An image pushed onto the end becomes 5. Reordering that list would shift
// the expected index of many rows. Each file is built by its lambda when the test runs, not when
// the table is set up.
const DefectCase kDefects[] = {
    {.name = "HeaderReserved",
     .file = [] { return healthyBytesWith([](Bytes& b) { b[0] = 7; }); },
     .code = HeaderReserved, .image = std::nullopt, .stated = 7},
    {.name = "HeaderType",
     .file = [] { return healthyBytesWith([](Bytes& b) { b[2] = 3; }); },
     .code = HeaderType, .image = std::nullopt, .stated = 3},
    {.name = "NoImages",
     .file = [] { return icoFile({}); },
     .code = NoImages, .image = std::nullopt},
    {.name = "CountPastEnd",
     .file = [] { return healthyBytesWith([](Bytes& b) { putLe16(b, 4, 60000); }); },
     .code = CountPastEnd, .image = std::nullopt, .stated = 60000},
    {.name = "BlockOutsideFile",
     .file = [] { return healthyBytesWith([](Bytes& b) { putLe32(b, entryAt(2) + 8, 1u << 20); }); },
     .code = BlockOutsideFile, .image = 2},
    {.name = "BlocksOverlap",
     .file = [] {
         // Image 4 is made to start 8 bytes inside the block of image 3, so image 4 is reported
         // and image 3 is the stated number. Just the low two bytes of the offset are read, which
         // is enough as long as image 3 starts below 65536.
         return healthyBytesWith([](Bytes& b) {
             const auto first = b[entryAt(3) + 12] | b[entryAt(3) + 13] << 8;
             putLe32(b, entryAt(4) + 12, static_cast<std::uint32_t>(first + 8));
         });
     },
     .code = BlocksOverlap, .image = 4, .stated = 3},
    {.name = "BlockInsideTheDirectory",
     .file = [] { return healthyBytesWith([](Bytes& b) { putLe32(b, entryAt(4) + 12, 10); }); },
     .code = BlocksOverlap, .image = 4, .stated = -1},
    {.name = "UnreferencedBytes",
     .file = [] { return healthyWith([](auto&) {}, Layout{.gapBeforeBlocks = 24}); },
     .code = UnreferencedBytes, .image = std::nullopt, .actual = 24},
    {.name = "TrailingBytes",
     .file = [] { return healthyWith([](auto&) {}, Layout{.trailing = 5}); },
     .code = TrailingBytes, .image = std::nullopt, .actual = 5},
    {.name = "HeaderUnreadable",
     .file = [] { return healthyWith([](auto& images) { images[1].block.resize(10); }); },
     .code = HeaderUnreadable, .image = 1},
    {.name = "Undecodable",
     .file = [] { return healthyWith([](auto& images) { images[1].block[16] = 1; }); }, // RLE8
     .code = Undecodable, .image = 1},
    {.name = "UndecodablePng",
     .file = [] { return healthyWith([](auto& images) { images[0].block[60] ^= 0xFF; }); },
     .code = Undecodable, .image = 0},
    {.name = "PngCutShort",
     .file = [] { return healthyWith([](auto& images) { images[0].block.resize(images[0].block.size() - 30); }); },
     .code = Undecodable, .image = 0},
    {.name = "EntrySize",
     .file = [] { return healthyWith([](auto& images) { images[2].width = 20; }); },
     .code = EntrySize, .image = 2, .stated = 20, .actual = 32},
    {.name = "PngEntryMismatch",
     .file = [] { return healthyWith([](auto& images) { images[0].height = 128; }); },
     .code = PngEntryMismatch, .image = 0, .stated = 256, .actual = 256},
    {.name = "EntryColourCount",
     .file = [] { return healthyWith([](auto& images) { images[1].colourCount = 5; }); },
     .code = EntryColourCount, .image = 1, .stated = 5},
    {.name = "EntryColourCountOfA4BitImage",
     .file = [] {
         // makeImage gives a 4-bit image a colour count of 1 << 4 = 16. Setting it to 0 leaves the
         // entry at odds with the block, and 16 is the number expected as actual.
         return healthyWith([](auto& images) {
             images.push_back(makeImage({.size = 16, .bits = 4}));
             images.back().colourCount = 0;
         });
     },
     .code = EntryColourCount, .image = 5, .actual = 16},
    {.name = "EntryPlanes",
     .file = [] { return healthyWith([](auto& images) { images[1].planes = 4; }); },
     .code = EntryPlanes, .image = 1, .stated = 4},
    {.name = "EntryBitCount",
     .file = [] { return healthyWith([](auto& images) { images[3].bitCount = 8; }); },
     .code = EntryBitCount, .image = 3, .stated = 8, .actual = 32},
    {.name = "EntryBitCountUnset",
     .file = [] { return healthyWith([](auto& images) { images[3].bitCount = 0; }); },
     .code = EntryBitCountUnset, .image = 3, .actual = 32},
    {.name = "EntryReserved",
     .file = [] { return healthyWith([](auto& images) { images[4].reserved = 9; }); },
     .code = EntryReserved, .image = 4, .stated = 9},
    {.name = "OldEntryLayout",
     .file = [] {
         // The three fields have to change together. A bit count of 0 alone is expected as
         // EntryBitCountUnset, and a wrong colour count alone as EntryColourCount.
         return healthyWith([](auto& images) {
             images[2].colourCount = 32;
             images[2].planes = 0;
             images[2].bitCount = 0;
         });
     },
     .code = OldEntryLayout, .image = 2, .stated = 32},
    {.name = "HotspotOutside",
     .file = [] {
         // In a file of type 2, a cursor, the planes and bit count fields hold the hot spot's x
         // and y. The columns of a 32-pixel image run from 0 to 31, so x = 40 lies outside while y
         // = 3 lies inside, and the finding states 40 against 32.
         auto image = makeImage({.size = 32});
         image.planes = 40; // x
         image.bitCount = 3;
         return icoFile({image}, Layout{.type = 2});
     },
     .code = HotspotOutside, .image = 0, .stated = 40, .actual = 32},
    {.name = "BitFields16",
     .file = [] {
         // Image 2 has 32 pixels too, but at 32 bits; the added one differs from it in depth and
         // carries three colour masks after its header.
         return healthyWith([](auto& images) {
             images.push_back(makeImage({.size = 32, .bits = 16, .bitFields = true}));
         });
     },
     .code = BitFields16, .image = 5},
    {.name = "PngBelow256",
     .file = [] { return healthyWith([](auto& images) { images[1] = makeImage({.size = 48, .png = true}); }); },
     .code = PngBelow256, .image = 1, .stated = 48},
    {.name = "Bmp256",
     .file = [] { return healthyWith([](auto& images) { images[0] = makeImage({.size = 256}); }); },
     .code = Bmp256, .image = 0, .stated = 256},
    {.name = "PngNotFirst",
     .file = [] { return healthyWith([](auto& images) { std::rotate(images.begin(), images.begin() + 1, images.end()); }); },
     .code = PngNotFirst, .image = 4, .stated = 0},
    {.name = "DuplicateImage",
     .file = [] { return healthyWith([](auto& images) { images.push_back(makeImage({.size = 32})); }); },
     .code = DuplicateImage, .image = 5, .stated = 2},
    {.name = "AlphaAllZero",
     .file = [] { return healthyWith([](auto& images) { images[2] = makeImage({.size = 32, .alpha = 0}); }); },
     .code = AlphaAllZero, .image = 2},
    {.name = "AlphaAgainstMask",
     .file = [] { return healthyWith([](auto& images) { images[2] = makeImage({.size = 32, .maskMatchesAlpha = false}); }); },
     .code = AlphaAgainstMask, .image = 2, .stated = 32, .actual = 32 * 32},
    {.name = "MissingShellSizes",
     .file = [] { return healthyWith([](auto& images) { images.erase(images.begin() + 3); }); },
     .code = MissingShellSizes, .image = std::nullopt},
    {.name = "MissingFaviconSizes",
     .file = [] { return healthyWith([](auto& images) { images.erase(images.begin() + 1); }); },
     .code = MissingFaviconSizes, .image = std::nullopt},
};

class IconCheckDefect : public testing::TestWithParam<DefectCase> {};

// Runs one row: builds its file, looks for the expected finding, compares the numbers the row
// gives, then limits the errors in the whole file. Further findings below error severity are
// allowed, since one change can have side effects.
TEST_P(IconCheckDefect, IsFoundWithItsCodeImageAndNumbers) {
    const DefectCase& c = GetParam();
    const auto findings = checked(c.file());
    // Code and image are matched together, because the same code on another image would not be the
    // defect this row made.
    const auto found = std::ranges::find_if(findings, [&](const Finding& f) {
        return f.code == c.code && f.image == c.image;
    });
    // This has to stop the test: found is dereferenced below, and the end iterator must not be.
    ASSERT_NE(found, findings.end()) << describe(findings);
    if (c.stated != 0) {
        EXPECT_EQ(found->stated, c.stated);
    }
    if (c.actual != 0) {
        EXPECT_EQ(found->actual, c.actual);
    }
    // One defect makes one error at most: the rest of the file stays clean.
    const auto errors = std::ranges::count_if(
        findings, [](const Finding& f) { return f.severity() == Severity::Error; });
    // The limit is one and not exactly one, since a row may expect a finding that is no error.
    EXPECT_LE(errors, 1) << describe(findings);
}

// The row's name becomes the end of the test's name, so GoogleTest needs it unique in the table
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, IconCheckDefect, testing::ValuesIn(kDefects),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the table: a code added to the checker's list without a row here fails this test and is
// printed by name.
TEST(IconCheck, EveryCodeHasACaseOrAnExecutableTest) {
    std::vector<FindingCode> covered;
    for (const DefectCase& c : kDefects)
        covered.push_back(c.code);
    // Entered by hand, as no row of the table has this code; it is tested through checkIconGroup.
    covered.push_back(MissingResource); // IconGroupCheck below
    for (const auto& info : iconfile::check::allFindingCodes())
        EXPECT_NE(std::ranges::find(covered, info.code), covered.end()) << info.name;
}

// The group lists 3 images but holds 2, which gives CountPastEnd with 3 stated and 2 actual. The
// second image has a number and is given no block, which gives MissingResource for image 1 with
// the number 6.
TEST(IconGroupCheck, FindsMissingResourcesAndAListCutShort) {
    const Bytes block = bmpBlock({.size = 32});
    iconfile::IconGroup group;
    group.number = 1;
    group.listed = 3;
    group.images.resize(2);
    group.images[0].iconNumber = 5;
    // The entry agrees with the 32-pixel, 32-bit block, so the first image adds no mismatch of its
    // own.
    group.images[0].entry = {.width = 32, .height = 32, .colourCount = 0, .reserved = 0,
                             .planes = 1, .bitCount = 32,
                             .bytesInRes = static_cast<std::uint32_t>(block.size()),
                             .imageOffset = 0};
    group.images[0].block = block;
    group.images[1].iconNumber = 6; // not in the file
    const auto findings = iconfile::check::checkIconGroup(group);
    EXPECT_THAT(findings, testing::Contains(Finding(MissingResource, 1, 6)));
    EXPECT_THAT(findings, testing::Contains(Finding(CountPastEnd, std::nullopt, 3, 2)));
    EXPECT_TRUE(iconfile::check::hasErrors(findings));
}

TEST(IconCheck, NamesAreStableAndUnique) {
    std::vector<std::string_view> names;
    for (const auto& info : iconfile::check::allFindingCodes()) {
        // The whole name must match: lower-case words or digits joined by single hyphens. "a-b2"
        // passes; "a--b", "-a" and "A" do not.
        EXPECT_THAT(std::string(info.name), testing::MatchesRegex("[a-z0-9]+(-[a-z0-9]+)*"));
        // Counted before the name is added, so 0 means that no earlier code uses it.
        EXPECT_EQ(std::ranges::count(names, info.name), 0) << info.name;
        names.push_back(info.name);
    }
}

} // namespace
} // namespace checktest
