// extract: the icon images of an icon file or an executable, one file each.

#include "cli/commands.h"
#include "cli/engine_reasons.h"
#include "cli/ico_input.h"
#include "cli/output_files.h"
#include "cli/part_files.h"
#include "cli/work_folder.h"
#include "iconfile/icon_loading.h"
#include "iconfile/icon_png.h"
#include "platform/core/files.h"
#include "platform/core/png_codec.h"

#include <ostream>

namespace cli {

namespace files = platform::files;
using platform::Expected;

namespace {

// "<folder>/<source name without its extension>_<number>.<ico|png>"
std::string outputName(const std::string& folder, const std::string& sourcePath, std::size_t number,
                       bool png) {
    const std::string stem = files::changeFileExt(files::extractFileName(sourcePath), "");
    std::string base = folder;
    if (!base.empty() && !base.ends_with("/"))
        base += "/";
    return base + stem + "_" + std::to_string(number) + (png ? ".png" : ".ico");
}

// The PNG the save command writes for the part file's image.
Expected<std::vector<std::uint8_t>> partAsPng(const std::vector<std::uint8_t>& part) {
    MORVANE_TRY(const auto directory, iconfile::readIcoDirectory(part));
    MORVANE_TRY(const auto image, iconfile::loadIcoImage(part, directory, 0));
    const int bitCount = image.info.pngForm ? 32 : image.info.bitCount;
    auto picture = iconfile::iconToRgba(image.icon, bitCount);
    if (!picture)
        return platform::makeError(picture.error().message);
    return platform::encodePng(*picture);
}

// Why a source gave nothing, in the user's terms.
std::string noIconsReason(const SplitSource& split) {
    if (!split.iconFile)
        return "no icon images found in this executable";
    if (!split.skipped.empty())
        return "no usable icon image in this file: " + skippedReason(split.skipped.front());
    return "no usable icon image in this file";
}

int runExtract(const Console& console, const ParsedArguments& arguments) {
    const std::string& source = arguments.positional()[0];
    const std::string folder = arguments.value("output").value_or(".");
    const bool png = arguments.has("png");
    const Overwrite overwrite = overwriteOf(arguments);

    auto bytes = readInputFile(source);
    if (!bytes)
        return console.report(fileFailure(source, bytes.error()));
    auto work = WorkFolder::create();
    if (!work)
        return console.report(fileFailure("", work.error()));
    auto split = splitIntoParts(*work, source, *bytes);
    if (const Failure* failure = std::get_if<Failure>(&split))
        return console.report(*failure);
    const std::vector<PartFile>* parts = &std::get<SplitSource>(split).parts;
    if (parts->empty())
        return console.report(Failure{source, noIconsReason(std::get<SplitSource>(split))});

    // Every name is checked before the first file is written, so a refused
    // name leaves the folder as it was.
    std::vector<std::string> targets;
    for (const PartFile& part : *parts) {
        targets.push_back(outputName(folder, source, part.number, png));
        if (auto allowed = checkOutputAllowed(targets.back(), overwrite); !allowed)
            return console.report(fileFailure(targets.back(), allowed.error()));
    }
    if (auto made = ensureFolder(folder); !made)
        return console.report(fileFailure(folder, made.error()));

    int status = kExitSuccess;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        auto part = files::readFile((*parts)[i].path);
        if (!part) {
            status = console.report(fileFailure((*parts)[i].path, part.error()));
            continue;
        }
        std::vector<std::uint8_t> output;
        if (png) {
            auto converted = partAsPng(*part);
            if (!converted) {
                status = console.report(
                    Failure{source, "image " + std::to_string((*parts)[i].number) +
                                        ": cannot convert to PNG: " + converted.error().message});
                continue;
            }
            output = std::move(*converted);
        } else {
            output = std::move(*part);
        }
        if (auto written = writeOutput(targets[i], output); !written) {
            status = console.report(fileFailure(targets[i], written.error()));
            continue;
        }
        console.out << targets[i] << '\n';
    }
    return status;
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
        "written for each file saved.",
        {OptionSpec{"output", 'o', true, "DIR", "save into DIR (made if missing; default: .)"},
         OptionSpec{"png", '\0', false, "", "save PNG files with alpha in place of ICO files"},
         forceOption()},
        1,
        1,
        runExtract};
    return command;
}

} // namespace cli
