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

// The whole pixels a hot spot is given in on a document: its stated size
// rounded (at least 1); 0 x 0 for a document that states none, which has
// no pixels of its own (it is drawn at the same scale into every square).
struct SvgSpotSize {
    int width = 0;
    int height = 0;
};
SvgSpotSize svgSpotSize(double statedWidth, double statedHeight);

// One square picture per side, each with svgSpotSize, or why the document
// cannot be drawn; nothing when the file holds no SVG document (or is the
// standard input, which the other pictures' reader takes).
std::optional<std::variant<std::vector<CreateInput>, Failure>>
drawnSvgPictures(const std::string& path, std::span<const int> sides, Fit fit);

} // namespace cli
