#pragma once
// Background colours as a user types them: "#RRGGBB", "#RGB", or one of a
// few names (black, white, red, green, blue, yellow, cyan, magenta, gray or
// grey, silver, maroon, navy, olive, purple, teal, lime), case ignored.

#include "platform/core/imaging/colour.h"

#include <optional>
#include <string>

namespace cli {

std::optional<platform::ColorRef> parseColour(const std::string& text);

} // namespace cli
