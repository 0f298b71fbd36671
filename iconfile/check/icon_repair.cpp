/*
 * Writes an icon file anew from its own blocks, or refuses with the finding that stands in the
 * way. The checker runs first, and an error other than a nonzero reserved field ends the repair,
 * while warnings and notes let it go on. Then each block's header is read again, the images are
 * put in preferred order, and each gets a fresh entry beside its unchanged block.
 */
#include "iconfile/check/icon_repair.h"

#include "iconfile/check/icon_check.h"
#include "iconfile/check/image_checks.h"
#include "iconfile/check/set_checks.h"
#include "iconfile/ico_reader.h"
#include "iconfile/multi_image_writer.h"

namespace iconfile::check {

namespace {

using enum FindingCode;

// Errors the repair mends by writing the file anew.
bool repairable(const Finding& finding) {
    return finding.code == HeaderReserved;
}

} // namespace

platform::Expected<std::vector<std::uint8_t>, RepairRefusal>
repairIconFile(std::span<const std::uint8_t> file) {
    const auto findings = checkIconFile(file);
    if (!findings)
        return RepairRefusal{Finding(HeaderUnreadable)};
    // The findings come in the checker's order, so the refusal names the first error that cannot
    // be mended.
    for (const Finding& finding : *findings)
        if (finding.severity() == Severity::Error && !repairable(finding))
            return RepairRefusal{finding};
    // With no error left every entry lies in the file and every block reads.
    const auto directory = readIcoDirectory(file);
    // This directory is not cut as the checker's is, but a cut would have given CountPastEnd and a
    // refusal above, so both hold the same entries.
    if (!directory)
        return RepairRefusal{Finding(HeaderUnreadable)};
    const bool cursor = directory->header.type == kIcoTypeCursor;
    std::vector<ReadImage> read;
    std::vector<std::span<const std::uint8_t>> blocks;
    for (std::size_t k = 0; k < directory->entries.size(); ++k) {
        const auto block = imageBlock(file, directory->entries[k]);
        const auto info = block ? readImageInfo(*block)
                                : platform::Expected<IcoImageInfo>(platform::makeError("no block"));
        if (!info)
            return RepairRefusal{Finding(HeaderUnreadable, k)};
        // Each pass adds to both lists or returns, so a position in read also fits blocks.
        read.push_back(ReadImage{k, *info});
        blocks.push_back(*block);
    }
    std::vector<IcoImageBlock> images;
    for (const std::size_t position : preferredOrder(read)) {
        const ReadImage& image = read[position];
        const auto& block = blocks[position];
        IcoDirEntry entry = standardEntry(image.info, static_cast<std::uint32_t>(block.size()));
        // The standard entry has put 1 and a bit count in these fields, which in a cursor would
        // move the hot spot.
        if (cursor) {
            entry.planes = directory->entries[image.index].planes; // the hot spot
            entry.bitCount = directory->entries[image.index].bitCount;
        }
        images.push_back(IcoImageBlock{entry, block});
    }
    auto joined = assembleMultiImageIco(images);
    if (!joined)
        return RepairRefusal{Finding(CountPastEnd)};
    // Byte 2 is the low byte of the header's type field.
    if (cursor)
        (*joined)[2] = static_cast<std::uint8_t>(kIcoTypeCursor);
    return std::move(*joined);
}

} // namespace iconfile::check
