// extract: the icon images of an icon file or an executable, one file each.

#include "cli/commands.h"
#include "cli/engine_reasons.h"
#include "cli/extract_groups.h"
#include "cli/image_filter.h"
#include "cli/ico_input.h"
#include "cli/folder_output.h"
#include "cli/icon_source.h"
#include "cli/skip_summary.h"
#include "cli/part_png.h"
#include "cli/quote_name.h"
#include "iconfile/icon_parts.h"
#include "platform/core/files/files.h"

#include <ostream>

namespace cli {

namespace files = platform::files;
using platform::Expected;

namespace {

// "<source name without its extension>_<number>.<ico|png>"
std::string outputName(const std::string& sourcePath, std::size_t number, bool png) {
    const std::string stem = files::changeFileExt(files::extractFileName(sourcePath), "");
    return stem + "_" + std::to_string(number) + (png ? ".png" : ".ico");
}

// Why a source gave nothing, in the user's terms.
std::string noIconsReason(const iconfile::IconParts& found) {
    if (!found.iconFile)
        return "no icon images found in this executable";
    if (!found.skipped.empty())
        return "no usable icon image in this file: " + skippedReason(found.skipped.front());
    return "no usable icon image in this file";
}

// Nothing is passed over in silence: a line for every image with
// --verbose, else one summary unless --quiet. A damaged image makes the
// status 1; what the program leaves out by its rules does not.
int reportSkipped(const Console& console, const ParsedArguments& arguments,
                  const std::string& source, const iconfile::IconParts& found,
                  std::span<const std::uint8_t> bytes, const iconfile::IconResourceTable& table,
                  int status) {
    const SkipCounts counts = countSkipped(found, bytes, table);
    if (arguments.has("verbose"))
        for (const std::string& line : skippedImageLines(found, bytes, table))
            console.report(Failure{source, line});
    if (counts.total() > 0 && !arguments.has("quiet"))
        console.report(Failure{source, skipSummary(counts)});
    return counts.damaged > 0 ? kExitFileFailure : status;
}

int runExtract(const Console& console, const ParsedArguments& arguments) {
    const std::string& source = arguments.positional()[0];
    const std::string folder = arguments.value("output").value_or(".");
    const bool png = arguments.has("png");

    if (png && arguments.has("groups"))
        return console.usageError("extract", "--png and --groups do not go together");
    if (arguments.has("quiet") && arguments.has("verbose"))
        return console.usageError("extract", "--quiet and --verbose do not go together");
    const auto filter = imageFilterOf(arguments);
    if (!filter)
        return console.usageError("extract", filter.error().message);
    if (filter->any() && arguments.has("groups"))
        return console.usageError("extract", "--groups keeps every image of a group: the "
                                             "filters do not go with it");
    auto bytes = readInputFile(source);
    if (!bytes)
        return console.report(fileFailure(source, bytes.error()));
    if (arguments.has("groups"))
        return extractGroups(console, arguments, source, std::move(*bytes));
    iconfile::IconResourceTable table;
    auto found = iconfile::findIconParts(sourceOf(source, *bytes), table);
    if (!found)
        return console.report(extractionFailure(found.error()));
    if (found->parts.empty())
        return console.report(Failure{source, noIconsReason(*found)});

    // The parts the filters let through, each with its name. The
    // executable road numbers the parts in the order found.
    std::vector<const iconfile::IconPart*> chosen;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < found->parts.size(); ++i) {
        const iconfile::IconPart& part = found->parts[i];
        const std::size_t number = found->iconFile ? part.index : i;
        if (filter->any()) {
            const auto info = iconfile::readImageInfo(part.block);
            if (!info || !filter->matches(number, *info))
                continue;
        }
        chosen.push_back(&part);
        names.push_back(outputName(source, number, png));
    }
    if (chosen.empty()) {
        const int status = console.report(Failure{source, noImageMatches(*filter)});
        return reportSkipped(console, arguments, source, *found, *bytes, table, status);
    }

    // Every name is checked before the first file is written, so a refused
    // name leaves the folder as it was.
    auto output = FolderOutput::open(folder, overwriteOf(arguments));
    if (!output)
        return console.report(fileFailure(folder, output.error()));
    for (const std::string& name : names)
        if (auto allowed = output->check(name); !allowed)
            return console.report(fileFailure(output->pathOf(name), allowed.error()));

    int status = kExitSuccess;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const iconfile::IconPart& part = *chosen[i];
        const std::string path = output->pathOf(names[i]);
        Expected<void> written;
        if (png) {
            auto converted = partAsPng(part);
            if (!converted) {
                status = console.report(Failure{source, "image " + std::to_string(part.index) +
                                                            ": cannot convert to PNG: " +
                                                            converted.error().message});
                continue;
            }
            const std::span<const std::uint8_t> whole = *converted;
            written = output->write(names[i], std::span(&whole, 1));
        } else {
            const auto pieces = part.pieces();
            written = output->write(names[i], pieces);
        }
        if (!written) {
            status = console.report(fileFailure(path, written.error()));
            continue;
        }
        console.out << quoteName(path) << '\n';
    }
    output->finish();
    return reportSkipped(console, arguments, source, *found, *bytes, table, status);
}

} // namespace

const Command& extractCommand() {
    static const Command command{
        "extract",
        "SOURCE",
        "save the icon images of an ICO/CUR file or an EXE/DLL, one file each",
        "Splits SOURCE (an ICO or CUR file, or a Windows executable or library with icon\n"
        "resources) into its icon images the way the program's library window does, and\n"
        "saves each one as a single-image ICO file, or with --png as a PNG file with alpha.\n"
        "The files are named after SOURCE: NAME_N.ico, N being the image's index in an\n"
        "icon file or its place among the icons found in an executable. One line is\n"
        "written for each file saved.\n"
        "With --groups, an executable's icons are saved as they are grouped in it: one\n"
        "multi-image ICO file per icon group, NAME_GROUP.ico (GROUP its number or name),\n"
        "with the group's images in its order, PNG-form images included.\n"
        "Images passed over are counted in one line on standard error at the end, by\n"
        "why (damaged, stored as PNG inside an executable, under 200 bytes, past the\n"
        "first 1000); --verbose names every one, --quiet drops the line. A damaged\n"
        "image makes the exit status 1.\n"
        "The filters save only the images that match all of them, as icotool's do\n"
        "(--index N: the image saved as NAME_N); when none does, nothing is saved and\n"
        "the exit status is 1.\n"
        "\n"
        "  morvane-cli extract setup.exe -o icons/\n"
        "  morvane-cli extract --png app.ico -o icons/\n"
        "  morvane-cli extract -w 48 -b 32 --png shell32.dll -o icons/\n"
        "  morvane-cli extract --groups shell32.dll -o icons/      # shell32_16769.ico, ...",
        optionsWithFilters({OptionSpec{"output", 'o', true, "DIR", "save into DIR (made if missing; default: .)"},
         OptionSpec{"png", '\0', false, "", "save PNG files with alpha in place of ICO files"},
         OptionSpec{"groups", '\0', false, "",
                    "one ICO file per icon group of an executable, every image kept"},
         OptionSpec{"quiet", 'q', false, "", "no summary of the images passed over"},
         OptionSpec{"verbose", 'v', false, "", "a line for every image passed over"},
         forceOption()}),
        1,
        1,
        runExtract};
    return command;
}

} // namespace cli
