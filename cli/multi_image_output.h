#pragma once
// The library window's save-all layout, for pack and insert: every image
// of the given ICO or CUR files taken as its part file holds it, in order,
// and all of them joined into one multi-image ICO file.

#include "cli/console.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cli {

// The bytes of the joined file, or the failure that stopped it (naming the
// input at fault). Every input must be a sound ICO or CUR file, and every
// one of its images is kept.
struct JoinedIcons {
    std::vector<std::uint8_t> bytes;
    // Pairs of images (their places in the joined file) with the same width,
    // height and bit count: a second of the kind is one Windows never shows.
    std::vector<std::pair<std::size_t, std::size_t>> sameSizeAndDepth;
    // Every input a cursor: the joined file is one too (type 2), each image
    // keeping its hot spot.
    bool cursor = false;
};
std::variant<JoinedIcons, Failure> joinIconFiles(const std::vector<std::string>& inputs);

} // namespace cli
