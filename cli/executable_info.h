#pragma once
// info for a Windows executable or library: its icon groups, each with the
// images it lists.

#include "cli/json_writer.h"
#include "iconfile/executable_images.h"
#include "iconfile/icon_groups.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cli {

// An executable's bytes and its icon groups, which are views into them.
struct ExecutableGroups {
    std::vector<std::uint8_t> bytes;
    std::vector<iconfile::IconGroup> groups;
    std::vector<iconfile::ExecutableImage> images; // every icon resource

    ExecutableGroups() = default;
    ExecutableGroups(ExecutableGroups&&) = default; // moving the vector keeps the views valid
    ExecutableGroups& operator=(ExecutableGroups&&) = default;
    ExecutableGroups(const ExecutableGroups&) = delete;
    ExecutableGroups& operator=(const ExecutableGroups&) = delete;
};

// The icon groups of bytes when they are a PE image (not an ICO or CUR
// file); nullopt for anything else.
std::optional<ExecutableGroups> readExecutableGroups(std::vector<std::uint8_t> bytes);

void printIconGroups(std::ostream& out, const std::string& path,
                     const std::vector<iconfile::IconGroup>& groups);
void writeIconGroupsJson(JsonWriter& json, const std::string& path,
                         const std::vector<iconfile::IconGroup>& groups,
                         const std::vector<iconfile::ExecutableImage>& images = {});

// Every icon image of the executable, numbered as extract, topng and tobmp
// number them.
void printIconImages(std::ostream& out, const std::vector<iconfile::ExecutableImage>& images);

// "image 2 of group 16769 (icon 74): no such icon resource in the file"
// for every image a group names but the file does not hold.
std::vector<std::string> missingGroupImages(const std::vector<iconfile::IconGroup>& groups);

} // namespace cli
