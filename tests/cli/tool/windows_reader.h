#pragma once
// Windows' own icon functions as a reader of icon and cursor files: the
// program windows_icon_reader.exe (built with MinGW-w64) run under wine, in
// a wine prefix of the build's own that the first run of any test program
// makes, the others waiting for it.

#include "tests/cli/tool/reference_tools.h"

#include <filesystem>
#include <map>
#include <optional>

namespace clitest {

// True when the reader was built and wine's prefix is ready for it.
bool hasWindowsReader();

// Each image of file, by directory index, as Windows draws it over black
// (0x000000) and over white (0xFFFFFF): nullopt for an image Windows could
// not load, and an empty drawing for one it draws otherwise from the file
// than from the image's own bytes. The drawings are kept in folder.
using Drawings = std::map<std::uint32_t, Pixels>;
std::map<int, std::optional<Drawings>> readWithWindows(const std::filesystem::path& file,
                                                       const std::filesystem::path& folder);

} // namespace clitest
