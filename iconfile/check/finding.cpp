/*
 * Ties each finding code to its stable name and its severity through one constant table, indexed
 * directly by the code's value. A finding stores its code but not its severity, so the severity is
 * looked up here whenever it is asked for, and the error test over a list goes through the same
 * lookup. A compile-time check of the table's order keeps that indexing right.
 */
#include "iconfile/check/finding.h"

#include <algorithm>
#include <array>

namespace iconfile::check {

namespace {

using enum FindingCode;
using enum Severity;

// Row i must describe the code whose value is i: HeaderReserved is 0 and takes row 0, HeaderType
// is 1 and takes row 1. A new code needs its row at the place it has in the enumeration.
constexpr std::array kCodes{
    FindingInfo{HeaderReserved, "header-reserved", Error},
    FindingInfo{HeaderType, "header-type", Error},
    FindingInfo{NoImages, "no-images", Error},
    FindingInfo{CountPastEnd, "count-past-end", Error},
    FindingInfo{BlockOutsideFile, "block-outside-file", Error},
    FindingInfo{BlocksOverlap, "blocks-overlap", Warning},
    FindingInfo{UnreferencedBytes, "unreferenced-bytes", Note},
    FindingInfo{TrailingBytes, "trailing-bytes", Note},
    FindingInfo{HeaderUnreadable, "header-unreadable", Error},
    FindingInfo{Undecodable, "undecodable", Error},
    FindingInfo{MissingResource, "missing-resource", Error},
    FindingInfo{EntrySize, "entry-size", Warning},
    FindingInfo{PngEntryMismatch, "png-entry-mismatch", Warning},
    FindingInfo{EntryColourCount, "entry-colour-count", Note},
    FindingInfo{EntryPlanes, "entry-planes", Note},
    FindingInfo{EntryBitCount, "entry-bit-count", Warning},
    FindingInfo{EntryBitCountUnset, "entry-bit-count-unset", Note},
    FindingInfo{EntryReserved, "entry-reserved", Note},
    FindingInfo{OldEntryLayout, "old-entry-layout", Warning},
    FindingInfo{HotspotOutside, "hotspot-outside", Warning},
    FindingInfo{BitFields16, "bitfields-16", Error},
    FindingInfo{PngBelow256, "png-below-256", Warning},
    FindingInfo{Bmp256, "bmp-256", Warning},
    FindingInfo{PngNotFirst, "png-not-first", Warning},
    FindingInfo{DuplicateImage, "duplicate-image", Warning},
    FindingInfo{AlphaAllZero, "alpha-all-zero", Error},
    FindingInfo{AlphaAgainstMask, "alpha-against-mask", Warning},
    FindingInfo{MissingShellSizes, "missing-shell-sizes", Note},
    FindingInfo{MissingFaviconSizes, "missing-favicon-sizes", Note},
};

constexpr bool inEnumOrder() {
    for (std::size_t i = 0; i < kCodes.size(); ++i)
        if (static_cast<std::size_t>(kCodes[i].code) != i)
            return false;
    return true;
}
// A row out of place would otherwise give a code the name and severity of another, with nothing
// failing at run time.
static_assert(inEnumOrder());

} // namespace

std::span<const FindingInfo> allFindingCodes() {
    return kCodes;
}

const FindingInfo& infoOf(FindingCode code) {
    return kCodes[static_cast<std::size_t>(code)];
}

std::string_view severityName(Severity severity) {
    switch (severity) {
    case Error:
        return "error";
    case Warning:
        return "warning";
    case Note:
        return "note";
    }
    // Reached only by a value that is none of the three enumerators.
    return "note";
}

// False for an empty list; warnings and notes do not count.
bool hasErrors(std::span<const Finding> findings) {
    return std::ranges::any_of(findings, [](const Finding& f) { return f.severity() == Error; });
}

} // namespace iconfile::check
