// What extract passes over is said on standard error: one summary line,
// every image with --verbose, nothing with --quiet; damaged images make the
// exit status 1, the program's own rules do not.

#include "tests/cli/tool/fixtures.h"

#include <gmock/gmock.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

using SkipReportTest = CliTest;

// Cases that need this wine file are passed over when it is missing, so the test still runs its
// damaged-icon cases on a machine without wine.
const char* const kShell32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll";

// One row of the table: the options are added to an extract run, and every text in errHas must
// occur in standard error while none in errLacks may.
struct SkipCase {
    const char* name;
    bool executable; // shell32.dll, else the damaged icon
    std::vector<std::string> options;
    int status;
    std::vector<std::string> errHas;
    std::vector<std::string> errLacks;
    std::size_t errLines; // 0: any number
};

TEST_F(SkipReportTest, SummaryVerboseQuietAndStatus) {
    writeFile(path("broken.ico"), damagedIcon());
    const bool haveShell32 = fs::exists(kShell32);
    // The library figures add up: 49 + 18 + 822 = 889. With --verbose only the 49 PNG images get a
    // line each, so 49 + 1 lines are expected with the summary.
    const std::vector<SkipCase> cases = {
        {"damaged icon", false, {}, 1, {"broken.ico: skipped 1 image: 1 damaged\n"}, {}, 1},
        {"damaged icon, verbose", false, {"-v"}, 1,
         {"broken.ico: image 1 lies outside the file\n", "skipped 1 image: 1 damaged"}, {}, 2},
        {"damaged icon, quiet", false, {"--quiet"}, 1, {}, {"skipped"}, 0},
        {"shell32, every image", true, {}, 0, {}, {"skipped"}, 0},
        {"shell32 like the library", true, {"--like-library"}, 0,
         {"skipped 889 images: 49 stored as PNG inside an executable, 18 under 200 bytes, 822 "
          "past the first 1000\n"},
         {"damaged"}, 1},
        {"shell32 like the library, quiet", true, {"--like-library", "-q"}, 0, {}, {"skipped"}, 0},
        {"shell32 like the library, verbose", true, {"--like-library", "--verbose"}, 0,
         {"shell32.dll: image 9 is stored as PNG, which the program does not take from an "
          "executable\n"},
         {}, 49 + 1},
    };
    // Counts only the cases that run, since the increment comes after the continue; each run gets
    // its own output folder (out0, out1 and so on) and meets no files of an earlier one.
    int folder = 0;
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.executable && !haveShell32)
            continue;
        std::vector<std::string> words{"extract", c.executable ? kShell32 : "broken.ico", "-o",
                                       "out" + std::to_string(folder++)};
        words.insert(words.end(), c.options.begin(), c.options.end());
        const CliRun extracted = run(words);
        EXPECT_EQ(extracted.status, c.status) << extracted.err;
        for (const std::string& text : c.errHas)
            EXPECT_THAT(extracted.err, HasSubstr(text));
        for (const std::string& text : c.errLacks)
            EXPECT_THAT(extracted.err, Not(HasSubstr(text)));
        // A count of 0 takes the else branch, which demands an empty standard error; other counts
        // are compared with the number of newlines, so a last line without one would not be
        // counted.
        if (c.errLines != 0)
            EXPECT_EQ(std::count(extracted.err.begin(), extracted.err.end(), '\n'),
                      static_cast<long>(c.errLines));
        else
            EXPECT_EQ(extracted.err, "");
        // The images that could be taken still are.
        EXPECT_FALSE(extracted.out.empty());
    }
}

} // namespace
} // namespace clitest
