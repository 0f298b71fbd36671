/*
 * Reads the icon groups and icon images of an executable and reports them as text tables or as
 * JSON. readExecutableGroups keeps the file's bytes together with what was read from them, and the
 * other functions take those lists, so the ExecutableGroups object must outlive their use. An
 * image that is missing or cannot be read does not stop a report: it shows as dashes, an error
 * field or left-out fields, and missingGroupImages turns the missing ones into messages.
 */
#include "cli/executable_info.h"

#include "cli/quote_name.h"
#include "iconfile/ico_reader.h"

#include <iomanip>
#include <sstream>

namespace cli {

using iconfile::GroupImage;
using iconfile::IconGroup;

namespace {

// Folds two cases into nullopt: the group names an icon the file does not hold, or the block is
// there but is no readable image. Callers that must tell them apart ask found() again.
std::optional<iconfile::IcoImageInfo> infoOf(const GroupImage& image) {
    if (!image.found())
        return std::nullopt;
    auto info = iconfile::readImageInfo(image.block);
    if (!info)
        return std::nullopt;
    return *info;
}

} // namespace

std::optional<ExecutableGroups> readExecutableGroups(std::vector<std::uint8_t> bytes) {
    // An ICO or CUR file is turned away before any attempt to read it as an executable.
    if (iconfile::hasIcoHeader(bytes))
        return std::nullopt;
    ExecutableGroups executable;
    // The bytes move to their final owner first and the groups are read from there, because the
    // groups are views into that buffer.
    executable.bytes = std::move(bytes);
    auto groups = iconfile::readIconGroups(executable.bytes);
    if (!groups)
        return std::nullopt;
    executable.groups = std::move(*groups);
    // Failing to list the images is not fatal: the list stays empty and the groups are still
    // returned, whereas a failure to read the groups rejects the file.
    if (auto images = iconfile::readExecutableImages(executable.bytes))
        executable.images = std::move(*images);
    return executable;
}

void printIconGroups(std::ostream& out, const std::string& path,
                     const std::vector<IconGroup>& groups) {
    out << quoteName(path) << ": executable, " << groups.size()
        << (groups.size() == 1 ? " icon group" : " icon groups") << '\n';
    for (const IconGroup& group : groups) {
        out << "  group " << quoteName(group.label()) << " (language " << group.language << "), "
            << group.images.size() << (group.images.size() == 1 ? " image" : " images") << '\n';
        if (group.images.empty())
            continue;
        out << "    icon   size       bits  form  bytes\n";
        for (const GroupImage& image : group.images) {
            const auto info = infoOf(image);
            // Put together as one string because setw pads just the next item written: "48x48"
            // gets six blanks to fill its 11 columns, while written in three parts only the 48
            // would be padded.
            std::ostringstream size;
            if (info)
                size << info->width << 'x' << info->height;
            else
                size << '-';
            // A missing image shows dashes in every column after its icon number; one that is
            // present but unreadable still shows its byte count.
            out << "    " << std::left << std::setw(7) << image.iconNumber << std::setw(11)
                << size.str() << std::setw(6) << (info ? std::to_string(info->bitCount) : "-")
                << std::setw(6) << (info ? (info->pngForm ? "PNG" : "BMP") : "-")
                << (image.found() ? std::to_string(image.block.size()) : "-") << '\n';
        }
    }
}

void printIconImages(std::ostream& out, const std::vector<iconfile::ExecutableImage>& images) {
    out << "  " << images.size() << (images.size() == 1 ? " icon image" : " icon images")
        << " (numbered as extract, topng and tobmp take them)\n";
    if (images.empty())
        return;
    out << "    index  icon   size       bits  form  bytes\n";
    // k is the number users pass to the other commands, so the list must be printed in the order
    // it was read.
    for (std::size_t k = 0; k < images.size(); ++k) {
        const iconfile::ExecutableImage& image = images[k];
        const auto info = iconfile::readImageInfo(image.block);
        std::ostringstream size;
        if (info)
            size << info->width << 'x' << info->height;
        else
            size << '-';
        out << "    " << std::left << std::setw(7) << k << std::setw(7) << image.iconNumber
            << std::setw(11) << size.str() << std::setw(6)
            << (info ? std::to_string(info->bitCount) : "-") << std::setw(6)
            << (info ? (info->pngForm ? "PNG" : "BMP") : "-") << image.block.size() << '\n';
    }
}

// Writes one complete object, with each begin matched by its end. The images argument may be left
// out, in which case the closing "images" array is written empty.
void writeIconGroupsJson(JsonWriter& json, const std::string& path,
                         const std::vector<IconGroup>& groups,
                         const std::vector<iconfile::ExecutableImage>& images) {
    json.beginObject();
    json.field("file", path);
    json.field("type", "executable");
    json.key("groups");
    json.beginArray();
    for (const IconGroup& group : groups) {
        json.beginObject();
        // Tests whether a number is present, not its value, so a group has either "number" or
        // "name" and never both.
        if (group.number)
            json.field("number", *group.number);
        else
            json.field("name", group.name);
        json.field("language", group.language);
        json.key("images");
        json.beginArray();
        for (const GroupImage& image : group.images) {
            json.beginObject();
            json.field("icon", image.iconNumber);
            // A readable image gets its size, depth, format and byte count; any other gets a
            // single "error" whose text separates an unreadable block from a missing resource.
            if (const auto info = infoOf(image)) {
                json.field("width", info->width);
                json.field("height", info->height);
                json.field("bitCount", info->bitCount);
                json.field("format", info->pngForm ? "png" : "bmp");
                json.field("bytes", image.block.size());
            } else {
                json.field("error", image.found() ? "not an icon image"
                                                  : "no such icon resource in the file");
            }
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
    json.key("images");
    json.beginArray();
    for (std::size_t k = 0; k < images.size(); ++k) {
        json.beginObject();
        json.field("index", k);
        json.field("icon", images[k].iconNumber);
        json.field("language", images[k].language);
        // An unreadable image here has no "error" field: its width, height, bitCount and format
        // are left out, while index, icon, language and bytes remain.
        if (const auto info = iconfile::readImageInfo(images[k].block)) {
            json.field("width", info->width);
            json.field("height", info->height);
            json.field("bitCount", info->bitCount);
            json.field("format", info->pngForm ? "png" : "bmp");
        }
        json.field("bytes", images[k].block.size());
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// Positions count from 0 within each group as passed in, so the list should be the one the user is
// being told about.
std::vector<std::string> missingGroupImages(const std::vector<IconGroup>& groups) {
    std::vector<std::string> missing;
    for (const IconGroup& group : groups)
        for (std::size_t k = 0; k < group.images.size(); ++k)
            if (!group.images[k].found())
                missing.push_back("image " + std::to_string(k) + " of group " +
                                  quoteName(group.label()) + " (icon " +
                                  std::to_string(group.images[k].iconNumber) +
                                  "): no such icon resource in the file");
    return missing;
}

} // namespace cli
