// What the costliest small pictures and executables cost morvane-cli, each
// beside an ordinary file of the same kind and about the same size doing
// the same work, in one run: wall time and peak memory (cli_cost.h), the
// median of the rounds, and the exit status (1: the file was refused with
// its reason).
//
//   bench_hostile_files [rounds]

#include "cli_cost.h"
#include "tests/platform/pe/pe_builder.h"
#include "tests/support/hostile_metafiles.h"
#include "tests/support/hostile_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>


namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// One run of the tool with words in folder, where the input already is;
// what it wrote is cleared away after.
bench::CliCost runOnce(const std::vector<std::string>& words, const fs::path& folder) {
    fs::remove_all(folder / "out");
    const bench::CliCost cost = bench::runCli(MORVANE_CLI, words, folder);
    fs::remove_all(folder / "out");
    fs::remove(folder / "out.ico");
    return cost;
}

bench::CliCost medianOf(int rounds, const std::vector<std::string>& words, const fs::path& folder,
                        const std::string& input, const Bytes& bytes) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / input, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bench::medianOf(rounds, [&] { return runOnce(words, folder); });
}

struct Case {
    std::string name;
    std::string input; // the file's name; "IN" in words stands for it
    std::vector<std::string> words;
    Bytes hostile;
    Bytes ordinary;
};

std::vector<std::string> withInput(std::vector<std::string> words, const std::string& input) {
    for (std::string& word : words)
        if (word == "IN")
            word = input;
    return words;
}

Bytes executableOf(const std::vector<testpe::Icon>& icons,
                   const std::vector<std::vector<std::uint16_t>>& groups) {
    testpe::PeOptions options;
    options.icons = icons;
    for (std::size_t k = 0; k < groups.size(); ++k)
        options.groups.push_back(
            {static_cast<std::uint32_t>(100 + k), testpe::groupDirectory(groups[k])});
    return testpe::buildPe(options).bytes;
}

// An executable of one 48-pixel icon that its one group names 65,535 times.
Bytes oneIconNamedOverAndOver() {
    return executableOf({{1, testpe::bmpIconBlock(48, 48, 32, 1)}},
                        {std::vector<std::uint16_t>(65'535, 1)});
}

// An executable of 65,535 different small icons, all in one group.
Bytes manyIconsInOneGroup() {
    std::vector<testpe::Icon> icons;
    std::vector<std::uint16_t> numbers;
    for (std::uint32_t k = 1; k <= 65'535; ++k) {
        icons.push_back({k, testpe::bmpIconBlock(2, 2, 1, static_cast<int>(k))});
        numbers.push_back(static_cast<std::uint16_t>(k));
    }
    return executableOf(icons, {numbers});
}

// An ordinary executable of about bytes: groups of four icons (16 to 256
// pixels at 32 bits), as many as fit.
Bytes ordinaryExecutable(std::size_t bytes) {
    std::vector<testpe::Icon> icons;
    std::vector<std::vector<std::uint16_t>> groups;
    std::size_t size = 0;
    std::uint16_t number = 1;
    while (size < bytes && groups.size() < 200) {
        std::vector<std::uint16_t> group;
        for (const int side : {16, 32, 48, 256}) {
            icons.push_back({number, testpe::bmpIconBlock(side, side, 32, number)});
            size += icons.back().data.size();
            group.push_back(number++);
            if (size >= bytes)
                break;
        }
        groups.push_back(group);
    }
    return executableOf(icons, groups);
}

// An ICO file of about bytes: 256-pixel 32-bit images.
Bytes ordinaryIco(std::size_t bytes) {
    std::vector<Bytes> blocks;
    std::size_t size = 0;
    for (int k = 0; size < bytes; ++k) {
        blocks.push_back(testpe::bmpIconBlock(256, 256, 32, k));
        size += blocks.back().size();
    }
    return testpe::buildIco(blocks);
}

// The side of a square picture whose file should be about wanted bytes,
// from one of side first whose file was made bytes.
int sideFor(int first, std::size_t made, std::size_t wanted) {
    return std::max(8, static_cast<int>(first * std::sqrt(static_cast<double>(wanted) /
                                                           static_cast<double>(made))));
}

// A PNG of noise-like RGBA pixels of about bytes (noise does not deflate).
Bytes ordinaryPng(std::size_t bytes) {
    const int side = std::max(8, static_cast<int>(std::sqrt(static_cast<double>(bytes) / 4.0)));
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto put32be = [](Bytes& b, std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto chunk = [&](const char* type, const Bytes& data) {
        put32be(file, static_cast<std::uint32_t>(data.size()));
        Bytes body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        file.insert(file.end(), body.begin(), body.end());
        put32be(file, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
    };
    Bytes header;
    put32be(header, static_cast<std::uint32_t>(side));
    put32be(header, static_cast<std::uint32_t>(side));
    header.insert(header.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", header);
    Bytes raw;
    std::uint32_t seed = 12345;
    for (int y = 0; y < side; ++y) {
        raw.push_back(0);
        for (int i = 0; i < side * 4; ++i) {
            seed = seed * 1103515245u + 12345u;
            raw.push_back(static_cast<std::uint8_t>(seed >> 24));
        }
    }
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return file;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    std::vector<Case> cases;
    {
        Bytes rle = test_support::rle8OfEmptyRows(8192, 8192);
        // Full runs: 2 bytes a run of 255 and 2 a row end.
        const int height = static_cast<int>(rle.size() / 12);
        cases.push_back({"create, RLE8 BMP promising 8192 x 8192", "in.bmp",
                         {"create", "out.ico", "IN"}, std::move(rle),
                         test_support::rle8OfRuns(1020, height)});
    }
    {
        Bytes hostile = oneIconNamedOverAndOver();
        const std::size_t size = hostile.size();
        cases.push_back({"extract --groups, one icon named 65,535 times", "in.exe",
                         {"extract", "--groups", "IN", "-o", "out"}, std::move(hostile),
                         ordinaryExecutable(size)});
    }
    {
        Bytes hostile = manyIconsInOneGroup();
        const std::size_t size = hostile.size();
        cases.push_back({"extract --groups, 65,535 different icons in one group", "in.exe",
                         {"extract", "--groups", "IN", "-o", "out"}, std::move(hostile),
                         ordinaryExecutable(size)});
    }
    {
        Bytes hostile = test_support::progressiveJpeg(128, 128, 5000);
        const Bytes first = test_support::progressiveJpeg(512, 512, 0);
        const int side = sideFor(512, first.size(), hostile.size());
        cases.push_back({"create, progressive JPEG of 5,000 scans", "in.jpg",
                         {"create", "out.ico", "IN"}, std::move(hostile),
                         test_support::progressiveJpeg(side, side, 0)});
    }
    {
        Bytes hostile = test_support::zeroPng(4729, 4729, 6);
        const std::size_t size = hostile.size();
        cases.push_back({"create, 4729 x 4729 RGBA PNG", "in.png", {"create", "out.ico", "IN"},
                         std::move(hostile), ordinaryPng(size)});
    }
    {
        Bytes hostile = test_support::bmpIcon(4096);
        const std::size_t size = hostile.size();
        cases.push_back({"extract --png, 4096-pixel 32-bit ICO", "in.ico",
                         {"extract", "--png", "IN", "-o", "out"}, std::move(hostile),
                         ordinaryIco(size)});
    }
    {
        Bytes hostile = test_support::uniformGif(4096, 4096, 300);
        const Bytes first = test_support::uniformGif(640, 480, 1);
        const int frames = std::max<int>(1, static_cast<int>(hostile.size() / first.size()));
        cases.push_back({"create, GIF of 300 frames of 4096 x 4096", "in.gif",
                         {"create", "out.ico", "IN"}, std::move(hostile),
                         test_support::uniformGif(640, 480, frames)});
    }

    // The metafiles of the player's tests, each beside polygons of 8 points
    // (as clip-art draws them) in a file of about the same size.
    for (test_support::HostileMetafile& metafile : test_support::hostileMetafiles()) {
        const std::size_t size = std::max<std::size_t>(metafile.file.size(), 200);
        cases.push_back({"create, WMF " + metafile.name, "in.wmf", {"create", "out.ico", "IN"},
                         std::move(metafile.file), test_support::ordinaryMetafile(size)});
    }

    const fs::path folder =
        fs::temp_directory_path() / ("morvane-bench-files-" + std::to_string(getpid()));
    std::printf("%d rounds, median; peak = the child's maximum resident set; exit 1 = refused\n\n",
                rounds);
    std::printf("| case | hostile / ordinary file | hostile: ms, peak MB, exit | ordinary: ms, "
                "peak MB, exit | time ratio | memory ratio |\n|---|---|---|---|---|---|\n");
    for (const Case& c : cases) {
        const auto words = withInput(c.words, c.input);
        const bench::CliCost hostile = medianOf(rounds, words, folder, c.input, c.hostile);
        const bench::CliCost ordinary = medianOf(rounds, words, folder, c.input, c.ordinary);
        std::printf("| %s | %zu B / %zu B | %.1f, %.1f, %d | %.1f, %.1f, %d | %.2f | %.2f |\n",
                    c.name.c_str(), c.hostile.size(), c.ordinary.size(), hostile.milliseconds,
                    hostile.peakMegabytes, hostile.status, ordinary.milliseconds,
                    ordinary.peakMegabytes, ordinary.status,
                    hostile.milliseconds / ordinary.milliseconds,
                    hostile.peakMegabytes / ordinary.peakMegabytes);
        std::fflush(stdout);
    }
    fs::remove_all(folder);
    return 0;
}
