// The built program run as a user runs it from a terminal: help, version,
// an unknown option, and a machine without a graphical session.

#include "app/command_line.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using test_support::ProgramRun;

// Runs the program with the test's environment less every display setting,
// plus the given settings.
ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& settings) {
    const test_support::TempDir scratch("morvane-program-test");
    std::vector<std::string> words{MORVANE_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The display settings go first, so a developer's own desktop session cannot reach the program
    // and change the outcome.
    std::vector<std::string> environment = test_support::environmentWithout(
        {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "TMPDIR=", "XDG_RUNTIME_DIR="});
    // TMPDIR was removed above and now names this folder, which has to exist before the program
    // starts.
    fs::create_directory(scratch.path("tmp"));
    environment.push_back("TMPDIR=" + scratch.path("tmp").string());
    // The case's settings come after the removal, so "DISPLAY=" arrives as a variable that is set
    // but empty, which differs from a missing one.
    environment.insert(environment.end(), settings.begin(), settings.end());
    const ProgramRun run =
        test_support::runProgram(std::move(words), std::move(environment), scratch.root(),
                                 scratch.root());
    // A fatal assertion needs a function returning void, so a failed start is recorded here and
    // the caller's comparisons still run.
    EXPECT_TRUE(run.started) << "cannot start " << MORVANE_PROGRAM;
    return run;
}

TEST(ProgramRun, AnswersFromTheTerminal) {
    const std::string noSession(app::noGraphicalSessionLine());
    // The exit status tells the outcomes apart: 0 for an answered question, 1 for no graphical
    // session, 2 for a wrong command line.
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> settings;
        int status;
        std::string out;
        std::string err; // exactly, unless errContains
        bool errContains = false;
    };
    // The help and version cases have no display, so they pass only if the answer comes without
    // one. The unknown option gets the offscreen platform, so a missing session cannot be what
    // ends that run.
    const Case cases[] = {
        {"help without a display", {"--help"}, {}, 0, app::helpText(), ""},
        {"short help", {"-h"}, {}, 0, app::helpText(), ""},
        {"version", {"--version"}, {}, 0, std::string("morvane ") + MORVANE_VERSION + "\n", ""},
        {"help wins over a file", {"tu.ico", "-V"}, {}, 0,
         std::string("morvane ") + MORVANE_VERSION + "\n", ""},
        {"no display at all", {}, {}, 1, "", noSession},
        {"no display, with a file", {"/icons/tu\xe9.ico"}, {}, 1, "", noSession},
        {"empty display names", {}, {"DISPLAY=", "WAYLAND_DISPLAY="}, 1, "", noSession},
        // Qt gives up on a display that nobody serves: still the one line.
        {"display nobody serves", {}, {"DISPLAY=:4093"}, 1, "", noSession},
        {"after a double dash, --help is a file", {"--", "--help"}, {}, 1, "", noSession},
        {"unknown option", {"-x"}, {"QT_QPA_PLATFORM=offscreen"}, 2, "",
         "morvane: unknown option '-x'\nTry 'morvane --help'.\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runProgram(c.arguments, c.settings);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        // The exact comparison also catches extra output: a message from Qt ahead of the program's
        // own line would fail the case. The search leaves room for other lines around the expected
        // text.
        if (c.errContains)
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        else
            EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
