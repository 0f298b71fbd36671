/*
 * Turns an SVG document into one square picture for each side asked, all carrying the same hot
 * spot size taken from the document's stated size. The result has three outcomes: nothing when the
 * input is not for this reader, a failure when it is SVG but cannot be parsed or drawn, or the
 * finished pictures. A caller can therefore try another reader only in the first case.
 */
#include "cli/svg_input.h"

#include "cli/ico_input.h"

#include <algorithm>
#include <cmath>

namespace cli {

namespace {

// A stated size beyond any hot spot's reach is kept at this, so that the
// arithmetic stays in range.
constexpr double kLongestSpotSide = 1 << 24;

Failure svgFailure(const std::string& path, const platform::SvgFault& fault) {
    if (fault.kind == platform::SvgFailure::tooLarge)
        return Failure{path, "the SVG picture is too large to draw (" + fault.detail + ")"};
    return Failure{path, "the SVG picture cannot be read (" + fault.detail + ")"};
}

} // namespace

platform::SvgFit svgFitOf(Fit fit) {
    switch (fit) {
    case Fit::pad:
        return platform::SvgFit::pad;
    case Fit::crop:
        return platform::SvgFit::crop;
    case Fit::stretch:
        break;
    }
    return platform::SvgFit::stretch;
}

SvgSpotSize svgSpotSize(double statedWidth, double statedHeight) {
    // Written as a negated test so that NaN, too, gives 0 x 0.
    if (!(statedWidth > 0 && statedHeight > 0))
        return SvgSpotSize{};
    const auto whole = [](double length) {
        // Clamping comes before rounding, so the result fits an int: 0.3 becomes 1 and 24.5
        // becomes 25.
        return static_cast<int>(std::lround(std::clamp(length, 1.0, kLongestSpotSide)));
    };
    return SvgSpotSize{whole(statedWidth), whole(statedHeight)};
}

std::optional<std::variant<std::vector<CreateInput>, Failure>>
drawnSvgPictures(const std::string& path, std::span<const int> sides, Fit fit) {
    if (path == kStandardStream)
        return std::nullopt;
    const auto bytes = readInputFile(path);
    // A file that cannot be read is also answered with nothing, not with a failure.
    if (!bytes || !platform::isSvgDocument(*bytes))
        return std::nullopt;
    auto document = platform::SvgDocument::parse(*bytes);
    if (!document)
        return svgFailure(path, document.error());
    const SvgSpotSize spot = svgSpotSize(document->width(), document->height());
    std::vector<CreateInput> inputs;
    for (const int side : sides) {
        auto drawn = document->draw(side, side, svgFitOf(fit));
        // One side that fails gives up the whole set, including the pictures already drawn.
        if (!drawn)
            return svgFailure(path, drawn.error());
        inputs.push_back(CreateInput{platform::Picture{std::move(*drawn), std::nullopt}, spot.width,
                                     spot.height});
    }
    return inputs;
}

} // namespace cli
