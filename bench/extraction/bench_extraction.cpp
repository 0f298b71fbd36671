// Times extracting every image of a generated executable with 1000 icon
// images and of a 1000-image ICO file: our ExtractIcons, icoutils' wrestool
// on the same executable, and the bare cost of writing that many files of
// the same sizes (open, write, close). Each measurement runs into a fresh
// folder; the median of several rounds is reported.
//
//   bench_extraction [rounds] [images] [folder]
//
// folder is where the sources and the output folders go (default: the
// system's temporary folder); a tmpfs such as /dev/shm shows the engine's own
// cost with less of the disk's.

#include "iconfile/icon_extractor.h"
#include "platform/core/files/files.h"
#include "platform/core/base/messages.h"
#include "platform/core/files/unique_fd.h"
#include "tests/platform/pe/pe_builder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using testpe::Bytes;

std::string makeFolder(const std::string& root, const std::string& name, int round) {
    const std::string folder = root + "/" + name + std::to_string(round) + "/";
    std::filesystem::create_directories(folder);
    return folder;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds of the median round; each round gets its own fresh folder.
double timeRounds(int rounds, const std::string& root, const std::string& name,
                  const std::function<void(const std::string&)>& run) {
    std::vector<double> seconds;
    for (int round = 0; round < rounds; ++round) {
        const std::string folder = makeFolder(root, name, round);
        const auto start = Clock::now();
        run(folder);
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        std::filesystem::remove_all(folder);
    }
    return median(seconds);
}

void writeBare(const std::string& folder, const std::vector<std::size_t>& sizes,
               const Bytes& payload) {
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const std::string name = folder + "ic" + std::to_string(i) + "_0.ico";
        platform::UniqueFd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
        if (!fd.valid() ||
            ::write(fd.get(), payload.data(), sizes[i]) != static_cast<ssize_t>(sizes[i]))
            std::abort();
    }
}

std::size_t countFiles(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator{}));
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 7;
    const int images = argc > 2 ? std::atoi(argv[2]) : 1000;

    const std::filesystem::path base =
        argc > 3 ? std::filesystem::path(argv[3]) : std::filesystem::temp_directory_path();
    std::string root = (base / "morvane-bench-XXXXXX").string();
    if (::mkdtemp(root.data()) == nullptr)
        return 1;

    // Sizes as executables carry them: 16, 24, 32 and 48 pixels at 8 and 32 bits.
    const int sides[] = {16, 24, 32, 48};
    const int depths[] = {8, 32};
    std::vector<Bytes> blocks;
    testpe::PeOptions options;
    for (int i = 0; i < images; ++i) {
        Bytes block = testpe::bmpIconBlock(sides[i % 4], sides[i % 4], depths[(i / 4) % 2], i);
        options.icons.push_back({static_cast<std::uint32_t>(i + 1), block});
        blocks.push_back(std::move(block));
    }
    const std::string exe = root + "/many.exe";
    const std::string ico = root + "/many.ico";
    if (!platform::files::writeFile(exe, testpe::buildPe(options).bytes) ||
        !platform::files::writeFile(ico, testpe::buildIco(blocks)))
        return 1;

    std::vector<std::size_t> sizes;
    std::size_t largest = 0;
    for (const Bytes& block : blocks) {
        sizes.push_back(22 + block.size());
        largest = std::max(largest, sizes.back());
    }
    const Bytes payload(largest, 0x5A);

    platform::RecordedMessages messages;
    auto ours = [&](const std::string& source) {
        return [&, source](const std::string& folder) {
            iconfile::IconExtractor extractor(folder, messages);
            std::vector<std::string> files, lines;
            if (extractor.ExtractIcons(source, files, lines) != images)
                std::abort();
        };
    };
    const bool haveWrestool = std::system("command -v wrestool >/dev/null 2>&1") == 0;
    std::size_t wrestoolFiles = 0;
    auto wrestool = [&](const std::string& folder) {
        const std::string command = "wrestool -x --raw --type=3 -o " + folder + " " + exe;
        if (std::system(command.c_str()) != 0)
            std::abort();
        wrestoolFiles = countFiles(folder);
    };
    auto bare = [&](const std::string& folder) { writeBare(folder, sizes, payload); };

    // One untimed round of each warms the caches.
    timeRounds(1, root, "warm", ours(exe));
    timeRounds(1, root, "warm", bare);

    const double exeOurs = timeRounds(rounds, root, "exe", ours(exe));
    const double icoOurs = timeRounds(rounds, root, "ico", ours(ico));
    const double bareTime = timeRounds(rounds, root, "bare", bare);
    const double wrestoolTime = haveWrestool ? timeRounds(rounds, root, "wrestool", wrestool) : 0;

    auto perImage = [images](double seconds) { return seconds * 1e6 / images; };
    std::printf("images per source: %d, rounds: %d (median), folder: %s\n", images, rounds,
                base.c_str());
    std::printf("%-34s %10.1f us/image\n", "ExtractIcons, executable", perImage(exeOurs));
    std::printf("%-34s %10.1f us/image\n", "ExtractIcons, ICO file", perImage(icoOurs));
    std::printf("%-34s %10.1f us/image\n", "bare open/write/close", perImage(bareTime));
    if (haveWrestool)
        std::printf("%-34s %10.1f us/image (%zu files)\n", "wrestool -x --raw --type=3",
                    perImage(wrestoolTime), wrestoolFiles);
    std::printf("ratio executable / bare writing:   %.2f (goal <= 1.5)\n", exeOurs / bareTime);
    std::printf("ratio ICO file / bare writing:     %.2f (goal <= 1.5)\n", icoOurs / bareTime);
    if (haveWrestool)
        std::printf("ratio wrestool / executable:       %.2f (goal >= 5)\n",
                    wrestoolTime / exeOurs);
    else
        std::printf("wrestool not installed: no comparison\n");
    std::filesystem::remove_all(root);
    return 0;
}
