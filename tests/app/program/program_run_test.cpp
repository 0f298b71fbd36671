// The built program run as a user runs it from a terminal: help, version,
// an unknown option, and a machine without a graphical session.

#include "app/command_line.h"
#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with the test's environment less every display setting,
// plus the given settings; standard input is empty.
ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& settings) {
    const test_support::TempDir scratch("morvane-program-test");
    std::vector<std::string> words{MORVANE_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
            !text.starts_with("QT_QPA_PLATFORM=") && !text.starts_with("TMPDIR=") &&
            !text.starts_with("XDG_RUNTIME_DIR="))
            environment.push_back(text);
    }
    fs::create_directory(scratch.path("tmp"));
    environment.push_back("TMPDIR=" + scratch.path("tmp").string());
    environment.insert(environment.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const fs::path outPath = scratch.path("stdout");
    const fs::path errPath = scratch.path("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t child = 0;
    ProgramRun run;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        if (waitpid(child, &status, 0) == child)
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    return run;
}

TEST(ProgramRun, AnswersFromTheTerminal) {
    const std::string noSession(app::noGraphicalSessionLine());
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> settings;
        int status;
        std::string out;
        std::string err; // exactly, unless errContains
        bool errContains = false;
    };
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
        if (c.errContains)
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        else
            EXPECT_EQ(run.err, c.err);
    }
}

} // namespace
