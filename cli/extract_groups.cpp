#include "cli/extract_groups.h"

#include "cli/commands.h"
#include "cli/executable_info.h"
#include "cli/folder_output.h"
#include "cli/quote_name.h"
#include "iconfile/ico_reader.h"
#include "platform/core/files/files.h"

namespace cli {

namespace files = platform::files;

namespace {

// "<source name without its extension>_<group>.ico"; a name that holds a
// slash keeps to the folder.
std::string groupFileName(const std::string& sourcePath, const iconfile::IconGroup& group) {
    std::string label = group.label();
    for (char& c : label)
        if (c == '/')
            c = '_';
    const std::string stem = sourcePath == "-"
                                 ? std::string("stdin")
                                 : files::changeFileExt(files::extractFileName(sourcePath), "");
    return stem + "_" + label + ".ico";
}

// A group's images that pass the filter, the groups left with none
// dropped; an image whose icon resource is missing matches nothing.
void keepMatchingImages(std::vector<iconfile::IconGroup>& groups, const ImageFilter& filter) {
    for (iconfile::IconGroup& group : groups) {
        std::vector<iconfile::GroupImage> kept;
        for (std::size_t k = 0; k < group.images.size(); ++k) {
            const iconfile::GroupImage& image = group.images[k];
            const auto info =
                image.found()
                    ? iconfile::readImageInfo(image.block)
                    : platform::Expected<iconfile::IcoImageInfo>(platform::makeError("missing"));
            if (info && filter.matches(k, *info))
                kept.push_back(image);
        }
        group.images = std::move(kept);
        group.listed = group.images.size();
    }
    std::erase_if(groups, [](const iconfile::IconGroup& group) { return group.images.empty(); });
}

} // namespace

int extractGroups(const Console& console, const ParsedArguments& arguments,
                  const std::string& source, std::vector<std::uint8_t> bytes,
                  const ImageFilter& filter) {
    const std::string folder = arguments.value("output").value_or(".");
    auto executable = readExecutableGroups(std::move(bytes));
    if (!executable)
        return console.report(Failure{source, "has no icon groups: not a Windows executable"});
    if (executable->groups.empty())
        return console.report(Failure{source, "no icon groups found in this executable"});
    if (filter.any()) {
        keepMatchingImages(executable->groups, filter);
        if (executable->groups.empty())
            return console.report(Failure{source, noImageMatches(filter)});
    }

    std::vector<std::string> names;
    for (const iconfile::IconGroup& group : executable->groups)
        names.push_back(groupFileName(source, group));
    auto output = FolderOutput::open(folder, overwriteOf(arguments));
    if (!output)
        return console.report(fileFailure(folder, output.error()));
    for (const std::string& name : names)
        if (auto allowed = output->check(name); !allowed)
            return console.report(fileFailure(output->pathOf(name), allowed.error()));

    int status = kExitSuccess;
    for (const std::string& missing : missingGroupImages(executable->groups))
        status = console.report(Failure{source, missing});
    for (std::size_t i = 0; i < executable->groups.size(); ++i) {
        auto ico = iconfile::groupAsIco(executable->groups[i]);
        if (!ico) {
            status = console.report(Failure{source, "group " + executable->groups[i].label() +
                                                        ": " + ico.error().message});
            continue;
        }
        const std::span<const std::uint8_t> whole = *ico;
        if (auto written = output->write(names[i], std::span(&whole, 1)); !written) {
            status = console.report(fileFailure(output->pathOf(names[i]), written.error()));
            continue;
        }
        console.out << quoteName(output->pathOf(names[i])) << '\n';
    }
    output->finish();
    return status;
}

} // namespace cli
