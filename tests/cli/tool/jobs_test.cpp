// --jobs: many pictures or files at once give the very output of one after
// the other (messages, standard output, files), a failure in the middle
// leaves the others alone, and a value that is no number of jobs is a
// command-line error.

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/codecs/png/png_codec.h"

#include <gmock/gmock.h>

#include <map>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using JobsTest = CliTest;

// A 24-bit picture with a diagonal ramp, so every size differs.
platform::Bitmap ramp(int width, int height) {
    platform::Bitmap picture(width, height, platform::PixelFormat::pf24bit);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, platform::Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                                  static_cast<std::uint8_t>(x + y), 0});
    return picture;
}

std::map<std::string, Bytes> filesIn(const fs::path& folder) {
    std::map<std::string, Bytes> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readFile(entry.path());
    return files;
}

// The largest picture comes first, so with several jobs the small ones
// after it end long before it; the broken ones sit in the middle.
TEST_F(JobsTest, CreateWithEightJobsGivesWhatOneJobGives) {
    std::vector<std::string> pictures;
    const auto add = [&](const std::string& name, const Bytes& bytes) {
        writeFile(path(name), bytes);
        pictures.push_back(name);
    };
    add("large.bmp", platform::encodeBmp(ramp(1400, 1000)));
    for (int i = 0; i < 10; ++i) {
        const int side = 20 + 13 * i;
        add("small" + std::to_string(i) + ".bmp", platform::encodeBmp(ramp(side, side + i)));
        if (i == 3)
            add("junk.png", Bytes{0x89, 'P', 'N', 'G', 1, 2, 3});
        if (i == 5)
            pictures.push_back("missing.bmp");
        if (i == 7)
            add("text.bmp", Bytes{'h', 'e', 'l', 'l', 'o'});
    }
    const auto create = [&](const std::string& folder, const std::string& jobs) {
        std::vector<std::string> words{"create", "-o", folder, "--jobs", jobs, "-s", "16,48,256"};
        words.insert(words.end(), pictures.begin(), pictures.end());
        return run(words);
    };
    const CliRun one = create("one", "1");
    const CliRun eight = create("eight", "8");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(eight.status, 1);
    EXPECT_EQ(eight.out, one.out);
    EXPECT_EQ(eight.err, one.err);
    const std::size_t junk = one.err.find("junk.png:");
    const std::size_t missing = one.err.find("missing.bmp:");
    const std::size_t text = one.err.find("text.bmp:");
    EXPECT_LT(junk, missing) << one.err;
    EXPECT_LT(missing, text) << one.err;
    EXPECT_NE(text, std::string::npos) << one.err;

    const auto made = filesIn(path("one"));
    EXPECT_EQ(made.size(), 11u); // every picture but the three broken ones
    EXPECT_TRUE(made.contains("large.ico"));
    EXPECT_TRUE(made.contains("small9.ico"));
    EXPECT_EQ(filesIn(path("eight")), made);
}

// info writes a lot for each file; damaged files, an executable and
// --json give the same bytes with one job and with eight.
TEST_F(JobsTest, InfoWithEightJobsGivesWhatOneJobGives) {
    std::vector<std::string> files;
    for (int i = 0; i < 24; ++i) {
        const std::string name = "icon" + std::to_string(i) + ".ico";
        std::vector<Bytes> images;
        for (int k = 0; k <= i % 4; ++k)
            images.push_back(makeIconFile(16 + 8 * k + i, k % 2 ? 8 : 32));
        Bytes ico = joinIconFiles(images);
        if (i % 7 == 3)
            ico.resize(ico.size() / 2); // a damaged image
        writeFile(path(name), ico);
        files.push_back(name);
    }
    files.insert(files.begin() + 5, "missing.ico");
    if (const auto launchers = realLaunchers(); !launchers.empty())
        files.insert(files.begin() + 9, launchers.front().string());
    for (const std::vector<std::string>& mode : {std::vector<std::string>{"info"},
                                                std::vector<std::string>{"info", "--json"}}) {
        SCOPED_TRACE(mode.back());
        std::vector<std::string> words = mode;
        words.insert(words.end(), files.begin(), files.end());
        words.push_back("--jobs=1");
        const CliRun one = run(words);
        words.back() = "--jobs=8";
        const CliRun eight = run(words);
        EXPECT_EQ(one.status, 1);
        EXPECT_EQ(eight.status, 1);
        EXPECT_EQ(eight.out, one.out);
        EXPECT_EQ(eight.err, one.err);
        EXPECT_THAT(one.err, HasSubstr("missing.ico"));
        EXPECT_THAT(one.out, HasSubstr("icon23.ico"));
    }
    // Standard input given twice: the first reads it, the second finds it
    // empty, whatever the jobs.
    const std::string cli = shellQuoted(MORVANE_CLI);
    const CliRun twiceOne = runShell(cli + " info -j 1 - - < icon2.ico");
    const CliRun twiceEight = runShell(cli + " info -j 8 - - < icon2.ico");
    EXPECT_EQ(twiceEight.out, twiceOne.out);
    EXPECT_EQ(twiceEight.err, twiceOne.err);
    EXPECT_THAT(twiceOne.out, HasSubstr("-: icon file, 3 images"));
    EXPECT_EQ(twiceOne.status, 1) << twiceOne.err;

    if (!hasProgram("python3"))
        return;
    const auto parsed = shellOutput("cd " + shellQuoted(scratch().string()) + " && " +
                                    shellQuoted(MORVANE_CLI) + " info --json -j 8 icon*.ico 2>/dev/null | "
                                    "python3 -c 'import json,sys; print(len(json.load(sys.stdin)))'");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, "24\n");
}

TEST_F(JobsTest, ANumberOfJobsThatIsNoneIsACommandLineError) {
    writeFile(path("a.bmp"), platform::encodeBmp(ramp(20, 20)));
    writeFile(path("a.ico"), makeIconFile(16, 32));
    for (const std::string value : {"0", "-1", "many", "2.5", "", "1025", "18446744073709551617"}) {
        for (const std::vector<std::string>& command :
             {std::vector<std::string>{"create", "-o", "icons", "a.bmp"},
              std::vector<std::string>{"create", "out.ico", "a.bmp"},
              std::vector<std::string>{"info", "a.ico"}}) {
            std::vector<std::string> words = command;
            words.insert(words.end(), {"--jobs", value});
            SCOPED_TRACE(testing::PrintToString(words));
            const CliRun result = run(words);
            EXPECT_EQ(result.status, 2);
            EXPECT_THAT(result.err, HasSubstr("--jobs needs a whole number from 1 to 1024"));
            EXPECT_EQ(result.out, "");
        }
    }
    EXPECT_EQ(listTree(scratch()), (std::set<std::string>{"a.bmp", "a.ico"}));
}

} // namespace
} // namespace clitest
