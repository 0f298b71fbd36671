/*
 * Starts a program directly with posix_spawn, waits for it to end and collects its exit status and
 * output. Output goes to files, not pipes, so a talkative child cannot block on a full pipe while
 * the parent waits.
 */
#include "tests/support/program_run.h"

#include "tests/support/whole_file.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace test_support {

// Entries are dropped by prefix, so the "=" in each name matters: "PATH" alone would also drop
// "PATHS=x".
std::vector<std::string> environmentWithout(const std::vector<std::string>& names) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool dropped = false;
        for (const std::string& name : names)
            dropped = dropped || text.starts_with(name);
        if (!dropped)
            environment.push_back(text);
    }
    return environment;
}

namespace {

// The pointers refer into texts, which must outlive the list and stay unchanged. The closing null
// marks the end for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

std::string contentOf(const std::filesystem::path& path) {
    const auto bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

ProgramRun runProgram(std::vector<std::string> words, std::vector<std::string> environment,
                      const std::filesystem::path& workingFolder,
                      const std::filesystem::path& outputFolder) {
    const std::vector<char*> argv = pointers(words);
    const std::vector<char*> envp = pointers(environment);
    const std::filesystem::path outPath = outputFolder / "stdout";
    const std::filesystem::path errPath = outputFolder / "stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in order. Changing folder last lets a relative outputFolder resolve against
    // the parent's folder, where contentOf looks for the files later.
    posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
    pid_t child = 0;
    ProgramRun run;
    run.started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!run.started)
        return run;
    int status = 0;
    // A child killed by signal 9 gives 137, as in a shell. If the wait fails, status keeps its -1.
    if (::waitpid(child, &status, 0) == child)
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = contentOf(outPath);
    run.err = contentOf(errPath);
    return run;
}

} // namespace test_support
