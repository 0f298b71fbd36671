// The command-line conventions: help, version, and usage errors.

#include "tests/cli/tool/cli_runner.h"

#include <gmock/gmock.h>
#include <regex>

namespace clitest {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

using ConventionsTest = CliTest;

// The version pattern has to match the whole output, so an extra line or a missing final newline
// fails too.
TEST_F(ConventionsTest, VersionAndHelpGoToStandardOutput) {
    const CliRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(std::regex_match(version.out, std::regex("morvane-cli [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.out;

    const CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.err.empty());
    // The two spaces before and one after tie the match to an entry in the command list, not to a
    // passing mention such as "'info'".
    for (const char* command : {"info", "extract", "pack", "insert", "topng", "tobmp"})
        EXPECT_THAT(help.out, HasSubstr(std::string("  ") + command + " ")) << command;
}

TEST_F(ConventionsTest, EveryCommandHasItsHelp) {
    for (const std::string command : {"info", "extract", "pack", "insert", "topng", "tobmp"}) {
        // Three spellings ask for the same help: for info they are "info --help", "info -h" and
        // "help info".
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{command, "--help"}, {command, "-h"}, {"help", command}}) {
            const CliRun help = run(words);
            EXPECT_EQ(help.status, 0) << command;
            EXPECT_THAT(help.out, StartsWith("Usage: morvane-cli " + command + " [OPTIONS]"));
            EXPECT_THAT(help.out, HasSubstr("--help"));
        }
    }
}

// The message is what follows "morvane-cli: " on standard error and may be just its beginning,
// because the test compares with StartsWith.
struct UsageCase {
    std::vector<std::string> words;
    std::string message;
};

class UsageErrorTest : public CliTest, public testing::WithParamInterface<UsageCase> {};

// A wrong command line: status 2, a message, a pointer to the help, no
// output and no file touched.
TEST_P(UsageErrorTest, EndsWithStatusTwoAndWritesNothing) {
    // An icon header that announces zero images. The file exists so that cases naming in.ico are
    // refused for their command line and not for a missing file.
    writeFile(path("in.ico"), {0, 0, 1, 0, 0, 0});
    // The two listings hold names only, so this notices files created or removed, not a changed
    // content.
    const auto before = listTree(scratch());
    const CliRun result = run(GetParam().words);
    EXPECT_EQ(result.status, 2);
    EXPECT_THAT(result.err, StartsWith("morvane-cli: " + GetParam().message));
    EXPECT_THAT(result.err, HasSubstr("--help'."));
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(listTree(scratch()), before);
}

// Each case runs as a test of its own with a fresh scratch folder. The first has no words at all
// and starts the bare tool. Names such as a.ico and out.ico are never created, so their cases also
// show that the command line is judged before any file is opened. "#12345" has five digits, while
// the conversion tests use colours of three and six.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsageErrorTest,
    testing::Values(
        UsageCase{{}, "no command given"},
        UsageCase{{"frobnicate"}, "unknown command 'frobnicate'"},
        UsageCase{{"--frobnicate"}, "unknown option '--frobnicate'"},
        UsageCase{{"info"}, "missing file name"},
        UsageCase{{"info", "--bogus", "in.ico"}, "unknown option '--bogus'"},
        UsageCase{{"info", "--json=yes", "in.ico"}, "option '--json' takes no value"},
        UsageCase{{"extract"}, "missing file name"},
        UsageCase{{"extract", "-", "in.ico", "-"}, "standard input can be read only once"},
        UsageCase{{"extract", "in.ico", "-o"}, "option '-o' needs a value"},
        UsageCase{{"pack", "out.ico"}, "missing file name"},
        UsageCase{{"insert", "in.ico"}, "missing file name"},
        UsageCase{{"insert", "in.ico", "a.ico", "b.ico"}, "too many file names"},
        UsageCase{{"topng", "in.ico"}, "missing file name"},
        UsageCase{{"topng", "--index", "first", "in.ico", "out.png"},
                  "--index needs a whole number"},
        UsageCase{{"tobmp", "in.ico", "out.bmp", "--background", "sky"}, "'sky' is not a colour"},
        UsageCase{{"tobmp", "in.ico", "out.bmp", "--background", "#12345"},
                  "'#12345' is not a colour"}));

} // namespace
} // namespace clitest
