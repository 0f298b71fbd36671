#pragma once
// Icon files to run the tool on: some made here with the engine's own
// writers, and real files made by others that happen to be on the machine
// (ICO files of Debian packages, the Windows launchers that pip and
// setuptools bundle), found at run time.

#include "tests/cli/tool/cli_runner.h"

#include <filesystem>
#include <string>
#include <vector>

namespace clitest {

// A single-image ICO file of size x size pixels at bits per pixel: an
// opaque pattern with a transparent corner, at 32 bits a soft alpha ramp.
Bytes makeIconFile(int size, int bits);

// A multi-image ICO file of the given single-image files, in order.
Bytes joinIconFiles(const std::vector<Bytes>& files);

// Three images (16, 32 and 48 pixels); the second entry's block points
// past the end of the file.
Bytes damagedIcon();

// The same bytes with the header's type set to 2 (a cursor).
Bytes asCursor(Bytes ico);

struct FixtureFile {
    std::string name;
    Bytes bytes;
};
// 1, 4, 8, 24 and 32 bits, and one file with several images.
std::vector<FixtureFile> generatedIcons();

// Real ICO files on this machine, each content once.
std::vector<std::filesystem::path> realIcoFiles();
// Real Windows launchers (PE32 and PE32+) on this machine, each content once.
std::vector<std::filesystem::path> realLaunchers();

inline constexpr std::size_t icoEntryOffsetForTest(std::size_t index) {
    return 6 + 16 * index;
}

// The block of image index of an ICO file (empty when it is not there).
Bytes imageBlockOf(const Bytes& ico, std::size_t index);
std::size_t imageCountOf(const Bytes& ico);

} // namespace clitest
