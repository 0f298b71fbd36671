/*
 * Checks a whole icon file, or one icon group of an executable, and gathers the findings in one
 * list. For a file, the directory is read and cut to the entries that can be real, then come the
 * header, the layout of the blocks, each image against its entry, and the images as a set. What
 * each readable image says of itself is kept on the way, as the set checks need all of them. The
 * order of the steps matters, because the findings are sorted by image between the image checks
 * and the set checks. A group has no file layout, so it goes straight to its images.
 */
#include "iconfile/check/icon_check.h"

#include "iconfile/check/image_checks.h"
#include "iconfile/check/set_checks.h"
#include "iconfile/ico_reader.h"

#include <algorithm>
#include <cstdint>

namespace iconfile::check {

namespace {

using enum FindingCode;

// The bytes from begin up to but not including end that the entry numbered image names.
struct Range {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::size_t image = 0;
};

void checkHeader(const IcoDirectory& directory, std::vector<Finding>& findings) {
    if (directory.header.reserved != 0)
        findings.push_back(Finding(HeaderReserved, std::nullopt, directory.header.reserved));
    if (directory.header.type != kIcoTypeIcon && directory.header.type != kIcoTypeCursor)
        findings.push_back(Finding(HeaderType, std::nullopt, directory.header.type));
    if (directory.header.count == 0)
        findings.push_back(Finding(NoImages));
    if (directory.truncated)
        findings.push_back(Finding(CountPastEnd, std::nullopt, directory.header.count,
                                   static_cast<std::int64_t>(directory.entries.size())));
}

// Blocks past the end, blocks that share bytes with the directory or with
// one another, and bytes no entry names.
void checkLayout(std::span<const std::uint8_t> file, const IcoDirectory& directory,
                 std::vector<Finding>& findings) {
    std::vector<Range> inside;
    for (std::size_t k = 0; k < directory.entries.size(); ++k) {
        const IcoDirEntry& entry = directory.entries[k];
        // Added in 64 bits: offset and size together can pass 4 GiB, and a wrapped sum would look
        // like a block inside the file.
        const std::uint64_t end = std::uint64_t{entry.imageOffset} + entry.bytesInRes;
        if (end > file.size())
            findings.push_back(Finding(BlockOutsideFile, k, static_cast<std::int64_t>(end),
                                       static_cast<std::int64_t>(file.size())));
        else
            inside.push_back(Range{entry.imageOffset, end, k});
    }
    const std::uint64_t directoryEnd = icoEntryOffset(directory.entries.size());
    // The sweep below needs rising starts. Of two blocks with the same start the lower image
    // number goes first, so the later image gets the overlap finding.
    std::ranges::sort(inside, [](const Range& a, const Range& b) {
        return a.begin != b.begin ? a.begin < b.begin : a.image < b.image;
    });
    // End of the bytes accounted for so far. With the directory ending at 38, blocks 38-100 and
    // 120-150 and a file of 160 bytes, the gap is 20 and the trailing part 10.
    std::uint64_t covered = directoryEnd;
    std::uint64_t gaps = 0;
    const Range* reaching = nullptr; // the block that reaches furthest so far
    for (const Range& range : inside) {
        // Tested before the blocks are compared, so a block gives at most one overlap finding; -1
        // stands for the directory, since no image has that number.
        if (range.begin < directoryEnd)
            findings.push_back(Finding(BlocksOverlap, range.image, -1));
        else if (reaching && range.begin < reaching->end)
            findings.push_back(
                Finding(BlocksOverlap, range.image, static_cast<std::int64_t>(reaching->image)));
        if (range.begin > covered)
            gaps += range.begin - covered;
        if (range.end > covered)
            covered = range.end;
        // The furthest end counts, not the previous block's: after 40-200 and 50-60, a block at
        // 100 still overlaps the first. The pointer stays valid because inside no longer changes.
        if (!reaching || range.end > reaching->end)
            reaching = &range;
    }
    if (gaps > 0)
        findings.push_back(
            Finding(UnreferencedBytes, std::nullopt, 0, static_cast<std::int64_t>(gaps)));
    if (covered < file.size())
        findings.push_back(Finding(TrailingBytes, std::nullopt, 0,
                                   static_cast<std::int64_t>(file.size() - covered)));
}

// Image findings first by image, then those about the whole set.
void sortByImage(std::vector<Finding>& findings, std::size_t fromImages) {
    // Stable, so an image's layout findings stay ahead of those from its own checks; the header
    // findings before fromImages are not moved.
    std::stable_sort(findings.begin() + static_cast<std::ptrdiff_t>(fromImages), findings.end(),
                     [](const Finding& a, const Finding& b) {
                         if (a.image.has_value() != b.image.has_value())
                             return a.image.has_value();
                         return a.image && *a.image < *b.image;
                     });
}

// A count that promises more images than the directory holds reads the
// blocks as entries too: the entries are the file's only up to the first
// block an earlier entry names past them. An offset that points back into
// the directory names no such block (it is a finding of its own).
IcoDirectory entriesBeforeBlocks(IcoDirectory directory) {
    std::uint64_t firstBlock = UINT64_MAX;
    std::size_t kept = 0;
    for (const IcoDirEntry& entry : directory.entries) {
        // Entry number kept would end inside a block already named. With 6 header bytes, 16 per
        // entry and a first block at 38, two entries fit (6 + 32 = 38) and a third, ending at 54,
        // is dropped.
        if (icoEntryOffset(kept + 1) > firstBlock)
            break;
        if (entry.imageOffset >= icoEntryOffset(kept + 1))
            firstBlock = std::min<std::uint64_t>(firstBlock, entry.imageOffset);
        ++kept;
    }
    if (kept < directory.entries.size()) {
        directory.entries.resize(kept);
        // Makes checkHeader report the cut as CountPastEnd, with the number of entries kept.
        directory.truncated = true;
    }
    return directory;
}

} // namespace

platform::Expected<std::vector<Finding>> checkIconFile(std::span<const std::uint8_t> file) {
    MORVANE_TRY(IcoDirectory whole, readIcoDirectory(file));
    const IcoDirectory directory = entriesBeforeBlocks(std::move(whole));
    std::vector<Finding> findings;
    checkHeader(directory, findings);
    const std::size_t fromImages = findings.size();
    checkLayout(file, directory, findings);
    // Structure about the whole file (unreferenced or trailing bytes) goes
    // after the images; a block outside or overlapping goes with its image.
    const bool cursor = directory.header.type == kIcoTypeCursor;
    std::vector<ReadImage> read;
    for (std::size_t k = 0; k < directory.entries.size(); ++k) {
        const IcoDirEntry& entry = directory.entries[k];
        const auto block = imageBlock(file, entry);
        // An entry without a block gets no image checks and takes no part in the set checks.
        if (!block)
            continue;
        if (const auto info = checkImage(entry, *block, k, cursor, findings))
            read.push_back(ReadImage{k, *info});
    }
    sortByImage(findings, fromImages);
    // Must follow the sort: a duplicate finding carries an image number too and would otherwise be
    // moved in among the image findings.
    checkImageSet(read, cursor, findings);
    return findings;
}

std::vector<Finding> checkIconGroup(const IconGroup& group) {
    std::vector<Finding> findings;
    if (group.listed > group.images.size())
        findings.push_back(Finding(CountPastEnd, std::nullopt,
                                   static_cast<std::int64_t>(group.listed),
                                   static_cast<std::int64_t>(group.images.size())));
    if (group.listed == 0)
        findings.push_back(Finding(NoImages));
    std::vector<ReadImage> read;
    for (std::size_t k = 0; k < group.images.size(); ++k) {
        const GroupImage& image = group.images[k];
        // The stated value is the icon number the group asks for. No sort is needed here, as the
        // findings already arrive image by image.
        if (!image.found()) {
            findings.push_back(Finding(MissingResource, k, image.iconNumber));
            continue;
        }
        if (const auto info = checkImage(image.entry, image.block, k, false, findings))
            read.push_back(ReadImage{k, *info});
    }
    checkImageSet(read, false, findings);
    return findings;
}

} // namespace iconfile::check
