#pragma once
// An SVG or SVGZ file as create takes it: drawn by librsvg at every size
// asked, each at that size with the chosen fit, never shrunk from a larger
// drawing.

#include "cli/console.h"
#include "cli/create_images.h"
#include "platform/core/codecs/svg/svg_codec.h"

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace cli {

platform::SvgFit svgFitOf(Fit fit);

// One square picture per side, or why the document cannot be drawn;
// nothing when the file holds no SVG document (or is the standard input,
// which the other pictures' reader takes).
std::optional<std::variant<std::vector<platform::Picture>, Failure>>
drawnSvgPictures(const std::string& path, std::span<const int> sides, Fit fit);

} // namespace cli
