/*
 * Writes each icon group of an executable to an ICO file of its own. extractGroups reads the
 * groups, narrows them by the filter, derives the file names and checks all of them against the
 * output folder before the first write. From then on a problem with one group is reported and the
 * loop goes on to the next, so a run can write some files and still return a failure status.
 */
#include "cli/extract_groups.h"

#include "cli/commands.h"
#include "cli/executable_info.h"
#include "cli/folder_output.h"
#include "cli/quote_name.h"
#include "iconfile/ico_reader.h"
#include "iconfile/icon_parts.h"
#include "platform/core/files/files.h"

#include <optional>

namespace cli {

namespace files = platform::files;

namespace {

// "<source name without its extension>_<group>.ico"; a name that holds a
// slash keeps to the folder.
std::string groupFileName(const std::string& sourcePath, const iconfile::IconGroup& group) {
    // Source "bin/app.exe" with a group labelled "a/b" gives "app_a_b.ico"; standard input, given
    // as "-", gives "stdin_a_b.ico".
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
    // k is the image's place in the group before anything is dropped, so an index filter counts
    // the group's original images. Kept images go to a new list so that those places do not shift
    // during the loop.
    for (iconfile::IconGroup& group : groups) {
        std::vector<iconfile::GroupImage> kept;
        for (std::size_t k = 0; k < group.images.size(); ++k) {
            const iconfile::GroupImage& image = group.images[k];
            // A missing image gets a made-up error so that both branches have one type and the
            // test below rejects it like an unreadable one.
            const auto info =
                image.found()
                    ? iconfile::readImageInfo(image.block)
                    : platform::Expected<iconfile::IcoImageInfo>(platform::makeError("missing"));
            if (info && filter.matches(k, *info))
                kept.push_back(image);
        }
        group.images = std::move(kept);
        // listed has to follow the shortened list, or it would still count the dropped images.
        group.listed = group.images.size();
    }
    std::erase_if(groups, [](const iconfile::IconGroup& group) { return group.images.empty(); });
}

std::size_t foundImages(const iconfile::IconGroup& group) {
    std::size_t found = 0;
    for (const iconfile::GroupImage& image : group.images)
        found += image.found() ? 1 : 0;
    return found;
}

// An image named several times is counted each time, because its bytes would be written each time.
std::uint64_t foundBytes(const iconfile::IconGroup& group) {
    std::uint64_t bytes = 0;
    for (const iconfile::GroupImage& image : group.images)
        bytes += image.block.size();
    return bytes;
}

// Why a group is not written, when it is not: it has no image to write, or
// writing it would take more than a file of the program may hold or would
// copy the source more times over than an extraction may (groups can name
// one image many times, so a small file could otherwise fill the disk).
std::optional<std::string> groupRefusal(const iconfile::IconGroup& group,
                                        std::uint64_t copiedBefore, std::uint64_t sourceSize) {
    // The order of the tests decides which reason is given when several apply. copiedBefore is the
    // total of the groups accepted earlier in the run, so the copy limit covers the whole
    // extraction: for a source of 1000 bytes, the total may reach exactly 1000 times
    // kMaxCopiesOfSource, and one byte more is refused.
    const std::size_t found = foundImages(group);
    if (found == 0)
        return "none of its images is in the file; no file written";
    if (found > iconfile::kMaxIcoImages)
        return "it holds " + std::to_string(found) + " images; at most " +
               std::to_string(iconfile::kMaxIcoImages) + " are kept in one file";
    if (copiedBefore + foundBytes(group) > iconfile::kMaxCopiesOfSource * sourceSize)
        return "its images would repeat the file's bytes more than " +
               std::to_string(iconfile::kMaxCopiesOfSource) + " times over";
    return std::nullopt;
}

} // namespace

int extractGroups(const Console& console, const ParsedArguments& arguments,
                  const std::string& source, std::vector<std::uint8_t> bytes,
                  const ImageFilter& filter) {
    const std::string folder = arguments.value("output").value_or(".");
    // Must be read before bytes is moved away below; a size of 0 would make groupRefusal turn down
    // any group that has image bytes.
    const std::uint64_t sourceSize = bytes.size();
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

    // Built after filtering, so names[i] goes with executable->groups[i]; removing or reordering
    // groups after this point would put images under the wrong names.
    std::vector<std::string> names;
    for (const iconfile::IconGroup& group : executable->groups)
        names.push_back(groupFileName(source, group));
    auto output = FolderOutput::open(folder, overwriteOf(arguments));
    if (!output)
        return console.report(fileFailure(folder, output.error()));
    // All names are checked before any group is written, so one file that may not be replaced ends
    // the run without leaving half of the groups extracted.
    for (const std::string& name : names)
        if (auto allowed = output->check(name); !allowed)
            return console.report(fileFailure(output->pathOf(name), allowed.error()));

    int status = kExitSuccess;
    // A missing image sets the status but does not hold back its group, whose other images are
    // still written. After a filter this finds nothing, since keepMatchingImages has dropped the
    // missing images.
    for (const std::string& missing : missingGroupImages(executable->groups))
        status = console.report(Failure{source, missing});
    std::uint64_t copied = 0;
    for (std::size_t i = 0; i < executable->groups.size(); ++i) {
        // A refused group adds nothing to copied, so a smaller group after it can still fit under
        // the limit.
        if (const auto refused = groupRefusal(executable->groups[i], copied, sourceSize)) {
            status = console.report(
                Failure{source, "group " + executable->groups[i].label() + ": " + *refused});
            continue;
        }
        // Counted before the file is built and written, so a group that fails later still uses up
        // its share of the limit.
        copied += foundBytes(executable->groups[i]);
        auto ico = iconfile::groupAsIco(executable->groups[i]);
        if (!ico) {
            status = console.report(Failure{source, "group " + executable->groups[i].label() +
                                                        ": " + ico.error().message});
            continue;
        }
        // write takes a list of byte pieces; the whole file is passed as a list of one.
        const std::span<const std::uint8_t> whole = *ico;
        if (auto written = output->write(names[i], std::span(&whole, 1)); !written) {
            status = console.report(fileFailure(output->pathOf(names[i]), written.error()));
            continue;
        }
        // The path is printed after a successful write, so standard output lists just the files
        // that were written.
        console.out << quoteName(output->pathOf(names[i])) << '\n';
    }
    output->finish();
    // Holds the status of the last failure reported, as a later success does not set it back.
    return status;
}

} // namespace cli
