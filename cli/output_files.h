#pragma once
// Writing the tool's outputs: never over an existing file unless the user
// said --force, and then as a complete new file renamed into place, so that
// an interrupted or failed write leaves the old file as it was; a new file
// cut short is removed by the run's guard.

#include "cli/console.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace cli {

enum class Overwrite { Refuse, Allow };

// The output name that stands for standard output.
inline constexpr const char* kStandardOutput = "-";

// Fails when path has an extension other than extension (".png", in lower
// case; the name's may be in any case). A name without one, or "-", passes.
platform::Expected<void> checkOutputExtension(const std::string& path,
                                              const std::string& extension);

// Fails when path names a folder, or an existing file and overwrite is Refuse.
platform::Expected<void> checkOutputAllowed(const std::string& path, Overwrite overwrite);

// Writes bytes as path: a free name is made straight under itself (one
// exclusive create, one write, one close), a file that is there is replaced
// by a complete new file renamed over it. A symbolic link is followed: the
// file it points to is replaced, the link stays.
platform::Expected<void> writeOutput(const std::string& path, std::span<const std::uint8_t> bytes);

// Writes a command's one output file ("-": standard output), last of all it does: kExitSuccess, or
// the status of the failure, which is reported.
int writeLastOutput(const Console& console, const std::string& path,
                    std::span<const std::uint8_t> bytes);

// Makes folder (and its parents) unless it exists; fails when it cannot,
// or when the name is taken by something that is not a folder.
platform::Expected<void> ensureFolder(const std::string& folder);

} // namespace cli
