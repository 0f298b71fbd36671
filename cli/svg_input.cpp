#include "cli/svg_input.h"

#include "cli/ico_input.h"

namespace cli {

namespace {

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

std::optional<std::variant<std::vector<platform::Picture>, Failure>>
drawnSvgPictures(const std::string& path, std::span<const int> sides, Fit fit) {
    if (path == kStandardStream)
        return std::nullopt;
    const auto bytes = readInputFile(path);
    if (!bytes || !platform::isSvgDocument(*bytes))
        return std::nullopt;
    auto document = platform::SvgDocument::parse(*bytes);
    if (!document)
        return svgFailure(path, document.error());
    std::vector<platform::Picture> pictures;
    for (const int side : sides) {
        auto drawn = document->draw(side, side, svgFitOf(fit));
        if (!drawn)
            return svgFailure(path, drawn.error());
        pictures.push_back(platform::Picture{std::move(*drawn), std::nullopt});
    }
    return pictures;
}

} // namespace cli
