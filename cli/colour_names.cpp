/*
 * Parses a colour typed by the user: a leading '#' sends the text to the hex parser, anything else
 * is looked up in a fixed table of names. Both ways give nullopt for text they do not know.
 */
#include "cli/colour_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace cli {

namespace {

using platform::rgb;

// The names must be lower case, since parseColour lowers the text before comparing. The array size
// must match the rows: a spare element would have an empty name, which an empty text would match.
constexpr std::array<std::pair<std::string_view, platform::ColorRef>, 17> kNames{{
    {"black", rgb(0, 0, 0)},
    {"white", rgb(255, 255, 255)},
    {"red", rgb(255, 0, 0)},
    {"green", rgb(0, 128, 0)},
    {"lime", rgb(0, 255, 0)},
    {"blue", rgb(0, 0, 255)},
    {"yellow", rgb(255, 255, 0)},
    {"cyan", rgb(0, 255, 255)},
    {"magenta", rgb(255, 0, 255)},
    {"gray", rgb(128, 128, 128)},
    {"grey", rgb(128, 128, 128)},
    {"silver", rgb(192, 192, 192)},
    {"maroon", rgb(128, 0, 0)},
    {"navy", rgb(0, 0, 128)},
    {"olive", rgb(128, 128, 0)},
    {"purple", rgb(128, 0, 128)},
    {"teal", rgb(0, 128, 128)},
}};

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    // The cast matters because tolower is undefined for negative values, which a plain char may
    // hold.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return std::nullopt;
}

std::optional<platform::ColorRef> parseHex(std::string_view digits) {
    std::array<int, 6> values{};
    // This also keeps the loop below inside the six elements of values.
    if (digits.size() != 3 && digits.size() != 6)
        return std::nullopt;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const auto digit = hexDigit(digits[i]);
        if (!digit)
            return std::nullopt;
        values[i] = *digit;
    }
    const auto channel = [&](std::size_t i) -> std::uint8_t {
        // Times 17 doubles the digit: f is 15 and gives 255, 8 gives 136, so "#f80" equals
        // "#ff8800".
        if (digits.size() == 3)
            return static_cast<std::uint8_t>(values[i] * 17);
        // Channel i uses digits 2i and 2i + 1: "1e" is 1 * 16 + 14 = 30.
        return static_cast<std::uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
    };
    return rgb(channel(0), channel(1), channel(2));
}

} // namespace

std::optional<platform::ColorRef> parseColour(const std::string& text) {
    if (text.starts_with("#"))
        return parseHex(std::string_view(text).substr(1));
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [name, colour] : kNames)
        if (name == lower)
            return colour;
    return std::nullopt;
}

} // namespace cli
