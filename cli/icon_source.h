#pragma once
// An input handed to the extraction engine by what its content shows.

#include "iconfile/extraction_outcome.h"

#include <cstdint>
#include <span>
#include <string>

namespace cli {

// The program tells an icon file from an executable by its ".ico"
// extension; here the content decides, so a cursor, an icon file without
// that extension and an executable named ".ico" all take their proper
// road. The bytes are the ones already read and checked.
iconfile::IconSource sourceOf(const std::string& sourcePath, std::span<const std::uint8_t> bytes);

} // namespace cli
