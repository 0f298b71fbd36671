/*
 * Sorts the images an extraction passed over by cause and puts the result into words. One pass
 * goes through the engine's own skipped list, telling PNG data inside an executable from
 * everything else. For an executable, a second pass parses the source again and counts icon
 * resources by size, since those the scan never listed appear in no list. The counts then become a
 * single summary line, while the line-by-line form works from the skipped list alone.
 */
#include "cli/skip_summary.h"

#include "cli/engine_reasons.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/executables/pe_reader.h"
#include "platform/core/codecs/png/png_codec.h"

namespace cli {

namespace {

// The program takes no icon resource smaller than this from an executable.
constexpr std::uint32_t kMinIconResource = 200;

// True only when the skipped bytes, looked up again through the resource table, begin with the PNG
// signature. The engine's reason says no more than that the block is not an icon image.
bool isPngInExecutable(const iconfile::IconParts& found, const iconfile::SkippedImage& skipped,
                       std::span<const std::uint8_t> source,
                       const iconfile::IconResourceTable& table) {
    // The index is checked against the table's count before it subscripts the offset and size
    // arrays below.
    if (found.iconFile || skipped.reason != iconfile::SkipReason::NotAnIconImage ||
        skipped.index >= static_cast<std::size_t>(table.IconResourceCount))
        return false;
    // A range that cannot be read from the source yields no block, and the image then counts as
    // damaged.
    const auto block = platform::ByteReader(source).bytesAt(
        static_cast<std::size_t>(table.IconResourceOffset[skipped.index]),
        table.IconResourceSize[skipped.index]);
    return block && platform::hasPngSignature(*block);
}

std::string counted(std::size_t count, const std::string& what) {
    return std::to_string(count) + " " + what;
}

} // namespace

SkipCounts countSkipped(const iconfile::IconParts& found, std::span<const std::uint8_t> source,
                        const iconfile::IconResourceTable& table, bool untaken) {
    SkipCounts counts;
    for (const iconfile::SkippedImage& skipped : found.skipped) {
        if (isPngInExecutable(found, skipped, source, table))
            ++counts.pngForm;
        else
            ++counts.damaged;
    }
    // An icon file has no resources to count, and a caller that offered every image has none left
    // over. If the parse or the resource lookup below fails, the counts gathered so far are still
    // returned.
    if (found.iconFile || !untaken)
        return counts;
    // The resources the scan never listed: the small ones, and those past
    // the table's end.
    const auto image = platform::PeImage::parse(source);
    if (!image)
        return counts;
    const auto icons = image->resourcesOfType(platform::RT_ICON);
    if (!icons)
        return counts;
    std::size_t large = 0;
    // The conditional picks which counter to raise: tooSmall below 200 bytes, large from 200 up.
    for (const platform::PeResource& icon : *icons)
        (icon.data.size < kMinIconResource ? counts.tooSmall : large) += 1;
    const auto limit = static_cast<std::size_t>(iconfile::IconResourceTable::kMaxIconResources);
    // The comparison keeps the unsigned subtraction from wrapping. With a limit of 1000, 1840
    // large resources give 840 and 700 give 0.
    counts.overLimit = large > limit ? large - limit : 0;
    return counts;
}

std::string skipSummary(const SkipCounts& counts) {
    std::string text = "skipped " + std::to_string(counts.total()) +
                       (counts.total() == 1 ? " image:" : " images:");
    std::string separator = " ";
    // Zero counts are left out, and the separator turns into a comma after the first part written:
    // 2 damaged and 3 small give "skipped 5 images: 2 damaged, 3 under 200 bytes".
    const auto add = [&](std::size_t count, const std::string& what) {
        if (count == 0)
            return;
        text += separator + counted(count, what);
        separator = ", ";
    };
    add(counts.damaged, "damaged");
    add(counts.pngForm, "stored as PNG inside an executable");
    add(counts.tooSmall, "under 200 bytes");
    add(counts.overLimit, "past the first 1000");
    return text;
}

std::vector<std::string> skippedImageLines(const iconfile::IconParts& found,
                                           std::span<const std::uint8_t> source,
                                           const iconfile::IconResourceTable& table) {
    std::vector<std::string> lines;
    for (const iconfile::SkippedImage& skipped : found.skipped)
        lines.push_back(isPngInExecutable(found, skipped, source, table)
                            ? "image " + std::to_string(skipped.index) +
                                  " is stored as PNG, which the program does not take from "
                                  "an executable"
                            : skippedReason(skipped));
    return lines;
}

} // namespace cli
