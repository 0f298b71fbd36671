// Two runs of the tool racing for one output name. The first one looks,
// finds the name free, and is then held back just before it makes its
// file; meanwhile the second one writes the same name. The first must keep
// the second's file and fail, with --force too: what it replaces is only
// ever a file that was there when it looked.

#include "tests/cli/tool/fixtures.h"
#include "tests/support/picture_writers.h"
#include "tests/support/shell.h"

#include <cstdlib>
#include <gmock/gmock.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using test_support::shellQuoted;

struct RaceCase {
    const char* name;
    std::vector<std::string> first;  // held back before it makes its file
    std::vector<std::string> second; // writes the name meanwhile
    std::string output;
};

std::string commandLine(const std::vector<std::string>& words) {
    std::string line = shellQuoted(MORVANE_CLI);
    for (const std::string& word : words)
        line += " " + shellQuoted(word);
    return line;
}

std::string asanOptions() {
    const char* given = std::getenv("ASAN_OPTIONS");
    return (given && *given ? std::string(given) + ":" : std::string()) +
           "verify_asan_link_order=0";
}

std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The second run's words with its output name replaced by another.
std::vector<std::string> withOutput(std::vector<std::string> words, const std::string& from,
                                    const std::string& to) {
    for (std::string& word : words)
        if (word == from)
            word = to;
    return words;
}

class RacingOutputsTest : public CliTest {};

TEST_F(RacingOutputsTest, ANameTakenWhileARunWritesIsKept) {
    const std::vector<RaceCase> cases = {
        {.name = "pack",
         .first = {"pack", "new.ico", "small.ico"},
         .second = {"pack", "new.ico", "large.ico"},
         .output = "new.ico"},
        {.name = "topng",
         .first = {"topng", "small.ico", "new.png"},
         .second = {"topng", "large.ico", "new.png"},
         .output = "new.png"},
        {.name = "tobmp",
         .first = {"tobmp", "small.ico", "new.bmp"},
         .second = {"tobmp", "large.ico", "new.bmp"},
         .output = "new.bmp"},
        {.name = "create",
         .first = {"create", "new.ico", "picture.png"},
         .second = {"pack", "new.ico", "large.ico"},
         .output = "new.ico"},
        {.name = "pack --force",
         .first = {"pack", "--force", "new.ico", "small.ico"},
         .second = {"pack", "new.ico", "large.ico"},
         .output = "new.ico"},
    };
    writeFile(path("small.ico"), makeIconFile(16, 32));
    writeFile(path("large.ico"), makeIconFile(48, 8));
    writeFile(path("picture.png"), test_support::blackPng(40, 40));
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(path(c.output));
        // What each run writes when it runs alone.
        const std::string alone = "alone-" + c.output;
        const std::string firstAlone = "first-" + c.output;
        fs::remove(path(alone));
        fs::remove(path(firstAlone));
        ASSERT_EQ(run(withOutput(c.second, c.output, alone)).status, 0);
        const Bytes secondsFile = readFile(path(alone));
        ASSERT_EQ(run(withOutput(c.first, c.output, firstAlone)).status, 0);
        const Bytes firstsFile = readFile(path(firstAlone));
        ASSERT_NE(firstsFile, secondsFile);

        const std::string line =
            "LD_PRELOAD=" + shellQuoted(MORVANE_RENAME_INTERRUPTER) +
            " MORVANE_TEST_OPEN_DELAY_MS=1500 ASAN_OPTIONS=" + shellQuoted(asanOptions()) + " " +
            commandLine(c.first) + " >first.out 2>first.err & sleep 0.4; " +
            commandLine(c.second) + " >second.out 2>second.err; echo $? >second.status; " +
            "wait $!; echo $? >first.status";
        const CliRun raced = runShell(line);
        ASSERT_EQ(raced.status, 0) << raced.err;
        EXPECT_EQ(textOf(readFile(path("second.status"))), "0\n")
            << textOf(readFile(path("second.err")));
        EXPECT_EQ(textOf(readFile(path("first.status"))), "1\n");
        EXPECT_THAT(textOf(readFile(path("first.err"))),
                    testing::HasSubstr(c.output + ": was made by another program meanwhile"));
        EXPECT_EQ(readFile(path(c.output)), secondsFile);
        EXPECT_NE(readFile(path(c.output)), firstsFile);
        // Neither run leaves a temporary file beside the output.
        for (const std::string& name : listTree(scratch()))
            EXPECT_FALSE(name.ends_with(".tmp")) << name;
    }
}

} // namespace
} // namespace clitest
