/*
 * Turns the filter options into an ImageFilter and applies it to the images of a file.
 * imageFilterOf checks the values and leaves a filter that was not given empty, which matches then
 * takes as fitting every image. chosenImage walks the directory with matches and stops at the
 * first hit, or with --largest keeps the best one by largerImage. describe gives the filters back
 * as options for the message when nothing fits.
 */
#include "cli/image_filter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace cli {

namespace {

using platform::makeError;

// The help text of --bit-depth and its error message spell out the same list; change all three
// together.
constexpr std::array kBitDepths{1, 2, 4, 8, 16, 24, 32};

// A whole number from 0 up, the whole text and nothing else.
std::optional<std::size_t> wholeNumber(const std::string& text) {
    std::size_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars takes no sign and no leading blank for an unsigned type, and reports a number too
    // large for it. The test of stop refuses trailing text: "48" gives 48, but "48px" stops at the
    // p and gives nullopt.
    if (text.empty() || error != std::errc{} || stop != end)
        return std::nullopt;
    return number;
}

// The value of a pixel count option, from 1 up; nullopt when absent.
platform::Expected<std::optional<int>> pixelsOf(const ParsedArguments& arguments,
                                                const std::string& name) {
    const auto text = arguments.value(name);
    // An absent option is a success that holds nothing, which keeps it apart from a bad value, an
    // error.
    if (!text)
        return std::optional<int>{};
    const auto number = wholeNumber(*text);
    // The upper bound keeps the cast to int below from changing the number.
    if (!number || *number < 1 || *number > std::size_t{std::numeric_limits<int>::max()})
        return makeError("--" + name + " needs a whole number of pixels from 1 up");
    return std::optional<int>{static_cast<int>(*number)};
}

} // namespace

bool ImageFilter::matches(std::size_t imageIndex, const iconfile::IcoImageInfo& info) const {
    // A filter left empty passes: with only width set to 48, an image 48 wide fits whatever its
    // index, height or depth.
    return (!index || *index == imageIndex) && (!width || *width == info.width) &&
           (!height || *height == info.height) && (!bitDepth || *bitDepth == info.bitCount);
}

std::string ImageFilter::describe() const {
    std::string text;
    // Generic because index holds a size_t and the others an int; the blank goes in front of every
    // option but the first.
    const auto add = [&](const char* option, auto value) {
        if (value)
            text += std::string(text.empty() ? "" : " ") + option + " " + std::to_string(*value);
    };
    add("--index", index);
    add("--width", width);
    add("--height", height);
    add("--bit-depth", bitDepth);
    return text;
}

std::vector<OptionSpec> optionsWithFilters(std::vector<OptionSpec> own) {
    own.push_back(OptionSpec{"index", 'i', true, "N",
                             "only image N of the file (counted from 0, as info lists them)"});
    own.push_back(OptionSpec{"width", 'w', true, "PIXELS", "only images PIXELS wide"});
    own.push_back(OptionSpec{"height", 'H', true, "PIXELS", "only images PIXELS high"});
    own.push_back(OptionSpec{"bit-depth", 'b', true, "BITS",
                             "only images of BITS bits per pixel (1, 2, 4, 8, 16, 24 or 32)"});
    return own;
}

platform::Expected<ImageFilter> imageFilterOf(const ParsedArguments& arguments) {
    ImageFilter filter;
    if (const auto text = arguments.value("index")) {
        filter.index = wholeNumber(*text);
        if (!filter.index)
            return makeError("--index needs a whole number from 0 up");
    }
    MORVANE_TRY(filter.width, pixelsOf(arguments, "width"));
    MORVANE_TRY(filter.height, pixelsOf(arguments, "height"));
    if (const auto text = arguments.value("bit-depth")) {
        const auto depth = wholeNumber(*text);
        if (!depth || std::find(kBitDepths.begin(), kBitDepths.end(), *depth) == kBitDepths.end())
            return makeError("--bit-depth needs 1, 2, 4, 8, 16, 24 or 32");
        filter.bitDepth = static_cast<int>(*depth);
    }
    filter.largest = arguments.has("largest");
    return filter;
}

OptionSpec largestOption() {
    return OptionSpec{"largest", '\0', false, "",
                      "the largest, deepest image of those the filters let through"};
}

bool largerImage(const iconfile::IcoImageInfo& a, const iconfile::IcoImageInfo& b) {
    // Multiplied in 64 bits, as the product of two ints may not fit an int. Area goes first: 256 x
    // 256 at 8 bits (65536 pixels) beats 48 x 48 at 32 bits (2304).
    const auto areaA = std::int64_t{a.width} * a.height;
    const auto areaB = std::int64_t{b.width} * b.height;
    return areaA != areaB ? areaA > areaB : a.bitCount > b.bitCount;
}

std::string noImageMatches(const ImageFilter& filter) {
    return "no image matches " + filter.describe();
}

platform::Expected<std::size_t> chosenImage(std::span<const std::uint8_t> file,
                                            const ImageFilter& filter) {
    const std::size_t asked = filter.index.value_or(0);
    // With --index alone or no filter the answer needs no look at the images, so the index goes
    // back without being compared with their number.
    if ((!filter.looksAtImages() && !filter.largest) || !iconfile::hasIcoHeader(file))
        return asked;
    const auto directory = iconfile::readIcoDirectory(file);
    if (!directory)
        return asked;
    std::optional<std::size_t> best;
    iconfile::IcoImageInfo bestInfo;
    for (std::size_t k = 0; k < directory->entries.size(); ++k) {
        // An image that cannot be read is passed over, so one damaged entry does not hide a sound
        // one after it.
        const auto image = iconfile::readIcoImage(file, *directory, k);
        if (!image || !filter.matches(k, image->info))
            continue;
        if (!filter.largest)
            return k;
        // largerImage is false for two images equal in area and depth, so the earlier of them
        // stays chosen.
        if (!best || largerImage(image->info, bestInfo)) {
            best = k;
            bestInfo = image->info;
        }
    }
    if (best)
        return *best;
    // Only --largest was given here, so describe would have no filter to name in the message.
    if (!filter.any())
        return makeError(std::string("no image of it can be read"));
    return makeError(noImageMatches(filter));
}

} // namespace cli
