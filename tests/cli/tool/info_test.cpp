// info on generated and real ICO files, against icotool's listing.

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include <gmock/gmock.h>
#include <regex>
#include <sstream>

namespace clitest {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

using InfoTest = CliTest;

// "WIDTHxHEIGHT BITS" of every image, from our table and from icotool -l.
std::vector<std::string> ourSizes(const std::string& table) {
    std::vector<std::string> sizes;
    const std::regex row(R"(^  [0-9]+ +([0-9]+x[0-9]+) +([0-9]+) .*)");
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);)
        if (std::smatch m; std::regex_match(line, m, row))
            sizes.push_back(m[1].str() + " " + m[2].str());
    return sizes;
}

std::vector<std::string> icotoolSizes(const std::string& listing) {
    std::vector<std::string> sizes;
    const std::regex row(R"(--width=([0-9]+) --height=([0-9]+) --bit-depth=([0-9]+))");
    for (auto it = std::sregex_iterator(listing.begin(), listing.end(), row);
         it != std::sregex_iterator(); ++it)
        sizes.push_back((*it)[1].str() + "x" + (*it)[2].str() + " " + (*it)[3].str());
    return sizes;
}

TEST_F(InfoTest, AgreesWithIcotoolOnGeneratedAndRealFiles) {
    if (!hasProgram("icotool"))
        GTEST_SKIP() << "icotool is not installed";
    std::vector<fs::path> files;
    for (const FixtureFile& fixture : generatedIcons()) {
        writeFile(path(fixture.name), fixture.bytes);
        files.push_back(path(fixture.name));
    }
    for (const fs::path& real : realIcoFiles())
        files.push_back(real);
    for (const fs::path& file : files) {
        const CliRun info = run({"info", file.string()});
        EXPECT_EQ(info.status, 0) << file << info.err;
        EXPECT_THAT(info.out, HasSubstr(file.string() + ": icon file"));
        const auto ours = ourSizes(info.out);
        EXPECT_FALSE(ours.empty()) << info.out;
        EXPECT_EQ(ours, icotoolSizes(icotoolList(file))) << file << "\n" << info.out;
    }
}

TEST_F(InfoTest, JsonIsValidAndCarriesEveryField) {
    if (!hasPillow()) // Debian's python: the one whose json module we trust here
        GTEST_SKIP() << "Debian's python3 is not installed";
    Bytes several = generatedIcons().back().bytes;
    writeFile(path("several.ico"), several);
    writeFile(path("cursor.cur"), asCursor(makeIconFile(32, 32)));
    const CliRun info = run({"info", "--json", "several.ico", "cursor.cur", "missing.ico"});
    EXPECT_EQ(info.status, 1); // the missing file
    EXPECT_THAT(info.err, HasSubstr("morvane-cli: missing.ico: cannot open"));
    writeFile(path("info.json"), Bytes(info.out.begin(), info.out.end()));
    const auto summary = shellOutput(
        "/usr/bin/python3 -c \"import json,sys\n"
        "d=json.load(open(sys.argv[1]))\n"
        "for f in d:\n"
        "  print(f['file'], f.get('type','-'), f.get('error','-') != '-',"
        " ' '.join('%dx%dx%d/%s/%d/%d/%d' % (i['width'], i['height'], i['bitCount'], i['format'],"
        " i['bytes'], i['offset'], i['entry']['offset']) for i in f.get('images', [])))\" " +
        shellQuoted(path("info.json").string()));
    ASSERT_TRUE(summary) << info.out;
    EXPECT_EQ(*summary, "several.ico icon False 16x16x32/bmp/1128/54/54 "
                        "32x32x8/bmp/2216/1182/1182 256x256x32/bmp/270376/3398/3398\n"
                        "cursor.cur cursor False 32x32x32/bmp/4264/22/22\n"
                        "missing.ico - True \n");
}

// File names are bytes and need not be UTF-8; the JSON must stay valid
// UTF-8 all the same: a valid name passes as it is, every byte of a broken
// sequence becomes U+FFFD.
TEST_F(InfoTest, JsonReplacesInvalidUtf8InFileNames) {
    if (!hasPillow()) // Debian's python: the one whose json module we trust here
        GTEST_SKIP() << "Debian's python3 is not installed";
    struct Case {
        std::string name;
        const char* shown; // Python's ascii() of the name read back
    };
    const Case cases[] = {
        {"plain\xc3\xa9\xe5\x9b\xbe.ico", "'plain\\xe9\\u56fe.ico'"}, // valid: kept
        {"latin\xe9.ico", "'latin\\ufffd.ico'"},                      // Latin-1 byte
        {"cut\xe5\x9b.ico", "'cut\\ufffd\\ufffd.ico'"},               // cut short
        {"over\xc0\xaf.ico", "'over\\ufffd\\ufffd.ico'"},             // overlong
        {"half\xed\xa0\x80.ico", "'half\\ufffd\\ufffd\\ufffd.ico'"},  // a surrogate
        {"stray\x80.ico", "'stray\\ufffd.ico'"},                      // lone continuation
    };
    std::vector<std::string> words{"info", "--json"};
    std::string expected;
    for (const Case& c : cases) {
        writeFile(path(c.name), makeIconFile(16, 32));
        words.push_back(c.name);
        expected += std::string(c.shown) + "\n";
    }
    const CliRun info = run(words);
    ASSERT_EQ(info.status, 0) << info.err;
    writeFile(path("info.json"), Bytes(info.out.begin(), info.out.end()));
    const auto names = shellOutput("/usr/bin/python3 -c \"import json,sys\n"
                                   "d=json.load(open(sys.argv[1], encoding='utf-8'))\n"
                                   "for f in d: print(ascii(f['file']))\" " +
                                   shellQuoted(path("info.json").string()));
    ASSERT_TRUE(names) << info.out;
    EXPECT_EQ(*names, expected);
}

TEST_F(InfoTest, ShowsTheSoundImagesOfAFileWithALyingEntry) {
    Bytes ico = joinIconFiles({makeIconFile(16, 32), makeIconFile(32, 32)});
    ico[icoEntryOffsetForTest(1) + 12] = 0xFF; // image 1's offset far beyond the end
    ico[icoEntryOffsetForTest(1) + 13] = 0xFF;
    ico[icoEntryOffsetForTest(1) + 14] = 0xFF;
    writeFile(path("lying.ico"), ico);
    const CliRun info = run({"info", "lying.ico"});
    EXPECT_EQ(info.status, 1);
    EXPECT_THAT(info.out, HasSubstr("16x16"));
    EXPECT_THAT(info.err, HasSubstr("morvane-cli: lying.ico: image 1: "));
    EXPECT_THAT(info.err, HasSubstr("lies outside the file"));
}

// Images whose header reads but which the icon reader cannot decode are
// listed with their sizes, marked, and make the exit status 1.
struct UndrawableCase {
    const char* name;
    std::size_t at; // a byte of image 1's block header
    std::uint8_t value;
    const char* reason;
};

class InfoOfUndrawable : public CliTest, public testing::WithParamInterface<UndrawableCase> {};

TEST_P(InfoOfUndrawable, MarksTheImageAndFails) {
    const UndrawableCase& c = GetParam();
    const Bytes first = makeIconFile(16, 32);
    Bytes ico = joinIconFiles({first, makeIconFile(32, 8)});
    const std::size_t block = 6 + 2 * 16 + (first.size() - 22);
    ico.at(block + c.at) = c.value;
    writeFile(path("bad.ico"), ico);
    const CliRun info = run({"info", "bad.ico"});
    EXPECT_EQ(info.status, 1);
    EXPECT_THAT(info.out, HasSubstr("32x32"));
    EXPECT_THAT(info.out, HasSubstr("! cannot be shown: "));
    EXPECT_THAT(info.err, HasSubstr("morvane-cli: bad.ico: image 1: cannot be shown: "));
    EXPECT_THAT(info.err, HasSubstr(c.reason));
    EXPECT_THAT(info.err, testing::Not(HasSubstr("image 0")));
}

const UndrawableCase kUndrawable[] = {
    {"RunLengthRows", 16, 1, "compressed icon images are not supported"},
    {"TwoBitsPerPixel", 14, 2, "2 bits per pixel is not supported"},
    {"NoBitCount", 14, 0, "0 bits per pixel is not supported"},
};

INSTANTIATE_TEST_SUITE_P(Table, InfoOfUndrawable, testing::ValuesIn(kUndrawable),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace clitest
