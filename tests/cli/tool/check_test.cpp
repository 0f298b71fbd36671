// check over files that other writers and our own commands made (no false
// error), over a damaged file (each defect found, the exit status and the
// JSON), and check --fix read back by Pillow and ImageMagick, pixel for
// pixel, on generated and real files.

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include <gmock/gmock.h>

#include <sstream>

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::Not;
namespace fs = std::filesystem;

using CheckTest = CliTest;

const std::string kFrames = std::string(MORVANE_SOURCE_DIR) + "/tests/cli/tool/ico_frames.py";

// Every picture of the file as Pillow decodes it, in any order.
std::optional<std::string> pillowFrames(const fs::path& ico) {
    return shellOutput(std::string(test_support::kPython) + " " + shellQuoted(kFrames) + " " +
                       shellQuoted(ico) + " 2>/dev/null");
}

// The same as ImageMagick reads it: size and pixel signature of each frame.
std::optional<std::string> magickFrames(const fs::path& ico) {
    return shellOutput("/usr/bin/identify -format '%wx%h %#\\n' " + shellQuoted(ico) +
                       " 2>/dev/null | sort");
}

// A 256-pixel RGBA picture with soft edges, by Pillow.
bool makeSourcePicture(const fs::path& png) {
    return test_support::run(std::string(test_support::kPython) +
                             " -c \"from PIL import Image, ImageDraw\n"
                             "im = Image.new('RGBA', (256, 256), (0, 0, 0, 0))\n"
                             "d = ImageDraw.Draw(im)\n"
                             "d.ellipse((16, 16, 240, 240), fill=(200, 40, 90, 255))\n"
                             "d.rectangle((90, 90, 170, 170), fill=(20, 160, 220, 128))\n"
                             "im.save(__import__('sys').argv[1])\" " +
                             shellQuoted(png));
}

std::vector<std::string> errorLines(const std::string& out) {
    std::vector<std::string> errors;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (line.find(": error: ") != std::string::npos)
            errors.push_back(line);
    return errors;
}

TEST_F(CheckTest, FindsNoErrorInFilesOtherWritersAndOurCommandsMade) {
    if (!hasPillow() || !hasProgram("icotool") || !hasProgram("/usr/bin/convert"))
        GTEST_SKIP() << "Pillow, icotool or ImageMagick is missing";
    ASSERT_TRUE(makeSourcePicture(path("source.png")));
    const std::string py = std::string(test_support::kPython) + " -c ";
    const std::string resized = py + "\"from PIL import Image\nimport sys\n"
                                     "im = Image.open(sys.argv[1])\n"
                                     "for s in (16, 24, 32, 48, 256):\n"
                                     "  im.resize((s, s)).save('%s/s%d.png' % (sys.argv[2], s))\" " +
                                shellQuoted(path("source.png")) + " " + shellQuoted(scratch());
    ASSERT_TRUE(test_support::run(resized));
    struct Writer {
        const char* name;
        std::string command; // makes NAME.ico in the scratch folder
    };
    const std::string at = shellQuoted(scratch()) + "/";
    const Writer writers[] = {
        {"pillow", py + "\"from PIL import Image\nimport sys\n"
                        "Image.open(sys.argv[1]).save(sys.argv[2], sizes=[(16,16),(24,24),(32,32),"
                        "(48,48),(256,256)])\" " +
                        at + "source.png " + at + "pillow.ico"},
        {"magick", "/usr/bin/convert " + at + "source.png -define icon:auto-resize=256,48,32,24,16 " +
                       at + "magick.ico"},
        {"icotool", "icotool -c -o " + at + "icotool.ico -r " + at + "s256.png " + at + "s48.png " +
                        at + "s32.png " + at + "s24.png " + at + "s16.png"},
        {"create", std::string(MORVANE_CLI) + " create " + at + "create.ico " + at + "source.png"},
        {"create-png", std::string(MORVANE_CLI) + " create --png-from 256 " + at +
                           "create-png.ico " + at + "source.png"},
        {"create-8", std::string(MORVANE_CLI) + " create --depth 8 --sizes 16,32,48 " + at +
                         "create-8.ico " + at + "source.png"},
    };
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.name);
        ASSERT_TRUE(test_support::run(writer.command)) << writer.command;
        const CliRun check = run({"check", std::string(writer.name) + ".ico"});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_THAT(errorLines(check.out), testing::IsEmpty()) << check.out;
        EXPECT_THAT(check.out, testing::ContainsRegex(std::string(writer.name) +
                                                      "\\.ico: (0 errors,|no findings\n)"));
    }
    // Pillow and icotool write the standard entries; their files are clean
    // but for what their layout chooses (PNG below 256 pixels for Pillow).
    const CliRun icotool = run({"check", "icotool.ico"});
    EXPECT_THAT(icotool.out, HasSubstr("icotool.ico: no findings")) << icotool.out;
    const CliRun pillow = run({"check", "pillow.ico"});
    EXPECT_THAT(pillow.out, Not(HasSubstr("[entry-"))) << pillow.out;
}

// One file with several defects: each is named on its image with its code
// and severity, the exit status says there is an error, and the JSON
// carries the same findings.
TEST_F(CheckTest, NamesEachDefectAndFailsOnErrors) {
    Bytes ico = joinIconFiles({makeIconFile(16, 32), makeIconFile(32, 32), makeIconFile(48, 8)});
    ico[icoEntryOffsetForTest(1)] = 20;                    // width byte of image 1
    ico[icoEntryOffsetForTest(2) + 9] += 1;                // image 2's block past the end
    ico.insert(ico.end(), {1, 2, 3});                      // trailing bytes
    writeFile(path("bad icon.ico"), ico);
    const CliRun check = run({"check", "bad icon.ico"});
    EXPECT_EQ(check.status, 1);
    EXPECT_THAT(check.out, HasSubstr("morvane-cli: 'bad icon.ico': image 1: warning: the entry says "
                                     "20x32 but the bitmap is 32x32"));
    EXPECT_THAT(check.out, HasSubstr("[entry-size]"));
    EXPECT_THAT(check.out, HasSubstr("'bad icon.ico': image 2: error: "));
    EXPECT_THAT(check.out, HasSubstr("[block-outside-file]"));
    EXPECT_THAT(check.out, HasSubstr(": 1 error, "));

    if (!hasPillow())
        GTEST_SKIP() << "Debian's python3 is not installed";
    writeFile(path("fine.ico"), makeIconFile(32, 32));
    const CliRun json = run({"check", "--json", "bad icon.ico", "fine.ico", "missing.ico"});
    EXPECT_EQ(json.status, 1);
    writeFile(path("check.json"), Bytes(json.out.begin(), json.out.end()));
    const auto summary = shellOutput(std::string(test_support::kPython) +
                                     " -c \"import json,sys\n"
                                     "for f in json.load(open(sys.argv[1])):\n"
                                     "  print(f['file'], f['code'], f['severity'], f['image'],"
                                     " bool(f['message']))\" " +
                                     shellQuoted(path("check.json")));
    ASSERT_TRUE(summary) << json.out;
    EXPECT_THAT(*summary, HasSubstr("bad icon.ico entry-size warning 1 True\n"));
    EXPECT_THAT(*summary, HasSubstr("bad icon.ico block-outside-file error 2 True\n"));
    EXPECT_THAT(*summary, HasSubstr("bad icon.ico trailing-bytes note None True\n"));
    EXPECT_THAT(*summary, HasSubstr("missing.ico unreadable error None True\n"));
    EXPECT_THAT(*summary, Not(HasSubstr("fine.ico entry")));
}

TEST_F(CheckTest, UsageErrorsGiveStatusTwo) {
    writeFile(path("a.ico"), makeIconFile(16, 32));
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"check"}, {"check", "--fix", "out.ico", "a.ico", "a.ico"},
          {"check", "--force", "a.ico"}, {"check", "--nonsense", "a.ico"}}) {
        const CliRun check = run(words);
        EXPECT_EQ(check.status, 2) << words.back() << check.err;
    }
    EXPECT_FALSE(fs::exists(path("out.ico")));
}

// The repaired copy shows the same pictures to Pillow and ImageMagick; a
// file that cannot be repaired without changing pixels is refused with
// its reason and nothing is written.
TEST_F(CheckTest, FixKeepsEveryPixelOrRefusesWithItsReason) {
    if (!hasPillow() || !hasProgram("/usr/bin/identify"))
        GTEST_SKIP() << "Pillow or ImageMagick is missing";
    // The pictures as they should be read: standard entries (Pillow takes
    // a 32-bit image's alpha only when its entry says 32 bits).
    Bytes sound = joinIconFiles({makeIconFile(16, 8), makeIconFile(48, 32), makeIconFile(32, 4)});
    const int bits[] = {8, 32, 4};
    for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t at = icoEntryOffsetForTest(k);
        sound[at + 2] = bits[k] < 8 ? static_cast<std::uint8_t>(1 << bits[k]) : 0;
        sound[at + 3] = 0;
        sound[at + 4] = 1;
        sound[at + 5] = 0;
        sound[at + 6] = static_cast<std::uint8_t>(bits[k]);
        sound[at + 7] = 0;
    }
    writeFile(path("sound.ico"), sound);
    Bytes ico = sound;
    ico[icoEntryOffsetForTest(0) + 2] = 8; // old layout: bit count in the colour count byte
    ico[icoEntryOffsetForTest(0) + 4] = 0;
    ico[icoEntryOffsetForTest(0) + 6] = 0;
    ico[icoEntryOffsetForTest(1) + 6] = 24; // a wrong bit count
    ico.insert(ico.end(), 40, 0xAB);
    writeFile(path("worn.ico"), ico);
    const CliRun fix = run({"check", "--fix", "fixed.ico", "worn.ico"});
    ASSERT_EQ(fix.status, 0) << fix.err;
    EXPECT_EQ(run({"check", "--fix", "fixed.ico", "worn.ico"}).status, 1); // no --force
    const CliRun after = run({"check", "fixed.ico"});
    EXPECT_THAT(after.out, Not(HasSubstr("[old-entry-layout]")));
    EXPECT_THAT(after.out, Not(HasSubstr("[entry-bit-count]")));
    EXPECT_THAT(after.out, Not(HasSubstr("[trailing-bytes]")));
    const auto frames = pillowFrames(path("sound.ico"));
    ASSERT_TRUE(frames);
    EXPECT_EQ(pillowFrames(path("fixed.ico")), frames);
    EXPECT_NE(pillowFrames(path("worn.ico")), frames); // the wrong bit count misleads Pillow
    EXPECT_EQ(magickFrames(path("fixed.ico")), magickFrames(path("sound.ico")));
    EXPECT_EQ(readFile(path("fixed.ico")).size(), ico.size() - 40);

    Bytes hopeless = makeIconFile(32, 32);
    hopeless.resize(hopeless.size() - 100); // the block cut short
    writeFile(path("cut.ico"), hopeless);
    const CliRun refused = run({"check", "--fix", "cut-fixed.ico", "cut.ico"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_THAT(refused.err, HasSubstr("morvane-cli: cut.ico: cannot repair without changing "
                                       "pixels: image 0: its block ends at byte"));
    EXPECT_FALSE(fs::exists(path("cut-fixed.ico")));
}

// Every icon and cursor file of the installed packages and every wine
// executable: check answers for each (no crash, no usage error), and each
// icon file's repair shows the same pictures or is refused with a reason.
TEST_F(CheckTest, RealFilesAreCheckedAndRepairedWithoutChangingAPixel) {
    std::vector<fs::path> icons;
    for (const char* root : {"/usr/share", "/usr/lib"}) {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(
                 root, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string extension = it->path().extension().string();
            if (it->is_regular_file() && (extension == ".ico" || extension == ".cur"))
                icons.push_back(it->path());
        }
    }
    std::vector<std::string> executables;
    for (const char* folder : {"/usr/lib/x86_64-linux-gnu/wine/x86_64-windows",
                               "/usr/lib/x86_64-linux-gnu/wine/i386-windows"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(folder, error))
            if (entry.path().extension() == ".exe")
                executables.push_back(entry.path().string());
    }
    if (icons.empty() && executables.empty())
        GTEST_SKIP() << "no icon files or wine executables on this machine";
    if (!executables.empty()) {
        std::vector<std::string> words{"check"};
        words.insert(words.end(), executables.begin(), executables.end());
        const CliRun check = run(words);
        EXPECT_LE(check.status, 1) << check.err;
        EXPECT_THAT(check.err, Not(HasSubstr("not an ICO"))) << check.err;
    }
    const bool compare = hasPillow() && hasProgram("/usr/bin/identify");
    int counter = 0;
    for (const fs::path& icon : icons) {
        SCOPED_TRACE(icon.string());
        const CliRun check = run({"check", icon.string()});
        EXPECT_LE(check.status, 1) << check.err;
        const std::string fixed = "fixed" + std::to_string(counter++) + ".ico";
        const CliRun fix = run({"check", "--fix", fixed, icon.string()});
        if (fix.status != 0) {
            EXPECT_THAT(fix.err, HasSubstr("cannot repair")) << fix.err;
            continue;
        }
        if (!compare)
            continue;
        EXPECT_EQ(magickFrames(path(fixed)), magickFrames(icon));
        // Pillow goes by the entries: where they were wrong it read the
        // original otherwise.
        if (check.out.find("[entry-") == std::string::npos &&
            check.out.find("[old-entry-layout]") == std::string::npos && pillowFrames(icon)) {
            EXPECT_EQ(pillowFrames(path(fixed)), pillowFrames(icon));
        }
    }
}

} // namespace
} // namespace clitest
