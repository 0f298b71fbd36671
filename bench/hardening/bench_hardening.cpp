// What the worst small files cost morvane-cli, each beside an ordinary file
// of about the same size doing the same work: wall time, peak memory (the
// child's maximum resident set) and bytes written, the median of the rounds.
//
//   bench_hardening [rounds] [cli ...]
//
// With more than one cli given (an older build, say), every case runs with
// each of them, side by side.

#include "hostile_icons.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Cost {
    double milliseconds = 0;
    double peakMegabytes = 0;
    std::uintmax_t bytesWritten = 0;
    // The exit code, or 128 plus the signal number when a signal ended the child: one killed by
    // signal 9 shows 137.
    int status = 0;
};

// Adds up file lengths at every depth, so output in subfolders and leftovers in tmp count too; the
// folders themselves do not.
std::uintmax_t bytesBelow(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            total += entry.file_size();
    return total;
}

// One run of cli with words in a fresh folder (its current and temporary
// folder), the inputs already there.
Cost runOnce(const std::string& cli, const std::vector<std::string>& words,
             const fs::path& inputs) {
    // The process id keeps two benches running at once apart. Each round reuses the same path, so
    // it is emptied first and no round sees the output of the one before.
    const fs::path folder = fs::temp_directory_path() / ("morvane-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "tmp");
    for (const auto& entry : fs::directory_iterator(inputs))
        fs::copy_file(entry.path(), folder / entry.path().filename());
    // Measured once the inputs are in place, so that their bytes can be taken off the total after
    // the run.
    const std::uintmax_t before = bytesBelow(folder);

    std::fflush(stdout); // the child must not print what the parent has buffered
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // A failure in the child ends in _exit, not exit, so the parent's exit handlers and stream
        // buffers are not run a second time.
        if (chdir(folder.c_str()) != 0)
            _exit(127);
        setenv("TMPDIR", (folder / "tmp").c_str(), 1);
        // These pointers borrow from cli and words, which stay alive until execv replaces the
        // process. execv needs a null pointer as the last element.
        std::vector<char*> argv{const_cast<char*>(cli.c_str())};
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        if (std::freopen("/dev/null", "w", stdout) == nullptr ||
            std::freopen("/dev/null", "w", stderr) == nullptr)
            _exit(127);
        // execv comes back only when it fails, so reaching the next line means the cli could not
        // be started; it then shows as status 127.
        execv(cli.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. getrusage with RUSAGE_CHILDREN would give the
    // largest peak of all children so far, and an ordinary run would inherit the hostile one's
    // figure.
    wait4(child, &status, 0, &usage);
    Cost cost;
    cost.milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // Linux gives ru_maxrss in kilobytes.
    cost.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    cost.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const std::uintmax_t after = bytesBelow(folder);
    // This is the net growth of the folder: files the child removed again are not seen. The values
    // are unsigned, so a folder that shrank must give 0 instead of wrapping to a huge number.
    cost.bytesWritten = after > before ? after - before : 0;
    fs::remove_all(folder);
    return cost;
}

// Sorts the runs by time and returns the middle one whole, so memory, bytes and status belong to
// the run with the median time and are not medians of their own. With 5 rounds that is index 2;
// with 4 it is also index 2, the slower of the middle two. rounds must be at least 1.
Cost medianOf(int rounds, const std::string& cli, const std::vector<std::string>& words,
              const fs::path& inputs) {
    std::vector<Cost> costs;
    for (int round = 0; round < rounds; ++round)
        costs.push_back(runOnce(cli, words, inputs));
    std::sort(costs.begin(), costs.end(),
              [](const Cost& a, const Cost& b) { return a.milliseconds < b.milliseconds; });
    return costs[costs.size() / 2];
}

struct Case {
    std::string name;
    std::vector<std::string> words; // the input is "in.ico"
    bench::Bytes hostile;
    bench::Bytes ordinary;
};

// Clears the folder first, because runOnce copies every entry it finds there into the child's
// folder.
void writeInput(const fs::path& folder, const bench::Bytes& bytes) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "in.ico", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number; the lower limit of 1 keeps medianOf from indexing
    // an empty list.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> clis;
    for (int i = 2; i < argc; ++i)
        clis.push_back(fs::absolute(argv[i]).string()); // the child runs elsewhere
    if (clis.empty())
        clis.emplace_back(MORVANE_CLI);

    // The ordinary file is chosen to match the hostile one in size. For the shared block, 1000
    // directory entries take 16,000 bytes, and the extra 64 x 64 image (about 17,000 bytes) makes
    // up for them.
    const std::vector<Case> cases = {
        {"topng, transparent 1024 x 1024 PNG image",
         {"topng", "in.ico", "out.png"},
         bench::transparentPngIcon(1024),
         bench::ordinaryIco({16}, 4)},
        {"topng, transparent 4096 x 4096 PNG image",
         {"topng", "in.ico", "out.png"},
         bench::transparentPngIcon(4096),
         bench::ordinaryIco({16}, 4)},
        {"pack, 1000 entries sharing one 256 x 256 block",
         {"pack", "out.ico", "in.ico"},
         bench::icoSharingOneBlock(256, 1000),
         bench::ordinaryIco({256, 64}, 32)},
        {"extract, 1000 entries sharing one 256 x 256 block",
         {"extract", "in.ico", "-o", "parts"},
         bench::icoSharingOneBlock(256, 1000),
         bench::ordinaryIco({256, 64}, 32)},
    };

    const fs::path inputs = fs::temp_directory_path() / ("morvane-bench-in-" + std::to_string(getpid()));
    std::printf("%d rounds, median; peak = the child's maximum resident set\n\n", rounds);
    std::printf("| case | cli | file | hostile: ms, peak MB, written, exit | ordinary: ms, peak MB, "
                "written, exit | time ratio | memory ratio |\n|---|---|---|---|---|---|---|\n");
    for (const Case& c : cases)
        for (const std::string& cli : clis) {
            // Both files take the name in.ico in turn, so the same words serve for each and the
            // two runs differ only in content.
            writeInput(inputs, c.hostile);
            const Cost hostile = medianOf(rounds, cli, c.words, inputs);
            writeInput(inputs, c.ordinary);
            const Cost ordinary = medianOf(rounds, cli, c.words, inputs);
            std::printf("| %s | %s | %zu B / %zu B | %.1f, %.1f, %ju B, %d | %.1f, %.1f, %ju B, %d | "
                        "%.2f | %.2f |\n",
                        c.name.c_str(), cli.c_str(), c.hostile.size(), c.ordinary.size(),
                        hostile.milliseconds, hostile.peakMegabytes, hostile.bytesWritten,
                        hostile.status, ordinary.milliseconds, ordinary.peakMegabytes,
                        ordinary.bytesWritten, ordinary.status,
                        hostile.milliseconds / ordinary.milliseconds,
                        hostile.peakMegabytes / ordinary.peakMegabytes);
            std::fflush(stdout);
        }
    fs::remove_all(inputs);
    return 0;
}
