#pragma once
// What the checker finds in an icon: a stable code, how much it matters,
// the image it concerns and the numbers the words need. The command line
// chooses the words (cli/check_messages.cpp).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace iconfile::check {

// Error: some reader does not show the icon, or shows the wrong thing.
// Warning: some reader picks or draws it badly. Note: worth knowing.
enum class Severity { Error, Warning, Note };

enum class FindingCode {
    // The file's structure.
    HeaderReserved,    // the header's reserved field is not 0
    HeaderType,        // the header's type is neither 1 (icon) nor 2 (cursor)
    NoImages,          // the header counts no image
    CountPastEnd,      // the count promises more entries than the file holds
    BlockOutsideFile,  // an image's block runs past the end of the file
    BlocksOverlap,     // two images share bytes
    UnreferencedBytes, // bytes between the directory and the blocks no entry names
    TrailingBytes,     // bytes after the last block
    HeaderUnreadable,  // neither a bitmap header nor a PNG header
    Undecodable,       // the header reads but the image cannot be decoded
    MissingResource,   // an executable's group names an icon resource it lacks
    // Entries that disagree with their blocks.
    EntrySize,          // width or height differ from the bitmap's
    PngEntryMismatch,   // the PNG header's size or depth differ from the entry
    EntryColourCount,   // not 2^bits below 8 bits, 0 from 8 bits on
    EntryPlanes,        // not 1
    EntryBitCount,      // a bit count other than the block's
    EntryBitCountUnset, // no bit count stated
    EntryReserved,      // the entry's reserved byte is not 0
    OldEntryLayout,     // bit count in the colour-count byte, planes and bit count 0
    HotspotOutside,     // a cursor's hot spot lies outside its image
    // What readers make of it.
    BitFields16,         // 16 bits with bit fields
    PngBelow256,         // a PNG-form image smaller than 256 pixels
    Bmp256,              // a BMP-form image of 256 pixels or more
    PngNotFirst,         // a PNG-form image is the largest but not the first
    DuplicateImage,      // the same size and depth again
    AlphaAllZero,        // 32 bits, every alpha byte 0
    AlphaAgainstMask,    // 32 bits, alpha and mask disagree
    MissingShellSizes,   // the desktop shell asks for sizes the icon lacks
    MissingFaviconSizes, // a favicon lacks sizes browsers ask for
};

struct FindingInfo {
    FindingCode code;
    std::string_view name; // stable: scripts match on it
    Severity severity;
};

// Every code, in the order of the enumeration.
std::span<const FindingInfo> allFindingCodes();
const FindingInfo& infoOf(FindingCode code);
std::string_view severityName(Severity severity); // "error", "warning", "note"

struct Finding {
    Finding() = default;
    explicit Finding(FindingCode what, std::optional<std::size_t> imageIndex = std::nullopt,
                     std::int64_t statedValue = 0, std::int64_t actualValue = 0)
        : code(what), image(imageIndex), stated(statedValue), actual(actualValue) {}

    FindingCode code = FindingCode::HeaderReserved;
    std::optional<std::size_t> image; // index in the directory or the group
    // What the file states and what it holds, by code: sizes, bit counts,
    // byte counts, the other image of a pair.
    std::int64_t stated = 0;
    std::int64_t actual = 0;
    // The second number of a size or a point (heights, a hot spot's y).
    std::int64_t statedHeight = 0;
    std::int64_t actualHeight = 0;
    std::vector<int> sizes; // the missing sizes
    std::string reason;     // the decoder's own, for an image that cannot be decoded

    Severity severity() const { return infoOf(code).severity; }
    friend bool operator==(const Finding&, const Finding&) = default;
};

// True when some finding is an error.
bool hasErrors(std::span<const Finding> findings);

} // namespace iconfile::check
