#pragma once
// The icon groups of a Windows executable: each group resource lists the
// images of one icon (their sizes, depths and icon resource numbers), in
// the order the icon keeps them. Read through the PE reader, every number
// checked against the file.

#include "iconfile/ico_format.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace iconfile {

struct GroupImage {
    std::uint16_t iconNumber = 0; // the icon resource the group names
    IcoDirEntry entry;            // as the group lists it, the size that of the block found
    std::span<const std::uint8_t> block; // empty when no such icon resource lies in the file
    bool found() const { return !block.empty(); }
};

struct IconGroup {
    std::optional<std::uint32_t> number; // or a name
    std::string name;
    std::uint32_t language = 0;
    std::vector<GroupImage> images;
    std::size_t listed = 0; // images the group says it has; more than images when its list is cut short

    // "16769", or the name
    std::string label() const { return number ? std::to_string(*number) : name; }
};

// Fails when the bytes are not a PE image; a file without icon groups
// gives none.
platform::Expected<std::vector<IconGroup>> readIconGroups(std::span<const std::uint8_t> bytes);

// The group as one ICO file: its images that were found, in its order,
// each block as it stands (PNG-form ones too).
platform::Expected<std::vector<std::uint8_t>> groupAsIco(const IconGroup& group);

} // namespace iconfile
