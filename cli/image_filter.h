#pragma once
// Which images of a file a command works on, chosen as icotool's filters
// choose them: -i/--index N, -w/--width PIXELS, -H/--height PIXELS and
// -b/--bit-depth BITS, every one given having to match.

#include "cli/arguments.h"
#include "iconfile/ico_reader.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace cli {

struct ImageFilter {
    std::optional<std::size_t> index; // counted from 0, as info lists the images
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> bitDepth;
    // Of the images that match, the largest (then deepest) one rather than
    // the first: for the commands that write one image.
    bool largest = false;

    // Whether a filter other than --index is given, so that the images
    // have to be looked at to find the ones that match.
    bool looksAtImages() const { return width || height || bitDepth; }
    bool any() const { return index || looksAtImages(); }
    bool matches(std::size_t imageIndex, const iconfile::IcoImageInfo& info) const;
    // The filters given, as options: "--width 48 --bit-depth 8".
    std::string describe() const;
};

// A command's own options followed by the four filters.
std::vector<OptionSpec> optionsWithFilters(std::vector<OptionSpec> own);

// The filters given on the command line; fails with the words for a usage
// error when a value is not one the option takes.
platform::Expected<ImageFilter> imageFilterOf(const ParsedArguments& arguments);

// "no image matches --width 48" for a file in which none does.
std::string noImageMatches(const ImageFilter& filter);

// --largest, for the commands that write one image.
OptionSpec largestOption();

// Whether a is the larger image (area, then bit count) for --largest.
bool largerImage(const iconfile::IcoImageInfo& a, const iconfile::IcoImageInfo& b);

// The one image of an ICO or CUR file a command that writes one image
// takes: the first that matches, or with --largest the largest that does
// (--index alone, or nothing: that image, 0 by default, however it reads).
// Fails with noImageMatches when none does; a file whose directory cannot
// be read gives the index asked for, for the decoding to say what is
// wrong.
platform::Expected<std::size_t> chosenImage(std::span<const std::uint8_t> file,
                                            const ImageFilter& filter);

} // namespace cli
