/*
 * Starts a program with a controlled environment and collects its exit status and output for the
 * tests. The public run functions differ only in the words they build, the variables they add and
 * whether the temporary folder is checked; all of them end in spawn. SetUp must have made both
 * folders first, since one becomes the program's current folder and the other its TMPDIR.
 */
#include "tests/cli/tool/cli_runner.h"

#include "tests/support/program_run.h"

namespace clitest {

namespace fs = std::filesystem;

std::set<std::string> listTree(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // A folder that is missing or cannot be read ends the walk instead of throwing, so the result
    // is then empty or partial.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        names.insert(fs::relative(it->path(), folder).string());
    return names;
}

void CliTest::SetUp() {
    fs::create_directories(scratch_);
    fs::create_directories(temporary_);
}

CliRun CliTest::run(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{MORVANE_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return spawn(std::move(words));
}

CliRun CliTest::runInterrupted(const std::vector<std::string>& environment,
                               const std::vector<std::string>& arguments) {
    std::vector<std::string> words{MORVANE_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return spawn(std::move(words), environment, false);
}

CliRun CliTest::runShell(const std::string& line) {
    return spawn({"/bin/sh", "-c", line});
}

CliRun CliTest::runShellKeepingTemporary(const std::string& line) {
    return spawn({"/bin/sh", "-c", line}, {}, false);
}

CliRun CliTest::spawn(std::vector<std::string> words, const std::vector<std::string>& more,
                      bool checkTemporary) {
    // Copied now because words is moved into the call below, and the failure message still needs
    // the name.
    const std::string program = words.front();
    // The tool's temporary folder is ours to watch, and no display is offered.
    std::vector<std::string> environment = test_support::environmentWithout(
        {"TMPDIR=", "XDG_RUNTIME_DIR=", "DISPLAY=", "WAYLAND_DISPLAY="});
    environment.push_back("TMPDIR=" + temporary_.string() + "/");
    // A variable given again takes the place of the test's own.
    for (const std::string& entry : more) {
        // The '=' stays in the name, so "TMP=x" removes "TMP=" but not "TMPDIR=". Each entry must
        // contain one: without it the name is empty and matches every variable.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name); });
        environment.push_back(entry);
    }
    // Relative names resolve in the scratch folder.
    const test_support::ProgramRun ran =
        test_support::runProgram(std::move(words), std::move(environment), scratch_, root_.root());
    CliRun result;
    if (!ran.started) {
        ADD_FAILURE() << "cannot start " << program;
        // The status stays -1 here, so a caller expecting 0, 1 or 2 fails as well.
        return result;
    }
    result.status = ran.status;
    result.out = ran.out;
    result.err = ran.err;
    if (checkTemporary) {
        EXPECT_TRUE(listTree(temporary_).empty())
            << "the tool left files in its temporary folder after: " << result.err;
    }
    return result;
}

} // namespace clitest
