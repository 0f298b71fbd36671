/*
 * Runs a command-line tool as a child process under /usr/bin/time and gathers what the run cost
 * into one CliCost. runCli sizes the folder, spawns and waits, reads the peak from a report file,
 * then sizes the folder again. medianOf repeats such a run and picks one result by its time.
 */
#include "cli_cost.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kTime = "/usr/bin/time";

std::uintmax_t bytesBelow(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

// The peak in megabytes from /usr/bin/time's report: its last line of
// digits, in kilobytes (a failed command's status comes on a line before).
double peakMegabytesIn(const fs::path& report) {
    double kilobytes = 0;
    std::ifstream peak(report);
    for (std::string line; std::getline(peak, line);)
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
            kilobytes = std::stod(line);
    return kilobytes / 1024.0;
}

} // namespace

CliCost runCli(const std::string& cli, const std::vector<std::string>& words,
               const fs::path& folder) {
    // Made before the first sizing, since the directory walk throws on a folder that doesn't
    // exist.
    fs::create_directories(folder / "tmp");
    const std::uintmax_t before = bytesBelow(folder);
    const std::string report = folder.string() + ".peak";
    // These pointers borrow from report, cli and words, which must stay unchanged until the spawn.
    std::vector<char*> argv{const_cast<char*>(kTime), const_cast<char*>("-f"),
                            const_cast<char*>("%M"), const_cast<char*>("-o"),
                            const_cast<char*>(report.c_str()), const_cast<char*>(cli.c_str())};
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    // The inherited TMPDIR is left out so that the child sees only the one added below.
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "TMPDIR=", 7) != 0)
            environment.emplace_back(*entry);
    environment.push_back("TMPDIR=" + (folder / "tmp").string());
    // Pointers are taken only once environment is complete: a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t child = 0;
    const bool spawned =
        posix_spawn(&child, kTime, &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned)
        return CliCost{.status = 127};
    int status = 0;
    waitpid(child, &status, 0);
    CliCost cost;
    cost.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    cost.peakMegabytes = peakMegabytesIn(report);
    fs::remove(report);
    // Death by a signal is reported as shells do, so signal 9 gives 137.
    cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::uintmax_t after = bytesBelow(folder);
    // The sizes are unsigned, so a folder that shrank would wrap to a huge number; it counts as 0.
    cost.bytesWritten = after > before ? after - before : 0;
    return cost;
}

CliCost medianOf(int rounds, const std::function<CliCost()>& run) {
    std::vector<CliCost> costs;
    for (int round = 0; round < rounds; ++round)
        costs.push_back(run());
    std::sort(costs.begin(), costs.end(),
              [](const CliCost& a, const CliCost& b) { return a.milliseconds < b.milliseconds; });
    // With 4 rounds this is index 2, the slower of the middle two. rounds must be at least 1.
    return costs[costs.size() / 2];
}

} // namespace bench
