// What the worst small files cost morvane-cli, each beside an ordinary file
// of about the same size doing the same work: wall time, peak memory and
// bytes written (cli_cost.h), the median of the rounds.
//
//   bench_hardening [rounds] [cli ...]
//
// With more than one cli given (an older build, say), every case runs with
// each of them, side by side.

#include "cli_cost.h"
#include "hostile_icons.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One run of cli with words in a fresh folder, the inputs copied there.
bench::CliCost runOnce(const std::string& cli, const std::vector<std::string>& words,
                       const fs::path& inputs) {
    const fs::path folder = fs::temp_directory_path() / ("morvane-bench-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(inputs))
        fs::copy_file(entry.path(), folder / entry.path().filename());
    const bench::CliCost cost = bench::runCli(cli, words, folder);
    fs::remove_all(folder);
    return cost;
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
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::vector<std::string> clis;
    for (int i = 2; i < argc; ++i)
        clis.push_back(fs::absolute(argv[i]).string()); // the child runs elsewhere
    if (clis.empty())
        clis.emplace_back(MORVANE_CLI);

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
    std::printf("%d rounds, median; peak = the tool's maximum resident set\n\n", rounds);
    std::printf("| case | cli | file | hostile: ms, peak MB, written, exit | ordinary: ms, peak MB, "
                "written, exit | time ratio | memory ratio |\n|---|---|---|---|---|---|---|\n");
    for (const Case& c : cases)
        for (const std::string& cli : clis) {
            writeInput(inputs, c.hostile);
            const bench::CliCost hostile =
                bench::medianOf(rounds, [&] { return runOnce(cli, c.words, inputs); });
            writeInput(inputs, c.ordinary);
            const bench::CliCost ordinary =
                bench::medianOf(rounds, [&] { return runOnce(cli, c.words, inputs); });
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
