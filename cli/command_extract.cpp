// extract: the icon images of an icon file or an executable, one file each.

#include "cli/commands.h"
#include "cli/engine_reasons.h"
#include "cli/extract_groups.h"
#include "cli/folder_output.h"
#include "cli/ico_input.h"
#include "cli/icon_source.h"
#include "cli/image_filter.h"
#include "cli/part_png.h"
#include "cli/quote_name.h"
#include "cli/skip_summary.h"
#include "iconfile/icon_parts.h"
#include "platform/core/files/files.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <unordered_set>
#include <variant>

namespace cli {

namespace files = platform::files;
using platform::Expected;

namespace {

// What a source is called in the names of its outputs: its file name
// without the extension, "stdin" for standard input.
std::string stemOf(const std::string& sourcePath) {
    // Standard input has no file name to build on, so it gets a fixed word.
    if (sourcePath == kStandardStream)
        return "stdin";
    // "icons/app.ico" gives "app". The folder is dropped, so sources of the same name in different
    // folders lead to the same output names, which runExtract refuses.
    return files::changeFileExt(files::extractFileName(sourcePath), "");
}

// "<source name without its extension>_<number>.<ico|cur|png>"
std::string outputName(const std::string& sourcePath, std::size_t number, bool png, bool cursor) {
    // PNG goes before cursor: image 3 of pointer.cur becomes "pointer_3.png" with --png and
    // "pointer_3.cur" without. writeParts chooses the content in the same order, and the two must
    // agree or the extension would not fit the file.
    return stemOf(sourcePath) + "_" + std::to_string(number) +
           (png ? ".png" : cursor ? ".cur" : ".ico");
}

// Whether the source is a cursor file (type 2), whose parts are cursors.
bool isCursorFile(std::span<const std::uint8_t> bytes) {
    // Bytes that do not parse as a header give false, not an error.
    const auto header = iconfile::IcoHeader::parse(bytes);
    return header && header->type == iconfile::kIcoTypeCursor;
}

// A cursor's part: a one-image cursor file whose entry keeps the hot spot
// the source's entry gives the image.
struct CursorPart {
    // Both arrays own their bytes. writeParts hands out views of them, so a CursorPart has to
    // outlive the write.
    std::array<std::uint8_t, iconfile::kIcoHeaderSize> header{};
    std::array<std::uint8_t, iconfile::kIcoEntrySize> entry{};
};
// In a cursor file the planes and bit count fields of a directory entry hold the hot spot's x and
// y, so a spot of 3,2 is planes 3 and bitCount 2. Those two fields are copied from the source's
// entry at part.index; the rest stays as the part has it.
CursorPart cursorPartOf(const iconfile::IconPart& part, std::span<const std::uint8_t> source) {
    iconfile::IcoDirEntry entry = part.entry;
    // If the source's entry cannot be parsed, the part's own two values stay and a cursor is still
    // made.
    if (const auto original = iconfile::IcoDirEntry::parseAt(source, part.index)) {
        entry.planes = original->planes;
        entry.bitCount = original->bitCount;
    }
    // Reserved word 0, type cursor, one image: the header counts just the single entry that
    // follows it.
    return CursorPart{iconfile::IcoHeader{0, iconfile::kIcoTypeCursor, 1}.toBytes(), entry.toBytes()};
}

// Why a source gave nothing, in the user's terms.
std::string noIconsReason(const iconfile::IconParts& found) {
    if (!found.iconFile)
        return "no icon images found in this executable";
    // Only the first skipped image gives its reason here. findParts returns with this text alone,
    // without going through reportSkipped.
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
                  bool likeLibrary, int status) {
    // Counted even with --quiet, because the number of damaged images also decides the status.
    const SkipCounts counts = countSkipped(found, bytes, table, likeLibrary);
    if (arguments.has("verbose"))
        for (const std::string& line : skippedImageLines(found, bytes, table))
            console.report(Failure{source, line});
    if (counts.total() > 0 && !arguments.has("quiet"))
        console.report(Failure{source, skipSummary(counts)});
    // A damaged image replaces the caller's status; otherwise that status is passed on unchanged,
    // so a failure from writing is not lost.
    return counts.damaged > 0 ? kExitFileFailure : status;
}

// One source read and split: the parts the filters let through, each with
// the name of its output. The parts are views into file.
struct SourceParts {
    std::string source;
    // Owns the bytes that the parts in found are views of, so it must live as long as they are
    // used.
    platform::files::FileBytes file;
    // Handed to findIconParts for --like-library; on the other road it stays as constructed.
    iconfile::IconResourceTable table;
    iconfile::IconParts found;
    // Points into found.parts, so that vector must not change once the first pointer is stored.
    std::vector<const iconfile::IconPart*> chosen;
    // names[i] is the output of chosen[i]; findParts adds to both together.
    std::vector<std::string> names;
    bool cursor = false; // a cursor file: its parts are cursors with their hot spots
};

// Reads the source and finds its parts; a failure is reported and gives
// its status.
std::variant<std::unique_ptr<SourceParts>, int> findParts(const Console& console,
                                                          const ParsedArguments& arguments,
                                                          const std::string& source,
                                                          const ImageFilter& filter) {
    const bool png = arguments.has("png");
    const bool likeLibrary = arguments.has("like-library");
    // Held on the heap so that the struct stays at one address, with the pointers and views inside
    // it, while runExtract collects the sources in a growing vector.
    auto read = std::make_unique<SourceParts>();
    read->source = source;
    auto file = readInputBytes(source);
    if (!file)
        return console.report(fileFailure(source, file.error()));
    // Moved in before the search for parts, so the views it yields refer to the bytes in their
    // final place.
    read->file = std::move(*file);
    const iconfile::IconSource iconSource = sourceOf(source, read->file.bytes());
    auto found = likeLibrary ? iconfile::findIconParts(iconSource, read->table)
                             : iconfile::findEveryIconPart(iconSource);
    if (!found)
        return console.report(extractionFailure(found.error()));
    read->found = std::move(*found);
    // iconFile is tested first, so an executable's bytes are not tried as an icon header.
    read->cursor = read->found.iconFile && isCursorFile(read->file.bytes());
    if (read->found.parts.empty())
        return console.report(Failure{source, noIconsReason(read->found)});
    // The library's road numbers an executable's parts in the order found;
    // every other road by the image's place, as info lists it.
    for (std::size_t i = 0; i < read->found.parts.size(); ++i) {
        const iconfile::IconPart& part = read->found.parts[i];
        // If the parts of an executable have the indexes 2 and 5, --like-library numbers them 0
        // and 1; without it they are 2 and 5. An icon file keeps 2 and 5 on both roads.
        const std::size_t number = read->found.iconFile || !likeLibrary ? part.index : i;
        // The image info is read only when a filter is set. Without one, a part whose info cannot
        // be read is still saved; with one it is dropped, since it cannot be matched. The filter
        // gets the same number that goes into the file name.
        if (filter.any()) {
            const auto info = iconfile::readImageInfo(part.block);
            if (!info || !filter.matches(number, *info))
                continue;
        }
        read->chosen.push_back(&part);
        read->names.push_back(outputName(source, number, png, read->cursor));
    }
    // Gives a status and not an empty SourceParts, so a source without a match adds nothing to the
    // write pass. The images passed over are still reported.
    if (read->chosen.empty()) {
        const int status = console.report(Failure{source, noImageMatches(filter)});
        return reportSkipped(console, arguments, source, read->found, read->file.bytes(), read->table,
                             likeLibrary, status);
    }
    return read;
}

// Writes the chosen parts in order and goes on after a failure, so one bad image does not cost the
// others. A failure stays in status, since a later success does not reset it, and reportSkipped
// settles the final value.
int writeParts(const Console& console, const ParsedArguments& arguments, FolderOutput& output,
               const SourceParts& read) {
    const bool png = arguments.has("png");
    int status = kExitSuccess;
    for (std::size_t i = 0; i < read.chosen.size(); ++i) {
        const iconfile::IconPart& part = *read.chosen[i];
        const std::string path = output.pathOf(read.names[i]);
        Expected<void> written;
        if (png) {
            auto converted = partAsPng(part);
            if (!converted) {
                status = console.report(Failure{
                    read.source, "image " + std::to_string(part.index) +
                                     ": cannot convert to PNG: " + converted.error().message});
                continue;
            }
            // A view of converted, so the write has to happen inside this block.
            const std::span<const std::uint8_t> whole = *converted;
            written = output.write(read.names[i], std::span(&whole, 1));
        } else if (read.cursor) {
            const CursorPart cursor = cursorPartOf(part, read.file.bytes());
            // Header, entry and image data, in the order a cursor file has them. These are views
            // too, so cursor must stay alive until write returns.
            const std::array<std::span<const std::uint8_t>, 3> pieces{cursor.header, cursor.entry,
                                                                      part.block};
            written = output.write(read.names[i], pieces);
        } else {
            // An icon has no hot spot to restore, so the part's own pieces can be written as they
            // are.
            const auto pieces = part.pieces();
            written = output.write(read.names[i], pieces);
        }
        // One check serves the PNG, cursor and icon roads, which is why written is declared ahead
        // of them.
        if (!written) {
            status = console.report(fileFailure(path, written.error()));
            continue;
        }
        // Printed after the write has succeeded, so a file that failed is not listed as saved.
        console.out << quoteName(path) << '\n';
    }
    return reportSkipped(console, arguments, read.source, read.found, read.file.bytes(), read.table,
                         arguments.has("like-library"), status);
}

// Refuses options that clash before it reads a source. With --groups it hands the sources one by
// one to extractGroups. Otherwise it works in two passes: findParts reads and splits the sources,
// and once the names from all of them have been checked, writeParts saves the images.
int runExtract(const Console& console, const ParsedArguments& arguments) {
    const auto& sources = arguments.positional();
    const std::string folder = arguments.value("output").value_or(".");
    const bool png = arguments.has("png");

    if (png && arguments.has("groups"))
        return console.usageError("extract", "--png and --groups do not go together");
    if (arguments.has("like-library") && arguments.has("groups"))
        return console.usageError("extract", "--like-library and --groups do not go together");
    if (arguments.has("quiet") && arguments.has("verbose"))
        return console.usageError("extract", "--quiet and --verbose do not go together");
    const auto filter = imageFilterOf(arguments);
    if (!filter)
        return console.usageError("extract", filter.error().message);
    // The first read uses standard input up, so a second mention would find nothing left.
    if (std::count(sources.begin(), sources.end(), kStandardStream) > 1)
        return console.usageError("extract", "standard input can be read only once");
    if (arguments.has("groups")) {
        int status = kExitSuccess;
        for (const std::string& source : sources) {
            auto bytes = readInputFile(source);
            // A source that cannot be read gives a failure status and the loop goes on to the
            // next. The bytes are moved into extractGroups and must not be used here afterwards.
            const int one =
                bytes ? extractGroups(console, arguments, source, std::move(*bytes), *filter)
                      : console.report(fileFailure(source, bytes.error()));
            // The higher status wins, so a later success does not hide an earlier failure.
            status = std::max(status, one);
        }
        return status;
    }

    int status = kExitSuccess;
    // Keeps the bytes of the sources in memory until the end of the run, the price of checking the
    // names before the first write.
    std::vector<std::unique_ptr<SourceParts>> all;
    for (const std::string& source : sources) {
        auto read = findParts(console, arguments, source, *filter);
        if (auto* failed = std::get_if<int>(&read))
            status = std::max(status, *failed);
        else
            all.push_back(std::move(std::get<std::unique_ptr<SourceParts>>(read)));
    }
    // No source gave anything to save, so the output folder is not even opened.
    if (all.empty())
        return status;

    // Every name is checked before the first file is written, so a refused
    // name leaves the folder as it was.
    auto output = FolderOutput::open(folder, overwriteOf(arguments));
    if (!output)
        return console.report(fileFailure(folder, output.error()));
    // One set for all the sources: "a/app.ico" and "b/app.ico" can both give "app_0.ico", and so
    // does one file named twice.
    std::unordered_set<std::string> names;
    for (const auto& read : all)
        for (const std::string& name : read->names) {
            if (!names.insert(name).second)
                return console.report(Failure{output->pathOf(name),
                                              "two sources give this name: extract them into "
                                              "folders of their own"});
            // A refused name ends the run for the other sources too, before any image is written.
            if (auto allowed = output->check(name); !allowed)
                return console.report(fileFailure(output->pathOf(name), allowed.error()));
        }
    // status already holds the failures from the first pass, so a source that gave nothing still
    // shows in the result when the rest are saved.
    for (const auto& read : all)
        status = std::max(status, writeParts(console, arguments, *output, *read));
    // Called once, after the last source, and also when some of the writes failed.
    output->finish();
    return status;
}

} // namespace

const Command& extractCommand() {
    // Built on the first call and kept until the program ends, so the reference stays valid.
    // optionsWithFilters takes the command's own options, whose names must match the strings
    // looked up in this file.
    static const Command command{
        "extract",
        "SOURCE...",
        "save the icon images of ICO/CUR files or EXE/DLLs, one file each",
        "Splits each SOURCE (an ICO or CUR file, or a Windows executable or library)\n"
        "into its icon images and saves each one as a single-image ICO file, or with\n"
        "--png as a PNG file with alpha. Every image is taken: each entry of an icon\n"
        "file, each icon resource of an executable in the order of its resource\n"
        "directory (as wrestool lists them), PNG-form and small ones included.\n"
        "The files are named after SOURCE: NAME_N.ico, N being the image's index as\n"
        "'info' lists it (stdin_N for standard input). One line is written for each\n"
        "file saved. With several sources every name is checked before anything is\n"
        "written.\n"
        "With --like-library, the images are those the program's library window takes:\n"
        "no icon resource stored as PNG or under 200 bytes, at most 1000, an\n"
        "executable's numbered in the order found.\n"
        "With --groups, an executable's icons are saved as they are grouped in it: one\n"
        "multi-image ICO file per icon group, NAME_GROUP.ico (GROUP its number or name),\n"
        "with the group's images in its order, PNG-form images included; with filters\n"
        "a group keeps only the images that match (-i counting in the group).\n"
        "Images passed over are counted in one line on standard error at the end, by\n"
        "why; --verbose names every one, --quiet drops the line. A damaged image makes\n"
        "the exit status 1.\n"
        "The filters save only the images that match all of them, as icotool's do\n"
        "(--index N: the image saved as NAME_N); when none does, nothing is saved and\n"
        "the exit status is 1.\n"
        "\n"
        "  morvane-cli extract setup.exe -o icons/\n"
        "  morvane-cli extract --png app.ico -o icons/\n"
        "  morvane-cli extract -w 256 --png shell32.dll -o icons/\n"
        "  morvane-cli extract --like-library shell32.dll -o icons/   # the window's 951\n"
        "  morvane-cli extract --groups -w 48 shell32.dll -o icons/   # shell32_16769.ico, ...",
        optionsWithFilters(
            {OptionSpec{"output", 'o', true, "DIR", "save into DIR (made if missing; default: .)"},
             OptionSpec{"png", '\0', false, "", "save PNG files with alpha in place of ICO files"},
             OptionSpec{"groups", '\0', false, "",
                        "one ICO file per icon group of an executable, every image kept"},
             OptionSpec{"like-library", '\0', false, "",
                        "take the images the library window takes, numbered as it does"},
             OptionSpec{"quiet", 'q', false, "", "no summary of the images passed over"},
             OptionSpec{"verbose", 'v', false, "", "a line for every image passed over"},
             forceOption()}),
        1,
        kAnyNumber,
        runExtract};
    return command;
}

} // namespace cli
