// Bad input of every kind: the exit status, a message naming the file, and
// not one file created, changed or left half written.

#include "tests/cli/tool/fixtures.h"

#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::StartsWith;
namespace fs = std::filesystem;

// Works on its own copy, so the shared icon passed in stays whole. Taking the smaller size matters
// because resize would pad a short input with zeros instead of cutting it.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

// Overwrites four bytes, lowest byte first as ICO and BMP headers store their numbers, and returns
// the changed copy: 0x7FFFFFF0 goes in as F0 FF FF 7F. The checked at() throws beyond the end, so
// the vector must already be long enough; nothing is appended.
Bytes withU32(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    return bytes;
}

// Same byte order and bounds as withU32: 300, which is 0x012C, is stored as 2C 01.
Bytes withU16(Bytes bytes, std::size_t at, std::uint16_t value) {
    bytes.at(at) = static_cast<std::uint8_t>(value);
    bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
    return bytes;
}

// Built on the first call and then kept, because the constants below need it while the program's
// globals are being initialised. They damage copies of it, at offsets that rely on its holding a
// single image: six bytes of header, one 16-byte directory entry, then the image block from byte
// 22.
const Bytes& goodIcon() {
    static const Bytes icon = makeIconFile(32, 32);
    return icon;
}

// One command line, the files it meets and the failure it must give. Names in files, fifos and
// words are relative to the scratch folder, the tool's current folder during the run. The member
// file has to be spelled as the message spells it, since the texts are compared.
struct BadInputCase {
    std::string name;
    std::map<std::string, Bytes> files; // made in the scratch folder first
    std::vector<std::string> words;
    int status;
    std::string file;                    // the one the message names
    std::string reason;                  // part of what it says
    std::vector<std::string> fifos = {}; // made in the scratch folder too
};

// GoogleTest finds this through the namespace of its argument, so it must stay beside
// BadInputCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadInputCase& c, std::ostream* out) {
    *out << c.name;
}

class BadInputTest : public CliTest, public testing::WithParamInterface<BadInputCase> {};

// Comparing two of these maps shows names that came or went and files whose bytes changed. Folders
// and FIFOs get an empty value: reading a FIFO would wait for a writer and hang the test itself.
std::map<std::string, Bytes> snapshot(const fs::path& folder) {
    std::map<std::string, Bytes> contents;
    for (const std::string& name : listTree(folder))
        contents[name] = fs::is_regular_file(folder / name) ? readFile(folder / name) : Bytes{};
    return contents;
}

TEST_P(BadInputTest, FailsCleanly) {
    const BadInputCase& c = GetParam();
    // Made for every case, so that any of them can hand the tool a folder whose name looks like an
    // icon's.
    fs::create_directories(path("folder.ico"));
    for (const auto& [name, bytes] : c.files)
        writeFile(path(name), bytes);
    // Without the FIFO the tool would only meet a missing file, so a failed mkfifo ends the test
    // here.
    for (const std::string& name : c.fifos)
        ASSERT_EQ(::mkfifo(path(name).c_str(), 0600), 0) << name;
    // Taken once all the inputs are in place and before the tool starts; any earlier, and the
    // test's own files would count as changes.
    const auto before = snapshot(scratch());

    const CliRun result = run(c.words);
    EXPECT_EQ(result.status, c.status);
    // The text must open with the file's name, as in 'morvane-cli: far.ico: ', so a command given
    // several files has to blame the right one.
    EXPECT_THAT(result.err, StartsWith("morvane-cli: " + c.file + ": "));
    EXPECT_THAT(result.err, HasSubstr(c.reason));
    // One line break means one message on one line; a second complaint or a usage hint would raise
    // the count.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.out.empty()) << result.out;
    // Nothing made, nothing changed, no temporary file left beside an output.
    EXPECT_EQ(snapshot(scratch()), before);
}

// The count sits at offset 4 of the header. A directory of 300 entries takes 6 + 16 * 300 = 4806
// bytes, and the cases cut this file to 40, so it cannot fit.
const Bytes kLongCount = withU16(goodIcon(), 4, 300); // 300 entries promised, 1 there
// Offset 12 of a directory entry says where the image block starts. This value lies 16 below 2^31,
// so adding a block size of 16 or more would overflow a bounds check done in signed 32-bit
// numbers.
const Bytes kFarOffset = withU32(goodIcon(), 6 + 12, 0x7FFFFFF0);
// Offset 8 of the entry is the size of the block. The block still starts at its true place inside
// the file; only its end, 16,777,215 bytes further on, lies outside.
const Bytes kLongSize = withU32(goodIcon(), 6 + 8, 0x00FFFFFF);
const Bytes kNoImages = withU16(goodIcon(), 4, 0);
// These are the width and height in the image's own header at byte 22; the directory entry keeps
// its old values. The stored height counts colour rows and mask rows together, so 80000 means an
// image 40000 pixels high.
const Bytes kHugeHeader = withU32(withU32(goodIcon(), 22 + 4, 40000), 22 + 8, 80000);
// Twenty bytes cannot hold even the 40-byte bitmap header.
const Bytes kTinyBlock =
    withU32(goodIcon(), 6 + 8, 20); // inside the file, too small to be an image
// 1001 entries, all pointing at the one block: sound, but more images than
// the program takes from one file.
const Bytes kTooManyImages = [] {
    const Bytes one = goodIcon();
    const std::size_t count = 1001;
    // The block comes after the whole directory, at 6 + 16 * 1001 = 16022.
    const std::size_t blockAt = 6 + 16 * count;
    // 1001 is 0x03E9, so the count is stored as E9 03.
    Bytes ico{0, 0, 1, 0, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(count >> 8)};
    for (std::size_t k = 0; k < count; ++k) {
        // Bytes 6 to 21 of the good icon are its directory entry. The copy keeps the size and
        // dimensions and needs a new offset only because the longer directory pushes the block
        // back from byte 22.
        Bytes entry(one.begin() + 6, one.begin() + 22);
        entry = withU32(entry, 12, static_cast<std::uint32_t>(blockAt));
        ico.insert(ico.end(), entry.begin(), entry.end());
    }
    ico.insert(ico.end(), one.begin() + 22, one.end());
    return ico;
}();
// Eight entries sharing one block: a small file that would copy itself
// eight times over.
const Bytes kSharedBlock = [] {
    const Bytes one = goodIcon();
    const std::size_t count = 8;
    Bytes ico{0, 0, 1, 0, static_cast<std::uint8_t>(count), 0};
    for (std::size_t k = 0; k < count; ++k) {
        Bytes entry(one.begin() + 6, one.begin() + 22);
        // Each entry points at 6 + 16 * 8 = 134, right behind the directory. The pack case expects
        // images 0 to 3 to pass and image 4, the fifth use of the same bytes, to be refused.
        entry = withU32(entry, 12, static_cast<std::uint32_t>(6 + 16 * count));
        ico.insert(ico.end(), entry.begin(), entry.end());
    }
    ico.insert(ico.end(), one.begin() + 22, one.end());
    return ico;
}();
// A header that reads (the directory and info are sound) but rows the icon
// reader refuses: run-length compressed.
const Bytes kUndrawable = withU32(goodIcon(), 22 + 16, 1);
// A 1025 x 1 image of 1 bit: larger than any icon image the reader decodes.
const Bytes kWiderThanAnyIcon = [] {
    constexpr std::uint32_t width = 1025;
    // Rows are padded to whole 32-bit words: (1025 + 31) / 32 gives 33 words, or 132 bytes.
    constexpr std::size_t row = (width + 31) / 32 * 4;
    // Header, two palette colours of four bytes, one colour row and one mask row: 40 + 8 + 2 * 132
    // = 312 bytes. The block has its full length so that the image is refused for its width and
    // not for missing data.
    Bytes block(40 + 8 + 2 * row, 0);
    block = withU32(block, 0, 40);
    block = withU32(block, 4, width);
    // Colour and mask rows are counted together, so an image one pixel high stores 2.
    block = withU32(block, 8, 2);
    block = withU16(block, 12, 1);
    block = withU16(block, 14, 1);
    // The header and the first eight bytes of the entry. The entry's width is a single byte, which
    // cannot hold 1025, so the true width stands only in the bitmap header.
    Bytes ico{0, 0, 1, 0, 1, 0, 0, 1, 2, 0, 1, 0, 1, 0};
    // Makes room for the entry's size and offset fields; withU32 would throw on the 14 bytes
    // present so far.
    ico.resize(22, 0);
    ico = withU32(ico, 14, static_cast<std::uint32_t>(block.size()));
    ico = withU32(ico, 18, 22);
    ico.insert(ico.end(), block.begin(), block.end());
    return ico;
}();
// Starts with the PNG signature where an ICO file has its reserved zero and type. The cases store
// it under an .ico name and a .png name and expect the same refusal, so the content must decide
// and not the name.
const Bytes kNotAnIcon{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0};
// The two letters that open a DOS program, then zeros. The field at 0x3C that should lead to the
// PE header is zero as well, so it points back at the start, where no PE signature stands.
const Bytes kFakeExe = [] {
    Bytes exe(512, 0);
    exe[0] = 'M';
    exe[1] = 'Z';
    return exe;
}();

// Each case becomes a test of its own, named by the function at the end, so the names must be
// unique and hold nothing but letters, digits and underscores. The cases expect status 1, for a
// file that could not be handled, as against status 2 for a wrong command line.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(
        BadInputCase{"InfoOfAMissingFile",
                     {},
                     {"info", "missing.ico"},
                     1,
                     "missing.ico",
                     "cannot open: No such file or directory"},
        BadInputCase{
            "InfoOfAFolder", {}, {"info", "folder.ico"}, 1, "folder.ico", "is a directory"},
        // Opening a FIFO would wait for a writer; the tool must not hang.
        BadInputCase{"InfoOfAFifo",
                     {},
                     {"info", "pipe.ico"},
                     1,
                     "pipe.ico",
                     "not a regular file",
                     {"pipe.ico"}},
        BadInputCase{"ExtractOfAFifo",
                     {},
                     {"extract", "pipe.exe"},
                     1,
                     "pipe.exe",
                     "not a regular file",
                     {"pipe.exe"}},
        BadInputCase{"InfoOfAPngFile",
                     {{"picture.ico", kNotAnIcon}},
                     {"info", "picture.ico"},
                     1,
                     "picture.ico",
                     "not an ICO or CUR file"},
        BadInputCase{"InfoOfAFileCutInsideItsHeader",
                     {{"cut.ico", cut(goodIcon(), 4)}},
                     {"info", "cut.ico"},
                     1,
                     "cut.ico",
                     "not an ICO or CUR file"},
        BadInputCase{"TopngOfADirectoryLongerThanTheFile",
                     {{"long.ico", cut(kLongCount, 40)}},
                     {"topng", "long.ico", "out.png"},
                     1,
                     "long.ico",
                     "promises 300 images"},
        BadInputCase{"TopngOfAMissingFile",
                     {},
                     {"topng", "missing.ico", "out.png"},
                     1,
                     "missing.ico",
                     "No such file or directory"},
        BadInputCase{"TopngOfAFolder",
                     {},
                     {"topng", "folder.ico", "out.png"},
                     1,
                     "folder.ico",
                     "is a directory"},
        BadInputCase{"TopngOfAFileCutInsideItsImage",
                     {{"cut.ico", cut(goodIcon(), 2000)}},
                     {"topng", "cut.ico", "out.png"},
                     1,
                     "cut.ico",
                     "lies outside the file"},
        BadInputCase{"TopngOfAnOffsetBeyondTheEnd",
                     {{"far.ico", kFarOffset}},
                     {"topng", "far.ico", "out.png"},
                     1,
                     "far.ico",
                     "image 0: "},
        BadInputCase{"TopngOfAHeaderClaimingAHugeImage",
                     {{"huge.ico", kHugeHeader}},
                     {"topng", "huge.ico", "out.png"},
                     1,
                     "huge.ico",
                     "image 0: "},
        BadInputCase{"TopngOfAFileWithoutImages",
                     {{"empty.ico", kNoImages}},
                     {"topng", "empty.ico", "out.png"},
                     1,
                     "empty.ico",
                     "holds no icon images"},
        BadInputCase{"TopngOfAnImageThatIsNotThere",
                     {{"one.ico", goodIcon()}},
                     {"topng", "one.ico", "out.png", "--index", "5"},
                     1,
                     "one.ico",
                     "has no image 5 (it holds 1)"},
        BadInputCase{"TopngIntoAMissingFolder",
                     {{"one.ico", goodIcon()}},
                     {"topng", "one.ico", "nowhere/out.png"},
                     1,
                     "nowhere/out.png",
                     "No such file or directory"},
        BadInputCase{"TopngBelowAPlainFile",
                     {{"one.ico", goodIcon()}, {"plain", {'x'}}},
                     {"topng", "one.ico", "plain/out.png"},
                     1,
                     "plain/out.png",
                     "Not a directory"},
        BadInputCase{"TopngOverAFolder",
                     {{"one.ico", goodIcon()}},
                     {"topng", "--force", "one.ico", "folder.ico"},
                     1,
                     "folder.ico",
                     "is a directory"},
        BadInputCase{"TobmpOverAnExistingFile",
                     {{"one.ico", goodIcon()}, {"out.bmp", {'o'}}},
                     {"tobmp", "one.ico", "out.bmp"},
                     1,
                     "out.bmp",
                     "already exists (use --force to replace it)"},
        BadInputCase{"TobmpOfALyingSize",
                     {{"long.ico", kLongSize}},
                     {"tobmp", "long.ico", "out.bmp"},
                     1,
                     "long.ico",
                     "lies outside the file"},
        BadInputCase{"PackWithALyingInput",
                     {{"one.ico", goodIcon()}, {"far.ico", kFarOffset}},
                     {"pack", "out.ico", "one.ico", "far.ico"},
                     1,
                     "far.ico",
                     "lies outside the file"},
        BadInputCase{"PackWithATruncatedDirectory",
                     {{"one.ico", goodIcon()}, {"long.ico", cut(kLongCount, 40)}},
                     {"pack", "out.ico", "one.ico", "long.ico"},
                     1,
                     "long.ico",
                     "promises 300 images"},
        BadInputCase{"PackWithAnImageTooSmallToKeep",
                     {{"tiny.ico", kTinyBlock}},
                     {"pack", "out.ico", "tiny.ico"},
                     1,
                     "tiny.ico",
                     "image 0 is too small"},
        BadInputCase{"PackOfMoreImagesThanTheProgramTakes",
                     {{"many.ico", kTooManyImages}},
                     {"pack", "out.ico", "many.ico"},
                     1,
                     "many.ico",
                     "holds 1001 images; at most 1000 are taken from one file"},
        BadInputCase{"PackOfImagesSharingOneBlock",
                     {{"shared.ico", kSharedBlock}},
                     {"pack", "out.ico", "shared.ico"},
                     1,
                     "shared.ico",
                     "image 4 repeats bytes of the file already copied 4 times over"},
        BadInputCase{"InsertOfImagesSharingOneBlock",
                     {{"one.ico", goodIcon()}, {"shared.ico", kSharedBlock}},
                     {"insert", "one.ico", "shared.ico"},
                     1,
                     "shared.ico",
                     "repeats bytes of the file"},
        BadInputCase{"PackOfAnImageThatCannotBeShown",
                     {{"one.ico", goodIcon()}, {"rle.ico", kUndrawable}},
                     {"pack", "out.ico", "one.ico", "rle.ico"},
                     1,
                     "rle.ico",
                     "image 0 cannot be shown: compressed icon images are not supported"},
        BadInputCase{"InsertOfAnImageThatCannotBeShown",
                     {{"one.ico", goodIcon()}, {"rle.ico", kUndrawable}},
                     {"insert", "one.ico", "rle.ico"},
                     1,
                     "rle.ico",
                     "image 0 cannot be shown"},
        BadInputCase{"TopngOfAnImageWiderThanAnyIcon",
                     {{"wide.ico", kWiderThanAnyIcon}},
                     {"topng", "wide.ico", "out.png"},
                     1,
                     "wide.ico",
                     "1025 x 1 pixels is not supported (at most 1024 x 1024)"},
        BadInputCase{"PackOfAnImageWiderThanAnyIcon",
                     {{"wide.ico", kWiderThanAnyIcon}},
                     {"pack", "out.ico", "wide.ico"},
                     1,
                     "wide.ico",
                     "1025 x 1 pixels"},
        BadInputCase{"PackWithAMissingInput",
                     {{"one.ico", goodIcon()}},
                     {"pack", "out.ico", "one.ico", "missing.ico"},
                     1,
                     "missing.ico",
                     "No such file or directory"},
        BadInputCase{"PackIntoAMissingFolder",
                     {{"one.ico", goodIcon()}},
                     {"pack", "nowhere/out.ico", "one.ico"},
                     1,
                     "nowhere/out.ico",
                     "No such file or directory"},
        BadInputCase{"InsertIntoAMissingTarget",
                     {{"one.ico", goodIcon()}},
                     {"insert", "missing.ico", "one.ico"},
                     1,
                     "missing.ico",
                     "does not exist"},
        BadInputCase{"InsertIntoAFolder",
                     {{"one.ico", goodIcon()}},
                     {"insert", "folder.ico", "one.ico"},
                     1,
                     "folder.ico",
                     "is a directory"},
        BadInputCase{"InsertIntoALyingTarget",
                     {{"one.ico", goodIcon()}, {"far.ico", kFarOffset}},
                     {"insert", "far.ico", "one.ico"},
                     1,
                     "far.ico",
                     "lies outside the file"},
        BadInputCase{"InsertOfALyingIcon",
                     {{"one.ico", goodIcon()}, {"long.ico", kLongSize}},
                     {"insert", "one.ico", "long.ico"},
                     1,
                     "long.ico",
                     "lies outside the file"},
        BadInputCase{"InsertOfAPicture",
                     {{"one.ico", goodIcon()}, {"picture.png", kNotAnIcon}},
                     {"insert", "one.ico", "picture.png"},
                     1,
                     "picture.png",
                     "not an ICO or CUR file"},
        BadInputCase{"ExtractOfAMissingFile",
                     {},
                     {"extract", "missing.exe"},
                     1,
                     "missing.exe",
                     "No such file or directory"},
        BadInputCase{
            "ExtractOfAFolder", {}, {"extract", "folder.ico"}, 1, "folder.ico", "is a directory"},
        BadInputCase{"ExtractOfAProgramWithoutIcons",
                     {{"fake.exe", kFakeExe}},
                     {"extract", "fake.exe"},
                     1,
                     "fake.exe",
                     "no icon images found"},
        BadInputCase{"ExtractOfAPlainFile",
                     {{"notes.txt", {'h', 'i', '\n'}}},
                     {"extract", "notes.txt"},
                     1,
                     "notes.txt",
                     "no icon images found"},
        // The engine's reasons in the tool's words.
        BadInputCase{"ExtractOfADosProgram",
                     {{"old.exe", kFakeExe}},
                     {"extract", "old.exe"},
                     1,
                     "old.exe",
                     "nor a Windows program (no PE header)"},
        BadInputCase{"ExtractOfAnIconWhoseOnlyImageIsTooSmall",
                     {{"tiny.ico", kTinyBlock}},
                     {"extract", "tiny.ico"},
                     1,
                     "tiny.ico",
                     "no usable icon image in this file: image 0 is too small to be an icon "
                     "image"},
        BadInputCase{"ExtractOfAnIconWhoseOnlyImageLies",
                     {{"far.ico", kFarOffset}},
                     {"extract", "far.ico"},
                     1,
                     "far.ico",
                     "no usable icon image"},
        BadInputCase{"ExtractBelowAPlainFile",
                     {{"one.ico", goodIcon()}, {"plain", {'x'}}},
                     {"extract", "one.ico", "-o", "plain"},
                     1,
                     "plain",
                     "is not a folder"}),
    [](const testing::TestParamInfo<BadInputCase>& info) { return info.param.name; });

// Permissions only bind an ordinary user; as root these tests skip.
using PermissionsTest = CliTest;

// The target of an insert is replaced by renaming, which a folder allows
// even for a file its owner may not write; such a target is left alone.
TEST_F(PermissionsTest, AReadOnlyInsertTargetIsLeftAlone) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, for whom no file is read-only";
    writeFile(path("target.ico"), goodIcon());
    writeFile(path("icon.ico"), makeIconFile(16, 8));
    // Replaces the mode bits, which gives 0444. The scratch folder stays writable, so a rename
    // over the target would succeed, and the refusal has to come from a check the tool makes
    // itself.
    fs::permissions(path("target.ico"),
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const CliRun result = run({"insert", "target.ico", "icon.ico"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "morvane-cli: target.ico: is not writable\n");
    EXPECT_EQ(readFile(path("target.ico")), goodIcon());
}

TEST_F(PermissionsTest, NoOutputGoesIntoAFolderThatIsNotWritable) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, for whom every folder is writable";
    writeFile(path("icon.ico"), goodIcon());
    fs::create_directories(path("locked"));
    // Mode 0500 lets the folder be entered and listed, but no name can be created in it.
    fs::permissions(path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    // The first list spells out its type, from which the type of the others follows; bare braces
    // alone would not compile.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"topng", "icon.ico", "locked/out.png"},
          {"tobmp", "icon.ico", "locked/out.bmp"},
          {"pack", "locked/out.ico", "icon.ico"},
          {"extract", "icon.ico", "-o", "locked"}}) {
        // The loop uses EXPECT and not ASSERT, because leaving the test early would skip the line
        // that makes the folder writable again.
        const CliRun result = run(words);
        EXPECT_EQ(result.status, 1) << words[0];
        // The extract command is given a folder and picks the file name itself, so only the folder
        // part is compared.
        EXPECT_THAT(result.err, StartsWith("morvane-cli: locked/")) << words[0];
        EXPECT_THAT(result.err, HasSubstr("Permission denied")) << words[0];
    }
    fs::permissions(path("locked"), fs::perms::owner_all);
    EXPECT_TRUE(listTree(path("locked")).empty());
}

} // namespace
} // namespace clitest
