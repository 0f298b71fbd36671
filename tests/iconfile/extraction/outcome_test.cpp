// The outcomes the engine reports, kind by kind: why an extraction did
// nothing, why an image was passed over, which numbers the parts got, and
// why a writer wrote nothing. The words belong to the callers; the
// program's own are checked last.

#include "iconfile/extraction.h"
#include "iconfile/icon_bmp.h"
#include "iconfile/icon_extractor.h"
#include "iconfile/icon_png.h"
#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "tests/iconfile/extraction/extraction_fixture.h"
#include "tests/support/whole_file.h"

#include <functional>
#include <optional>

namespace extraction_test {
namespace {

using iconfile::ExtractionFailureKind;
using iconfile::SkipReason;
using iconfile::WriteFailureKind;
using testpe::bmpIconBlock;

// ---- Extraction ----------------------------------------------------------

struct ExtractionCase {
    // A case expects either a failure or an extraction. With a failure set, the test returns
    // before it looks at the numbers and skipped images, so those lists stay empty in such rows.
    const char* name;
    const char* fileName;
    std::function<Bytes()> bytes;                 // nullptr: the file does not exist
    std::optional<ExtractionFailureKind> failure; // or else an extraction with
    std::vector<std::size_t> numbers;             // ... these part numbers
    std::vector<iconfile::SkippedImage> skipped;  // ... and these images passed over
};

class ExtractionOutcome : public ExtractionTest,
                          public testing::WithParamInterface<ExtractionCase> {};

TEST_P(ExtractionOutcome, IsReportedByKind) {
    const ExtractionCase& c = GetParam();
    // Without a bytes function the path is only composed and nothing is written there, which is
    // how the missing-file cases arise.
    const std::string path = c.bytes ? source(c.fileName, c.bytes()) : sources_ + c.fileName;
    iconfile::IconResourceTable table;
    const auto read = iconfile::readIconSource(path);
    std::optional<ExtractionFailureKind> failure;
    std::optional<iconfile::Extraction> extraction;
    // Reading and extracting are separate stages with their own errors. Both feed the same
    // variable, so a case names just the kind and not the stage it comes from.
    if (!read) {
        failure = read.error().kind;
        EXPECT_EQ(read.error().path, path);
    } else {
        const auto result = iconfile::extractIcons(iconfile::IconSource{path, *read}, work_, table);
        if (result)
            extraction = *result;
        else
            failure = result.error().kind;
    }
    // Comparing the optionals catches a wrong kind, an unexpected failure and a missing one alike.
    // Past this check and the return below, extraction is sure to hold a value.
    ASSERT_EQ(failure, c.failure);
    if (failure)
        return;
    std::vector<std::size_t> numbers;
    for (const auto& part : extraction->parts) {
        numbers.push_back(part.number);
        EXPECT_TRUE(platform::files::fileExists(part.path)) << part.path;
    }
    EXPECT_EQ(numbers, c.numbers);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // length.
    ASSERT_EQ(extraction->skipped.size(), c.skipped.size());
    for (std::size_t i = 0; i < c.skipped.size(); ++i) {
        EXPECT_EQ(extraction->skipped[i].index, c.skipped[i].index) << i;
        EXPECT_EQ(extraction->skipped[i].reason, c.skipped[i].reason) << i;
    }
}

Bytes icoWithBadEntries() {
    // Entry 1 too small for a header, entry 2 past the end of the file.
    Bytes ico = testpe::buildIco({bmpIconBlock(16, 16, 4, 1), Bytes(30, 0),
                                  bmpIconBlock(32, 32, 8, 2), bmpIconBlock(16, 16, 8, 3)});
    // The 6-byte header, two 16-byte entries and 12 more bytes lead to position 50, the offset
    // field of entry 2. Good entries stand on both sides of the two bad ones, so the case also
    // shows that extraction goes on after a skip.
    testpe::put32(ico, 6 + 2 * 16 + 12, 0x7FFFFFF0);
    return ico;
}

// count directory entries that all point at one 32 x 32 block: 2.5 KB that
// would copy itself count times.
Bytes icoSharingOneBlock(std::size_t count) {
    // The count must stay below 256, since only the low byte of the header's count field is filled
    // from it. With 8 entries the shared block starts at 6 + 16 * 8 = 134, right behind the
    // directory.
    const Bytes block = bmpIconBlock(32, 32, 8);
    Bytes ico = {0, 0, 1, 0, static_cast<std::uint8_t>(count), 0};
    ico.resize(6 + 16 * count, 0);
    for (std::size_t k = 0; k < count; ++k) {
        testpe::put32(ico, 6 + 16 * k + 8, static_cast<std::uint32_t>(block.size()));
        testpe::put32(ico, 6 + 16 * k + 12, static_cast<std::uint32_t>(6 + 16 * count));
    }
    ico.insert(ico.end(), block.begin(), block.end());
    return ico;
}

Bytes exeWithABadImage() {
    Bytes bad = bmpIconBlock(32, 32, 8);
    // Byte 14 is the low byte of the bitmap header's bit count, so the 8 becomes 3 while the rest
    // of the block stays intact. The image sits between two good ones to show that the last is
    // still extracted.
    bad[14] = 3; // no such bit count
    return peWithIcons({bmpIconBlock(16, 16, 4), bad, bmpIconBlock(24, 24, 8)}).bytes;
}

// Part numbers behave differently by source. In the icon file, entries 1 and 2 are skipped and the
// parts are 0 and 3, so a part keeps its entry's index. In the executable, image 1 is skipped and
// the parts are 0 and 1, so numbers run on without gaps. The index of a skipped image counts the
// source's images in both.
const ExtractionCase kExtractionCases[] = {
    {"MissingIconFile", "gone.ico", nullptr, ExtractionFailureKind::IconFileUnreadable, {}, {}},
    {"MissingExecutable", "gone.exe", nullptr, ExtractionFailureKind::ExecutableUnreadable, {}, {}},
    {"TextNamedExe",
     "notes.exe",
     [] { return Bytes(5000, 'a'); },
     ExtractionFailureKind::NoPeHeader,
     {},
     {}},
    {"PeWithoutResources",
     "nores.exe",
     [] {
         // A valid executable without resources is a success with no parts and nothing skipped,
         // unlike the text file above, which fails with NoPeHeader.
         testpe::PeOptions o;
         o.withResourceSection = false;
         return testpe::buildPe(o).bytes;
     },
     std::nullopt,
     {},
     {}},
    {"IconFileWithBadEntries",
     "bad.ico",
     icoWithBadEntries,
     std::nullopt,
     {0, 3},
     {{1, SkipReason::BlockTooSmall}, {2, SkipReason::BlockOutsideFile}}},
    {"ExecutableWithABadImage",
     "bad.exe",
     exeWithABadImage,
     std::nullopt,
     {0, 1},
     {{1, SkipReason::NotAnIconImage}}},
    // Four copies of the file's size are written, the rest passed over.
    {"IconFileSharingOneBlock",
     "shared.ico",
     [] { return icoSharingOneBlock(8); },
     std::nullopt,
     {0, 1, 2, 3},
     {{4, SkipReason::CopyLimit},
      {5, SkipReason::CopyLimit},
      {6, SkipReason::CopyLimit},
      {7, SkipReason::CopyLimit}}},
    {"IconFileSharingOneBlockWithinTheLimit",
     "shared3.ico",
     [] { return icoSharingOneBlock(3); },
     std::nullopt,
     {0, 1, 2},
     {}},
};

INSTANTIATE_TEST_SUITE_P(Table, ExtractionOutcome, testing::ValuesIn(kExtractionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The last argument is the first number to use, so two images starting at 5 become parts 5 and 6.
// The second part's file name, ic6_0.ico, is made from that number and not from its position in
// the result.
TEST_F(ExtractionTest, ExecutablePartsAreNumberedAfterThePartsAlreadyListed) {
    const Bytes exe = peWithIcons({bmpIconBlock(16, 16, 4), bmpIconBlock(24, 24, 8)}).bytes;
    iconfile::IconResourceTable table;
    const auto result =
        iconfile::extractIcons(iconfile::IconSource{"two.exe", exe}, work_, table, 5);
    ASSERT_TRUE(result.ok());
    // Stops here on a wrong count, as the lines below index both parts.
    ASSERT_EQ(result->parts.size(), 2u);
    EXPECT_EQ(result->parts[0].number, 5u);
    EXPECT_EQ(result->parts[1].path, part("ic6_0.ico"));
    EXPECT_EQ(std::tie(result->parts[1].width, result->parts[1].height, result->parts[1].bits),
              std::make_tuple(24, 24, 8));
}

// A part that cannot be written does not fail the extraction: the result is still ok, and the
// image moves to the skipped list with its own reason.
TEST_F(ExtractionTest, PartsThatCannotBeWrittenArePassedOver) {
    const Bytes ico = testpe::buildIco({bmpIconBlock(16, 16, 4)});
    iconfile::IconResourceTable table;
    const auto result = iconfile::extractIcons(iconfile::IconSource{"one.ico", ico},
                                               root_ + "/no-such-folder/", table);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result->parts.empty());
    ASSERT_EQ(result->skipped.size(), 1u);
    EXPECT_EQ(result->skipped[0].reason, SkipReason::NotWritten);
}

// Called directly, the lookup reports NotLoadableAsData for plain text, while the table above
// expects NoPeHeader when text named .exe goes through extractIcons. The same table is handed to
// the second call, so a failed lookup must not spoil a later one.
TEST_F(ExtractionTest, TheResourceLookupFailsOnlyForWhatIsNoPeImage) {
    iconfile::IconResourceTable table;
    const Bytes text(300, 'x');
    const auto failed = iconfile::findIconResources(iconfile::IconSource{"a.exe", text}, table);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().kind, ExtractionFailureKind::NotLoadableAsData);
    const Bytes exe = peWithIcons({bmpIconBlock(16, 16, 4)}).bytes;
    EXPECT_TRUE(iconfile::findIconResources(iconfile::IconSource{"b.exe", exe}, table).ok());
}

// The program's words for each kind, and the kinds it keeps quiet about.
TEST(ExtractionMessages, EachKindHasTheProgramsText) {
    using iconfile::ExtractionFailure;
    // The third field of the failure, "why", appears in none of the expected texts, and the path
    // appears only in the two for unreadable files. An empty text stands for a kind that is kept
    // quiet.
    const struct {
        ExtractionFailureKind kind;
        const char* message;
    } cases[] = {
        {ExtractionFailureKind::IconFileUnreadable, "无法打开/x/a.ico!"},
        {ExtractionFailureKind::ExecutableUnreadable, "无法打开文件/x/a.ico"},
        {ExtractionFailureKind::NoPeHeader, "此文件不存在图标文件"},
        {ExtractionFailureKind::NotLoadableAsData, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(iconfile::programMessage(ExtractionFailure{c.kind, "/x/a.ico", "why"}),
                  c.message);
}

// ---- Writers -------------------------------------------------------------

platform::IconHandle smallIcon() {
    // A 2 x 2 colour bitmap with a 1-bit mask of the same size is enough here, because the cases
    // check how a writer ends and not the pixels it produces.
    platform::Bitmap colour(2, 2, platform::PixelFormat::pf24bit);
    return platform::createIconIndirect(colour,
                                        platform::Bitmap(2, 2, platform::PixelFormat::pf1bit));
}

// An ICO file of count entries that all point at one empty block.
Bytes manyEmptyEntries(std::size_t count) {
    // The count is stored low byte first: 40000 is 0x9C40, so the bytes are 0x40 and 0x9C. Values
    // above 65535 would lose their upper bits.
    Bytes ico = {
        0, 0, 1, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    // The zero fill leaves every entry with size 0 and offset 0, so a large count costs just 16
    // bytes an entry.
    ico.resize(6 + 16 * count, 0);
    return ico;
}

struct WriterCase {
    const char* name;
    // Runs the writer in folder; gives its failure, if any.
    std::function<std::optional<iconfile::WriteFailure>(const std::string& folder)> run;
    // No value means the writer is expected to succeed, and the file name is then not looked at.
    std::optional<WriteFailureKind> kind;
    const char* file; // the file the failure names, in folder ("" for none)
};

// Drops the success value and keeps just the error, so writers with different result types all fit
// the one signature of WriterCase::run.
template <typename T>
std::optional<iconfile::WriteFailure>
failureOf(const platform::Expected<T, iconfile::WriteFailure>& result) {
    if (result)
        return std::nullopt;
    return result.error();
}

class WriterOutcome : public testing::TestWithParam<WriterCase> {};

TEST_P(WriterOutcome, IsReportedByKind) {
    const WriterCase& c = GetParam();
    const test_support::TempDir folder("morvane-writers");
    // The header announces 5 images but the file ends after its 6 bytes, so no directory entry can
    // be read. It is written for every case, though only MultiFromADamagedFile opens it.
    test_support::writeFile(folder.path("damaged.ico"), {0, 0, 1, 0, 5, 0});
    const auto failure = c.run(folder.folder());
    // Checks that a failure is present exactly when one is expected, and prints the message of an
    // unexpected one. Only after this and the return below may both failure and c.kind be
    // dereferenced.
    ASSERT_EQ(failure.has_value(), c.kind.has_value()) << (failure ? failure->message : "");
    if (!failure)
        return;
    EXPECT_EQ(failure->kind, *c.kind) << failure->message;
    // An empty name has to stay empty. Joining it to the folder without this test would demand the
    // folder's path from writers that report no file.
    EXPECT_EQ(failure->file, std::string(c.file).empty() ? "" : folder.folder() + c.file);
    EXPECT_FALSE(failure->message.empty());
}

const WriterCase kWriterCases[] = {
    {"IcoWritten",
     [](const std::string& f) {
         return failureOf(iconfile::SaveIconToFile(smallIcon(), f + "a.ico", 24));
     },
     std::nullopt, ""},
    {"IcoAtAnUnknownBitCount",
     [](const std::string& f) {
         // Differs from the case before only in the bit count, 3 instead of 24, so the failure can
         // come from nothing else.
         return failureOf(iconfile::SaveIconToFile(smallIcon(), f + "a.ico", 3));
     },
     WriteFailureKind::UnsupportedBitCount, "a.ico"},
    {"IcoOfNoIcon",
     [](const std::string& f) { return failureOf(iconfile::SaveIconToFile({}, f + "a.ico", 32)); },
     WriteFailureKind::NoIcon, "a.ico"},
    {"IcoWithoutAName",
     [](const std::string&) { return failureOf(iconfile::SaveIconToFile(smallIcon(), "", 32)); },
     WriteFailureKind::NoFileName, ""},
    {"IcoIntoAMissingFolder",
     [](const std::string& f) {
         // The subfolder "no" does not exist in the temporary folder, and the case expects the
         // writer to report that rather than create it.
         return failureOf(iconfile::SaveIconToFile(smallIcon(), f + "no/a.ico", 32));
     },
     WriteFailureKind::CannotWrite, "no/a.ico"},
    {"BitmapsWithoutPixels",
     [](const std::string& f) {
         return failureOf(iconfile::SaveBitmapsAsIcon({}, {}, f + "a.ico"));
     },
     WriteFailureKind::NoIcon, "a.ico"},
    {"PngOfNoIcon",
     [](const std::string& f) { return failureOf(iconfile::SaveIconAsPng({}, 32, f + "a.png")); },
     WriteFailureKind::NoIcon, "a.png"},
    {"PngIntoAMissingFolder",
     [](const std::string& f) {
         return failureOf(iconfile::SaveIconAsPng(smallIcon(), 32, f + "no/a.png"));
     },
     WriteFailureKind::CannotWrite, "no/a.png"},
    {"BmpOfNoIcon",
     [](const std::string&) { return failureOf(iconfile::iconOverColourBmp({}, 0)); },
     WriteFailureKind::NoIcon, ""},
    {"MultiFromAMissingFile",
     [](const std::string& f) {
         // With several files involved, the failure names the one at fault: here and in the
         // damaged case the source, in the missing-folder case the target.
         return failureOf(iconfile::writeMultiImageIco({f + "gone.ico"}, f + "t.ico"));
     },
     WriteFailureKind::SourceUnreadable, "gone.ico"},
    {"MultiFromADamagedFile",
     [](const std::string& f) {
         return failureOf(iconfile::writeMultiImageIco({f + "damaged.ico"}, f + "t.ico"));
     },
     WriteFailureKind::SourceDamaged, "damaged.ico"},
    {"MultiIntoAMissingFolder",
     [](const std::string& f) {
         // An empty list of sources is not itself reported as a failure: the outcome expected here
         // is the one from writing the target.
         return failureOf(iconfile::writeMultiImageIco({}, f + "no/t.ico"));
     },
     WriteFailureKind::CannotWrite, "no/t.ico"},
    {"MultiOfMoreImagesThanAFileCounts",
     [](const std::string&) {
         // An ICO header counts images in 16 bits, so at most 65535. Each source's 40000 fits by
         // itself, but together they make 80000, so the check has to be on the sum. The failure
         // names no file, because the images are joined in memory and no single source is to
         // blame.
         const Bytes half = manyEmptyEntries(40000);
         const iconfile::IcoSource sources[] = {{"a", half}, {"b", half}};
         return failureOf(iconfile::buildMultiImageIco(sources));
     },
     WriteFailureKind::TooManyImages, ""},
    {"MultiFromImagesSharingOneBlock",
     [](const std::string& f) {
         // Eight entries on one block go over the copy limit. Extraction keeps the first four
         // images and passes over the rest, whereas the multi-image writer rejects the whole
         // source as damaged.
         test_support::writeFile(f + "shared.ico", icoSharingOneBlock(8));
         return failureOf(iconfile::writeMultiImageIco({f + "shared.ico"}, f + "t.ico"));
     },
     WriteFailureKind::SourceDamaged, "shared.ico"},
    {"MultiFromImagesSharingOneBlockWithinTheLimit",
     [](const std::string&) {
         // Three entries on one block stay within the limit, so sharing a block is not an error in
         // itself. This case builds in memory and leaves the folder unused.
         const Bytes shared = icoSharingOneBlock(3);
         const iconfile::IcoSource sources[] = {{"shared", shared}};
         return failureOf(iconfile::buildMultiImageIco(sources));
     },
     std::nullopt, ""},
};

INSTANTIATE_TEST_SUITE_P(Table, WriterOutcome, testing::ValuesIn(kWriterCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace extraction_test
