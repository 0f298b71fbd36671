// The extraction engine on ICO files and executables built in the test.

#include "tests/iconfile/extraction/extraction_fixture.h"
#include "tests/support/shell.h"

#include <sys/stat.h>

namespace extraction_test {
namespace {

using testpe::bmpIconBlock;
using testpe::pngIconBlock;

const char* const kNoIcons = "此文件不存在图标文件";

TEST_F(FolderExtractionTest, IcoPartsAreNumberedByIndexThenByFreeName) {
    const auto path = source(
        "three.ico", testpe::buildIco({bmpIconBlock(16, 16, 4, 1), bmpIconBlock(32, 32, 32, 2),
                                       bmpIconBlock(48, 48, 8, 3)}));
    EXPECT_EQ(extract(path), 3);
    EXPECT_EQ(files_,
              (std::vector<std::string>{part("ic0_0.ico"), part("ic1_0.ico"), part("ic2_0.ico")}));
    EXPECT_EQ(lines_,
              (std::vector<std::string>{" 0# 16x16x4bits", " 1# 32x32x32bits", " 2# 48x48x8bits"}));
    clearLists();
    EXPECT_EQ(extract(path), 3);
    EXPECT_EQ(files_,
              (std::vector<std::string>{part("ic0_1.ico"), part("ic1_1.ico"), part("ic2_1.ico")}));
    EXPECT_EQ(lines_[2], " 2# 48x48x8bits");
    EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(FolderExtractionTest, ExecutablePartsAreNumberedByListCount) {
    std::vector<Bytes> five, three;
    for (int i = 0; i < 5; ++i)
        five.push_back(bmpIconBlock(32, 32, 8, i));
    for (int i = 0; i < 3; ++i)
        three.push_back(bmpIconBlock(16, 16, 24, i));
    const auto first = source("five.exe", peWithIcons(five).bytes);
    const auto second = source("three.dll", peWithIcons(three, true).bytes);
    EXPECT_EQ(extract(first), 5);
    EXPECT_EQ(files_.back(), part("ic4_0.ico"));
    clearLists();
    EXPECT_EQ(extract(second), 3);
    EXPECT_EQ(files_,
              (std::vector<std::string>{part("ic0_1.ico"), part("ic1_1.ico"), part("ic2_1.ico")}));
    EXPECT_EQ(lines_, (std::vector<std::string>{" 0# 16x16x24bits", " 1# 16x16x24bits",
                                                " 2# 16x16x24bits"}));
    // Lists handed in with entries already: numbers and indexes go on from them.
    EXPECT_EQ(extract(second), 6);
    EXPECT_EQ(files_[3], part("ic3_1.ico")); // ic3_0 is left from the first call
    EXPECT_EQ(lines_[5], " 5# 16x16x24bits");
}

// The in-memory road: the caller's kind overrides the name, and every part
// comes with the first number of its name, so nothing has to be parsed back
// out of the file names.
TEST_F(FolderExtractionTest, InMemorySourcesTellEachPartsNumber) {
    Bytes tiny(30, 0); // too small for a bitmap header: skipped
    const Bytes ico =
        testpe::buildIco({bmpIconBlock(16, 16, 4, 1), tiny, bmpIconBlock(32, 32, 8, 2)});
    const Bytes exe = peWithIcons({bmpIconBlock(16, 16, 4, 1), bmpIconBlock(24, 24, 8, 2)}).bytes;
    using Kind = iconfile::IconSource::Kind;
    struct Case {
        const char* name; // a name whose extension says the other kind
        const Bytes* bytes;
        Kind kind;
        std::vector<std::size_t> numbers;
    };
    const Case cases[] = {
        {"icon.exe", &ico, Kind::IconFile, {0, 2}},
        {"program.ico", &exe, Kind::Executable, {0, 1}},
    };
    for (const Case& c : cases) {
        clearLists();
        std::vector<std::size_t> numbers;
        engine().ExtractIcons(iconfile::IconSource{c.name, *c.bytes, c.kind}, files_, lines_,
                              numbers);
        EXPECT_EQ(numbers, c.numbers) << c.name;
        ASSERT_EQ(files_.size(), numbers.size()) << c.name;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            EXPECT_TRUE(platform::files::extractFileName(files_[i]).starts_with(
                "ic" + std::to_string(numbers[i]) + "_"))
                << files_[i];
    }
    EXPECT_TRUE(messages_.messages.empty());
}

// What each kind of source gives for one image, and how the part is described.
struct OneImageCase {
    const char* name;
    const char* extension;
    Bytes block;
    bool kept;
    const char* line;
};

class OneImage : public FolderExtractionTest, public testing::WithParamInterface<OneImageCase> {};

TEST_P(OneImage, KeptOrSkippedAsTheSourceKindSays) {
    const OneImageCase& c = GetParam();
    const bool ico = platform::files::lowerCase(c.extension) == ".ico";
    const Bytes file = ico ? testpe::buildIco({c.block}) : peWithIcons({c.block}).bytes;
    const auto path = source(std::string("one") + c.extension, file);
    EXPECT_EQ(extract(path), c.kept ? 1 : 0);
    EXPECT_TRUE(messages_.messages.empty());
    if (!c.kept) {
        EXPECT_FALSE(platform::files::fileExists(part("ic0_0.ico")));
        return;
    }
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_EQ(lines_[0], c.line);
    EXPECT_EQ(partBlock(files_[0]), c.block); // copied byte for byte
}

const OneImageCase kOneImage[] = {
    {"Monochrome16InExecutableIsTooSmall", ".exe", bmpIconBlock(16, 16, 1), false, ""},
    {"Monochrome16InIcoIsKept", ".ico", bmpIconBlock(16, 16, 1), true, " 0# 16x16x1bits"},
    {"Big256InExecutableIs0x0", ".exe", bmpIconBlock(256, 256, 32), true, " 0# 0x0x32bits"},
    {"Big256InIcoIs0x0", ".ico", bmpIconBlock(256, 256, 32), true, " 0# 0x0x32bits"},
    {"PngInExecutableIsRejected", ".exe", pngIconBlock(48, 48), false, ""},
    {"PngInIcoKeepsItsBytes", ".ico", pngIconBlock(48, 48), true, " 0# 48x48x32bits"},
    {"Png256InIco", ".ico", pngIconBlock(256, 256), true, " 0# 0x0x32bits"},
    {"RgbPngInIco", ".ico", pngIconBlock(20, 24, 2, 8), true, " 0# 20x24x24bits"},
    // The PNG signature with no IHDR behind it: still a block of 40 bytes or
    // more, so it is copied, its numbers read from the bytes as a bitmap
    // header (width byte 0x0D from the signature, 64 / 2, 32 bits).
    {"PngSignatureWithoutAHeaderInIcoIsKept", ".ico",
     [] {
         Bytes b{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 64, 0, 0, 0, 1, 0, 32, 0};
         b.resize(48, 0xAB);
         return b;
     }(),
     true, " 0# 13x32x32bits"},
    {"BadBitCountInExecutable", ".exe",
     [] {
         Bytes b = bmpIconBlock(32, 32, 8);
         b[14] = 3;
         return b;
     }(),
     false, ""},
    {"BadBitCountInIcoIsNotChecked", ".ico",
     [] {
         Bytes b = bmpIconBlock(32, 32, 8);
         b[14] = 3;
         return b;
     }(),
     true, " 0# 32x32x3bits"},
    {"WiderThan256InExecutable", ".exe", bmpIconBlock(257, 2, 8), false, ""},
    // The size limit for resources, at its edge.
    {"Resource200BytesInExecutableIsKept", ".exe",
     [] {
         Bytes b = bmpIconBlock(16, 16, 1);
         b.resize(200, 0);
         return b;
     }(),
     true, " 0# 16x16x1bits"},
    {"Resource199BytesInExecutableIsSkipped", ".exe",
     [] {
         Bytes b = bmpIconBlock(16, 16, 1);
         b.resize(199, 0);
         return b;
     }(),
     false, ""},
    {"UpperCaseIcoExtension", ".ICO", bmpIconBlock(16, 16, 1), true, " 0# 16x16x1bits"},
};

INSTANTIATE_TEST_SUITE_P(Table, OneImage, testing::ValuesIn(kOneImage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderExtractionTest, PartFileHasTheEntryOfThePartFileWriter) {
    const Bytes block = bmpIconBlock(48, 48, 4);
    const auto path = source("one.exe", peWithIcons({block}).bytes);
    ASSERT_EQ(extract(path), 1);
    const Bytes file = readAll(files_[0]);
    ASSERT_EQ(file.size(), 22 + block.size());
    const Bytes head(file.begin(), file.begin() + 22);
    Bytes expected = {0, 0, 1, 0, 1, 0, 48, 48, 16, 0, 1, 0, 4, 0};
    testpe::append32(expected, static_cast<std::uint32_t>(block.size()));
    testpe::append32(expected, 22);
    EXPECT_EQ(head, expected);
}

TEST_F(FolderExtractionTest, BadFirstEntryIsReplacedThroughTheResourceLookup) {
    // The data of icon 1 lies in another section than ".rsrc", so the walk of
    // the resource section computes a position past the end of the file;
    // the lookup by number maps it through the right section.
    testpe::PeOptions options;
    const Bytes away = bmpIconBlock(32, 32, 32, 9);
    options.icons = {{1, away, true}, {2, bmpIconBlock(16, 16, 8, 4)}};
    const auto built = testpe::buildPe(options);
    const auto path = source("away.exe", built.bytes);

    ASSERT_EQ(engine().ScanResourceSection(path), 0);
    ASSERT_EQ(engine().IconResourceCount, 2);
    EXPECT_EQ(
        engine().CheckIconImage(engine().IconResourceOffset[0], engine().IconResourceSize[0], path),
        1);

    EXPECT_EQ(extract(path), 2);
    EXPECT_EQ(partBlock(files_[0]), away);
    EXPECT_EQ(lines_[0], " 0# 32x32x32bits");
    EXPECT_EQ(engine().IconResourceOffset[0],
              static_cast<std::int64_t>(built.layout.dataOffsets[0]));
}

TEST_F(FolderExtractionTest, BadEntryWithoutAResourceOfItsNumberIsSkipped) {
    // Entry 0 is bad and there is no icon resource numbered 1 to replace it.
    testpe::PeOptions options;
    options.icons = {{5, bmpIconBlock(32, 32, 32), true}, {6, bmpIconBlock(16, 16, 8)}};
    const auto path = source("numbered.exe", testpe::buildPe(options).bytes);
    EXPECT_EQ(extract(path), 1);
    EXPECT_EQ(lines_[0], " 0# 16x16x8bits");
}

// Sources that are not executables with icons at all.
struct NoIconCase {
    const char* name;
    const char* fileName;
    Bytes bytes;
    bool message;
};

Bytes dosProgram() {
    Bytes b(4000, 0x90);
    b[0] = 'M';
    b[1] = 'Z';
    testpe::put32(b, 60, 0x40);
    return b;
}

class NoIcons : public FolderExtractionTest, public testing::WithParamInterface<NoIconCase> {};

TEST_P(NoIcons, GiveNoPartsAndTheRightMessage) {
    const auto path = source(GetParam().fileName, GetParam().bytes);
    EXPECT_EQ(extract(path), 0);
    EXPECT_TRUE(files_.empty());
    EXPECT_TRUE(lines_.empty());
    EXPECT_EQ(engine().IconResourceCount, 0);
    if (GetParam().message) {
        EXPECT_EQ(messages_.messages, std::vector<std::string>{kNoIcons});
    } else
        EXPECT_TRUE(messages_.messages.empty());
}

const NoIconCase kNoIconCases[] = {
    {"DosProgram", "old.exe", dosProgram(), true},
    {"TextFileNamedExe", "notes.exe", Bytes(5000, 'a'), true},
    {"EmptyFileNamedExe", "empty.exe", {}, true},
    {"SignatureOnlyAtPositionZero", "zero.exe",
     [] {
         // The DOS header field points at zeros; the search must not
         // take the signature at position 0.
         Bytes b(300, 0);
         b[0] = 'P';
         b[1] = 'E';
         testpe::put32(b, 60, 0x40);
         return b;
     }(),
     true},
    {"SignatureBeyondTheSearch", "late.exe",
     [] {
         Bytes b = dosProgram();
         b[3597] = 'P';
         b[3598] = 'E';
         b[3599] = 0;
         b[3600] = 0;
         return b;
     }(),
     true},
    {"PeWithoutResourceSection", "nores.exe",
     [] {
         testpe::PeOptions o;
         o.withResourceSection = false;
         return testpe::buildPe(o).bytes;
     }(),
     false},
    {"PeWithoutIconResources", "noicons.exe",
     [] {
         testpe::PeOptions o;
         o.withIconType = false;
         o.icons = {{1, bmpIconBlock(32, 32, 8)}};
         return testpe::buildPe(o).bytes;
     }(),
     false},
    {"ResourceSectionWithAnotherName", "other.exe",
     [] {
         testpe::PeOptions o;
         o.resourceSectionName = ".rsrc2";
         o.icons = {{1, bmpIconBlock(32, 32, 8)}};
         return testpe::buildPe(o).bytes;
     }(),
     false},
};

INSTANTIATE_TEST_SUITE_P(Table, NoIcons, testing::ValuesIn(kNoIconCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderExtractionTest, MissingSourcesShowTheirMessages) {
    const std::string ico = sources_ + "missing.ico";
    const std::string exe = sources_ + "missing.exe";
    EXPECT_EQ(extract(ico), -1);
    EXPECT_EQ(extract(exe), 0);
    EXPECT_EQ(messages_.messages,
              (std::vector<std::string>{"无法打开" + ico + "!", "无法打开文件" + exe}));
    EXPECT_EQ(engine().ScanResourceSection(exe), 1);
    EXPECT_EQ(engine().FindIconResources(exe), 2);
    EXPECT_EQ(engine().CheckIconImage(0, 100, exe), 1);
    EXPECT_EQ(messages_.messages.size(), 4u);
    EXPECT_EQ(messages_.messages.back(), "无法打开文件" + exe);
}

// The PE header found only by searching the first 3600 bytes: a signature
// starting at 3596 (its last byte at 3599) is the last one found; at 3597 it
// ends past the search and the file holds no icons for the program.
TEST_F(FolderExtractionTest, PeHeaderFoundOnlyBySearching) {
    struct Case {
        std::uint32_t peOffset;
        int parts;
        bool message;
    };
    const Case cases[] = {{0x400, 2, false}, {3596, 2, false}, {3597, 0, true}};
    for (const Case& c : cases) {
        testpe::PeOptions options;
        options.dosHeaderPointsAtPe = false;
        options.peOffset = c.peOffset;
        options.icons = {{1, bmpIconBlock(32, 32, 8)}, {2, bmpIconBlock(24, 24, 4)}};
        const auto path =
            source("hidden" + std::to_string(c.peOffset) + ".exe", testpe::buildPe(options).bytes);
        clearLists();
        messages_.messages.clear();
        EXPECT_EQ(extract(path), c.parts) << c.peOffset;
        if (c.parts == 2) {
            EXPECT_EQ(lines_[1], " 1# 24x24x4bits");
        }
        EXPECT_EQ(messages_.messages,
                  c.message ? std::vector<std::string>{kNoIcons} : std::vector<std::string>{})
            << c.peOffset;
    }
}

// At most 250 section headers are examined for ".rsrc": a file whose
// resource section has index 249 gives its icons, one where it has index
// 250 none (and no message). The section table is moved to the end of the
// file through the optional header's size so that it has room.
TEST_F(FolderExtractionTest, AtMost250SectionsAreExamined) {
    for (const std::size_t rsrcIndex : {std::size_t{249}, std::size_t{250}}) {
        auto built = peWithIcons({bmpIconBlock(32, 32, 8, 1), bmpIconBlock(16, 16, 4, 2)});
        Bytes& b = built.bytes;
        const auto& layout = built.layout;
        const Bytes rsrc(b.begin() + static_cast<std::ptrdiff_t>(layout.sectionTable + 40),
                         b.begin() + static_cast<std::ptrdiff_t>(layout.sectionTable + 80));
        const std::size_t table = b.size();
        testpe::put16(b, layout.peOffset + 20,
                      static_cast<std::uint32_t>(table - layout.peOffset - 24));
        const std::size_t count = 260;
        testpe::put16(b, layout.peOffset + 6, static_cast<std::uint32_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            Bytes header(40, 0);
            if (i == rsrcIndex) {
                header = rsrc;
            } else {
                const std::string name = ".s" + std::to_string(i);
                std::copy(name.begin(), name.end(), header.begin());
            }
            b.insert(b.end(), header.begin(), header.end());
        }
        const auto path = source("sections" + std::to_string(rsrcIndex) + ".exe", b);
        clearLists();
        EXPECT_EQ(extract(path), rsrcIndex < 250 ? 2 : 0) << rsrcIndex;
        EXPECT_TRUE(messages_.messages.empty()) << rsrcIndex;
    }
}

TEST_F(FolderExtractionTest, AtMostAThousandImages) {
    std::vector<Bytes> blocks;
    for (int i = 0; i < 1010; ++i)
        blocks.push_back(bmpIconBlock(16, 16, 1, i));
    const auto ico = source("claims2000.ico", testpe::buildIco(blocks, 2000));
    EXPECT_EQ(extract(ico), 1000);
    EXPECT_EQ(files_.back(), part("ic999_0.ico"));

    std::vector<Bytes> big;
    for (int i = 0; i < 1005; ++i)
        big.push_back(bmpIconBlock(16, 16, 4, i));
    const auto exe = source("many.exe", peWithIcons(big).bytes);
    clearLists();
    EXPECT_EQ(extract(exe), 1000);
    EXPECT_EQ(engine().IconResourceCount, 1000);
    EXPECT_EQ(partBlock(files_.back()), big[999]);
}

// The change for 64-bit files: the section table is found through the size
// of the optional header, so both kinds give all of their icons.
class Bitness : public FolderExtractionTest, public testing::WithParamInterface<bool> {};

TEST_P(Bitness, ExecutableGivesEveryIcon) {
    const std::vector<Bytes> blocks = {bmpIconBlock(16, 16, 4, 1), bmpIconBlock(32, 32, 32, 2),
                                       bmpIconBlock(48, 48, 8, 3), bmpIconBlock(24, 24, 24, 4)};
    const auto path =
        source(GetParam() ? "x64.exe" : "x86.exe", peWithIcons(blocks, GetParam()).bytes);
    ASSERT_EQ(extract(path), 4);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(partBlock(files_[i]), blocks[i]) << i;
    }
    EXPECT_EQ(lines_, (std::vector<std::string>{" 0# 16x16x4bits", " 1# 32x32x32bits",
                                                " 2# 48x48x8bits", " 3# 24x24x24bits"}));
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, Bitness, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pe64" : "Pe32"; });

TEST_F(FolderExtractionTest, OnlyTheFirstLanguageIsTaken) {
    // Give icon 1 a second language whose data is a different image.
    testpe::PeOptions options;
    const Bytes english = bmpIconBlock(32, 32, 8, 1);
    options.icons = {{1, english}, {2, bmpIconBlock(16, 16, 24, 2)}};
    auto built = testpe::buildPe(options);
    // Language directory of icon 1: make it claim two languages, the second
    // pointing at icon 2's data entry.
    const auto& layout = built.layout;
    testpe::put16(built.bytes, layout.languageDirectories[0] + 14, 2);
    // The second language entry overlaps the next directory's header; it is
    // never read, which is the point.
    const auto path = source("languages.exe", built.bytes);
    ASSERT_EQ(extract(path), 2);
    EXPECT_EQ(partBlock(files_[0]), english);
}

struct CheckCase {
    const char* name;
    std::int64_t offset;
    std::uint32_t size;
    std::function<void(Bytes&)> change;
    int result;
};

class Check : public FolderExtractionTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(Check, ImageRules) {
    Bytes file(100, 0);
    Bytes block = bmpIconBlock(32, 32, 8);
    file.insert(file.end(), block.begin(), block.end());
    GetParam().change(file);
    const auto path = source("check.exe", file);
    EXPECT_EQ(engine().CheckIconImage(GetParam().offset, GetParam().size, path), GetParam().result);
}

const CheckCase kChecks[] = {
    {"Good", 100, 2000, [](Bytes&) {}, 0},
    {"NegativeOffset", -1, 2000, [](Bytes&) {}, 1},
    {"OffsetPastEnd", 100000, 10, [](Bytes&) {}, 1},
    {"BlockPastEnd", 100, 0xFFFFFFFFu, [](Bytes&) {}, 1},
    {"SizeBelow40", 100, 39, [](Bytes&) {}, 1},
    {"Size40AtTheEnd", 100, 40, [](Bytes&) {}, 0},
    {"BitCount0", 100, 2000, [](Bytes& b) { b[114] = 0; }, 0},
    {"BitCount2", 100, 2000, [](Bytes& b) { b[114] = 2; }, 1},
    {"BitCount32", 100, 2000, [](Bytes& b) { b[114] = 32; }, 0},
    {"BitCountHighByte", 100, 2000, [](Bytes& b) { b[115] = 1; }, 1},
    {"Width256", 100, 2000, [](Bytes& b) { testpe::put32(b, 104, 256); }, 0},
    {"Width257", 100, 2000, [](Bytes& b) { testpe::put32(b, 104, 257); }, 1},
    {"NegativeWidthPassesTheSignedTest", 100, 2000,
     [](Bytes& b) { testpe::put32(b, 104, 0xFFFFFFF0u); }, 0},
    {"Height512", 100, 2000, [](Bytes& b) { testpe::put32(b, 108, 512); }, 0},
    {"Height513", 100, 2000, [](Bytes& b) { testpe::put32(b, 108, 513); }, 1},
};

INSTANTIATE_TEST_SUITE_P(Table, Check, testing::ValuesIn(kChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FolderExtractionTest, WriteIconPartRefusesWhatItCannotDo) {
    const Bytes block = bmpIconBlock(32, 32, 8);
    const auto path = source("one.ico", testpe::buildIco({block}));
    int width = -1, height = -1, bits = -1;
    EXPECT_EQ(engine().WriteIconPart(22, static_cast<std::uint32_t>(block.size()), part("a.ico"),
                                     path, width, height, bits),
              0);
    EXPECT_EQ(std::tie(width, height, bits), std::make_tuple(32, 32, 8));
    EXPECT_EQ(partBlock(part("a.ico")), block);
    // Replacing an existing part is allowed, unless it is read-only.
    EXPECT_EQ(engine().WriteIconPart(22, 100, part("a.ico"), path, width, height, bits), 0);
    EXPECT_EQ(readAll(part("a.ico")).size(), 122u);
    ::chmod(part("a.ico").c_str(), 0444);
    EXPECT_EQ(engine().WriteIconPart(22, 200, part("a.ico"), path, width, height, bits), 1);
    EXPECT_EQ(readAll(part("a.ico")).size(), 122u);

    EXPECT_EQ(engine().WriteIconPart(100000, 40, part("b.ico"), path, width, height, bits), 1);
    EXPECT_EQ(engine().WriteIconPart(22, 0xFFFFFFF0u, part("b.ico"), path, width, height, bits), 1);
    EXPECT_EQ(engine().WriteIconPart(22, 100, work_ + "missing/b.ico", path, width, height, bits),
              1);
    EXPECT_EQ(
        engine().WriteIconPart(22, 100, part("b.ico"), sources_ + "gone.ico", width, height, bits),
        1);
    EXPECT_FALSE(platform::files::fileExists(part("b.ico")));
}

TEST_F(FolderExtractionTest, TakenNamesAreNeverOverwrittenNorFollowed) {
    // Whatever holds a name (a file, a folder, a link to somewhere else) the
    // part moves on to the next free name and nothing there is touched.
    ASSERT_TRUE(platform::files::writeFile(part("ic1_0.ico"), Bytes{1, 2, 3}));
    std::filesystem::create_directory(part("ic0_0.ico"));
    const std::string target = root_ + "/elsewhere.ico";
    std::filesystem::create_symlink(target, part("ic2_0.ico"));
    const auto path =
        source("three.ico", testpe::buildIco({bmpIconBlock(16, 16, 1), bmpIconBlock(16, 16, 4),
                                              bmpIconBlock(16, 16, 8)}));
    EXPECT_EQ(extract(path), 3);
    EXPECT_EQ(files_,
              (std::vector<std::string>{part("ic0_1.ico"), part("ic1_1.ico"), part("ic2_1.ico")}));
    EXPECT_EQ(readAll(part("ic1_0.ico")), (Bytes{1, 2, 3}));
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(FolderExtractionTest, UnwritableFolderGivesNoPartsAndNamesThePartFile) {
    const auto path = source("one.ico", testpe::buildIco({bmpIconBlock(16, 16, 4)}));
    const std::string folder = root_ + "/no-such-folder/";
    iconfile::IconExtractor elsewhere(folder, messages_);
    EXPECT_EQ(elsewhere.ExtractIcons(path, files_, lines_), 0);
    EXPECT_TRUE(lines_.empty());
    EXPECT_EQ(messages_.messages, std::vector<std::string>{"无法写入文件" + folder + "ic0_0.ico"});
    EXPECT_EQ(elsewhere.unwrittenPart(), folder + "ic0_0.ico");
}

TEST_F(FolderExtractionTest, PartFilesReadBackWithIcotool) {
    if (!test_support::hasProgram("icotool"))
        GTEST_SKIP() << "icotool (icoutils) is not installed";
    const auto path = source(
        "pair.exe", peWithIcons({bmpIconBlock(48, 48, 8), bmpIconBlock(256, 256, 32)}).bytes);
    ASSERT_EQ(extract(path), 2);
    const std::string listing = root_ + "/listing.txt";
    const std::string command = "icotool -l " + files_[0] + " " + files_[1] + " > " + listing;
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Bytes text = readAll(listing);
    const std::string out(text.begin(), text.end());
    EXPECT_NE(out.find("--width=48 --height=48 --bit-depth=8"), std::string::npos) << out;
    EXPECT_NE(out.find("--width=256 --height=256 --bit-depth=32"), std::string::npos) << out;
}

} // namespace
} // namespace extraction_test
