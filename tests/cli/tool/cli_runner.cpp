#include "tests/cli/tool/cli_runner.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace clitest {

namespace fs = std::filesystem;

std::set<std::string> listTree(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        names.insert(fs::relative(it->path(), folder).string());
    return names;
}

void CliTest::SetUp() {
    fs::create_directories(scratch_);
    fs::create_directories(temporary_);
}

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

CliRun CliTest::run(const std::vector<std::string>& arguments) {
    std::vector<std::string> words{MORVANE_CLI};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The tool's temporary folder is ours to watch, and no display is offered.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.starts_with("TMPDIR=") || text.starts_with("XDG_RUNTIME_DIR=") ||
            text.starts_with("DISPLAY=") || text.starts_with("WAYLAND_DISPLAY="))
            continue;
        environment.push_back(text);
    }
    environment.push_back("TMPDIR=" + temporary_.string() + "/");
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    const fs::path outPath = root_.path("stdout");
    const fs::path errPath = root_.path("stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Relative names resolve in the scratch folder.
    const fs::path before = fs::current_path();
    fs::current_path(scratch_);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    fs::current_path(before);
    posix_spawn_file_actions_destroy(&actions);

    CliRun result;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << MORVANE_CLI;
        return result;
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = slurp(outPath);
    result.err = slurp(errPath);
    EXPECT_TRUE(listTree(temporary_).empty())
        << "the tool left files in its temporary folder after: " << result.err;
    return result;
}

} // namespace clitest
