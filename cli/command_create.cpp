// create: pictures made into one multi-image icon, each size through the
// editor's pipeline.

#include "cli/colour_names.h"
#include "cli/commands.h"
#include "cli/create_images.h"
#include "cli/engine_reasons.h"
#include "cli/output_files.h"
#include "cli/picture_input.h"
#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "platform/core/icon.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace cli {

namespace {

constexpr const char* kDefaultSizes = "16,24,32,48,64,128,256";

std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// "16,32,48": the sizes, smallest first, each once.
std::optional<std::vector<int>> sizesOf(const std::string& text) {
    std::set<int> sizes;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto size = wholeNumber(text.substr(start, comma - start), 1, 256);
        if (!size)
            return std::nullopt;
        sizes.insert(*size);
        start = comma + 1;
    }
    return std::vector<int>(sizes.begin(), sizes.end());
}

std::optional<Fit> fitOf(const std::string& text) {
    if (text == "stretch")
        return Fit::stretch;
    if (text == "pad")
        return Fit::pad;
    if (text == "crop")
        return Fit::crop;
    return std::nullopt;
}

int runCreate(const Console& console, const ParsedArguments& arguments) {
    const auto& files = arguments.positional();
    const std::string& output = files[0];
    const auto sizes = sizesOf(arguments.value("sizes").value_or(kDefaultSizes));
    if (!sizes)
        return console.usageError("create", "--sizes needs whole numbers from 1 to 256, "
                                            "separated by commas");
    CreateChoice choice;
    const auto bits = wholeNumber(arguments.value("depth").value_or("32"), 1, 32);
    if (!bits || !editor::core::depthItemForBits(*bits))
        return console.usageError("create", "--depth needs 1, 4, 8, 16, 24 or 32");
    choice.bits = *bits;
    choice.smooth = !arguments.has("no-smooth");
    if (const auto colour = arguments.value("transparent")) {
        choice.transparent = parseColour(*colour);
        if (!choice.transparent)
            return console.usageError("create", "'" + *colour +
                                                    "' is not a colour (use #RRGGBB or a name)");
    }
    const auto similarity = wholeNumber(arguments.value("similarity").value_or("1"), 1, 255);
    if (!similarity)
        return console.usageError("create", "--similarity needs a whole number from 1 to 255");
    choice.similarity = *similarity;
    const auto fit = fitOf(arguments.value("fit").value_or("stretch"));
    if (!fit)
        return console.usageError("create", "--fit needs stretch, pad or crop");
    choice.fit = *fit;
    const auto frame = wholeNumber(arguments.value("frame").value_or("0"), 0, 1 << 20);
    if (!frame)
        return console.usageError("create", "--frame needs a whole number from 0 up");

    if (auto allowed = checkOutputAllowed(output, overwriteOf(arguments)); !allowed)
        return console.report(fileFailure(output, allowed.error()));
    std::vector<Picture> pictures;
    for (std::size_t i = 1; i < files.size(); ++i) {
        auto read = readPicture(files[i], *frame);
        if (auto* failure = std::get_if<Failure>(&read))
            return console.report(*failure);
        pictures.push_back(std::move(std::get<Picture>(read)));
    }

    // Each size as a one-image icon in memory, then all of them in one file.
    std::vector<std::vector<std::uint8_t>> images;
    for (const int side : *sizes) {
        const Picture& picture = pictureFor(pictures, side);
        const auto made = makeIconAt(picture, side, choice);
        if (!made)
            return console.report(Failure{files[1], "could not make the " + std::to_string(side) +
                                                        " pixel image"});
        const platform::IconHandle icon =
            platform::createIconIndirect(made->ColorBitmap, made->MaskBitmap);
        auto bytes = iconfile::singleImageIcoBytes(
            icon, iconfile::iconBitCountFor(made->ColorBitmap.pixelFormat()));
        if (!bytes)
            return console.report(writeFailure(bytes.error(), output));
        images.push_back(std::move(*bytes));
    }
    std::vector<iconfile::IcoSource> sources;
    for (std::size_t i = 0; i < images.size(); ++i)
        sources.push_back(iconfile::IcoSource{std::to_string((*sizes)[i]) + " pixels", images[i]});
    auto joined = iconfile::buildMultiImageIco(sources);
    if (!joined)
        return console.report(writeFailure(joined.error(), output));
    return writeLastOutput(console, output, *joined);
}

} // namespace

const Command& createCommand() {
    static const Command command{
        "create",
        "OUTPUT.ico PICTURE...",
        "make an icon of every size from pictures, as the program's editor does",
        "Makes one ICO file with an image of each size (16, 24, 32, 48, 64, 128 and 256\n"
        "pixels unless --sizes says otherwise, smallest first). Each size goes through the\n"
        "program's editor without its window: the picture over a white canvas, stretched\n"
        "smoothly (area average) or not, the key colour made transparent, and the chosen\n"
        "depth with partial transparency resolved. A picture with alpha keeps it; an ICO\n"
        "or CUR file gives its first image with its mask. Pictures: BMP, PNG, JPEG, GIF,\n"
        "ICO, CUR. With several pictures, each size is made from the smallest one that is\n"
        "at least as large (hand-drawn small sizes), or else from the largest.\n\n"
        "Examples:\n"
        "  morvane-cli create app.ico logo.png\n"
        "  morvane-cli create app.ico logo.png --sizes 16,32,48 --depth 8\n"
        "  morvane-cli create app.ico photo.jpg --fit crop --transparent white --similarity 20\n"
        "  morvane-cli create app.ico big.png small-16.bmp small-32.bmp",
        {OptionSpec{"sizes", 's', true, "LIST", "sizes in pixels, e.g. 16,32,48 (1 to 256)"},
         OptionSpec{"depth", 'd', true, "BITS", "bits per pixel: 1, 4, 8, 16, 24 or 32 (default)"},
         OptionSpec{"transparent", 't', true, "COLOUR",
                    "make this colour of a picture transparent (#RRGGBB or a name)"},
         OptionSpec{"similarity", '\0', true, "N",
                    "how near a colour must be to --transparent, 1 (exact) to 255"},
         OptionSpec{"no-smooth", '\0', false, "", "resample without smoothing"},
         OptionSpec{"fit", '\0', true, "HOW",
                    "stretch (default), pad (keep the aspect on a transparent square) or crop "
                    "(the centre square)"},
         OptionSpec{"frame", '\0', true, "N", "the GIF frame to take, from 0"},
         forceOption()},
        2,
        kAnyNumber,
        runCreate};
    return command;
}

} // namespace cli
