#pragma once
// The readers we did not write: Pillow (Debian's python), icotool and
// wrestool. Each check says when its tool is missing, so a test can skip.

#include "tests/cli/tool/cli_runner.h"
#include "tests/support/pillow.h"
#include "tests/support/shell.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace clitest {

using test_support::hasPillow;
using test_support::hasProgram;
using test_support::readWithPillow;
using test_support::shellOutput;
using test_support::shellQuoted;

// A picture as Pillow reads it, converted to RGBA.
using Pixels = test_support::PillowPicture;

// Output of "icotool -l".
std::string icotoolList(const std::filesystem::path& ico);
// Image number index (from 0) of ico as icotool extracts it to a PNG.
std::optional<std::filesystem::path> icotoolExtract(const std::filesystem::path& ico, int index,
                                                    const std::filesystem::path& folder);
// Every RT_ICON resource of exe, raw, as wrestool writes them.
std::vector<Bytes> wrestoolIcons(const std::filesystem::path& exe,
                                 const std::filesystem::path& folder);

// The same picture: equal sizes, and every pixel within tolerance in each
// channel; pixels fully transparent in both count as equal whatever their
// colour.
testing::AssertionResult samePixels(const Pixels& actual, const Pixels& expected,
                                    int tolerance = 0);

// picture over an opaque background colour (0xRRGGBB), as a drawing with
// straight alpha gives it.
Pixels overBackground(const Pixels& picture, std::uint32_t rgb);

} // namespace clitest
