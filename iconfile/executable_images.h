#pragma once
// Every icon image a Windows executable or library holds: each icon
// resource (RT_ICON) in the resource directory's order, PNG-form and small
// ones included, as resource tools list them. The command line's extract,
// info, topng and tobmp number an executable's images this way; the
// library window keeps its own selection (iconfile/icon_parts.h).

#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace iconfile {

struct ExecutableImage {
    std::uint32_t iconNumber = 0;
    std::uint32_t language = 0;
    std::span<const std::uint8_t> block; // a view into the file given
};

// Fails when the bytes are not a PE image; a file without icon resources
// gives none. Named icon resources (rare) are left out.
platform::Expected<std::vector<ExecutableImage>>
readExecutableImages(std::span<const std::uint8_t> bytes);

} // namespace iconfile
