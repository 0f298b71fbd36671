// check: what makes an icon show in one place and not in another.

#include "cli/check_fix.h"
#include "cli/check_messages.h"
#include "cli/commands.h"
#include "cli/executable_info.h"
#include "cli/ico_input.h"
#include "cli/json_writer.h"
#include "cli/quote_name.h"
#include "iconfile/check/icon_check.h"
#include "iconfile/ico_reader.h"

#include <ostream>
#include <string>
#include <vector>

namespace cli {

namespace {

using iconfile::check::Finding;
using iconfile::check::Severity;

// The findings of one icon: the file's own, or one group's of an executable.
struct CheckedIcon {
    std::string group; // empty for an icon file
    // Empty when the icon was checked and nothing was found; an icon is still entered then, so
    // that it counts as checked.
    std::vector<Finding> findings;
};

// checkFile fills at most one of the two. Both stay empty for an executable that was read but has
// no icon groups, which is no error.
struct CheckedFile {
    std::vector<CheckedIcon> icons;
    std::string unreadable; // why nothing could be checked
};

// An icon file by its first bytes, even with a wrong reserved or type
// field (which the checker reports): anything but a PNG or an executable
// whose header has either field right.
bool readAsIconFile(std::span<const std::uint8_t> bytes) {
    // The size test comes first because bytes 0 to 3 are read below without further checks.
    if (bytes.size() < iconfile::kIcoHeaderSize ||
        iconfile::sniffContent(bytes) == iconfile::ContentKind::Png)
        return false;
    // The bytes after "MZ" can happen to be 1 and 0, which would pass for the type field of an
    // icon.
    if (bytes[0] == 'M' && bytes[1] == 'Z')
        return false;
    // Both fields are 16 bits, low byte first: the bytes 0 0 1 0 give reserved 0 and type 1.
    const unsigned reserved = bytes[0] | bytes[1] << 8;
    const unsigned type = bytes[2] | bytes[3] << 8;
    // One right field is enough, so that the checker can report the other: 5 0 1 0 passes by its
    // type and 0 0 7 0 by its reserved field, while 5 0 7 0 is not taken for an icon file.
    return reserved == 0 || type == iconfile::kIcoTypeIcon || type == iconfile::kIcoTypeCursor;
}

// Tries the kinds of file in turn and returns at the first that fits: icon file, PNG, executable.
// The result owns its findings and texts, so the file's bytes can go when it returns.
CheckedFile checkFile(const std::string& path) {
    CheckedFile checked;
    auto bytes = readInputFile(path);
    if (!bytes) {
        // Only the reason is kept; the path is added again where the result is reported.
        checked.unreadable = fileFailure(path, bytes.error()).what;
        return checked;
    }
    if (readAsIconFile(*bytes)) {
        auto findings = iconfile::check::checkIconFile(*bytes);
        if (!findings)
            checked.unreadable = findings.error().message;
        else
            checked.icons.push_back(CheckedIcon{{}, std::move(*findings)});
        return checked;
    }
    // Without this test a PNG would go on to the executable reader and get a message that says
    // less.
    if (iconfile::sniffContent(*bytes) == iconfile::ContentKind::Png) {
        checked.unreadable = "a PNG file, not an ICO or CUR file: browsers show it, the "
                             "Windows shell and icon readers do not";
        return checked;
    }
    // The bytes are moved away here, so this has to stay the last attempt; nothing after it may
    // read them.
    const auto executable = readExecutableGroups(std::move(*bytes));
    if (!executable) {
        checked.unreadable = "not an ICO or CUR file, nor a Windows executable";
        return checked;
    }
    // Each group gets its own entry, even one without findings, under the label that the output
    // shows.
    for (const iconfile::IconGroup& group : executable->groups)
        checked.icons.push_back(CheckedIcon{group.label(), iconfile::check::checkIconGroup(group)});
    return checked;
}

// Builds the part of a line that says where: "group 5: image 2: " for an image in an executable,
// "image 2: " in an icon file, and nothing for a finding about a whole icon file.
std::string placeOf(const CheckedIcon& icon, const Finding& finding) {
    std::string place;
    if (!icon.group.empty())
        place += "group " + icon.group + ": ";
    if (finding.image)
        place += "image " + std::to_string(*finding.image) + ": ";
    return place;
}

struct Tally {
    int errors = 0;
    int warnings = 0;
    int notes = 0;

    // Whatever is neither an error nor a warning is counted as a note.
    void add(Severity severity) {
        (severity == Severity::Error ? errors : severity == Severity::Warning ? warnings : notes)++;
    }
    int total() const { return errors + warnings + notes; }
};

// Adds a plain "s" unless the count is 1, so what must be a word with a regular plural: "1 error",
// "0 errors".
std::string counted(int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// Prints a line for each finding and then one closing line, which tells apart no groups, no
// findings and a sum such as "2 errors, 1 warning, 0 notes". The counts are gathered while the
// findings are printed, so the sum has to come last. The prefix is on each line, so lines of
// several files stay distinguishable.
void printText(std::ostream& out, const std::string& path, const CheckedFile& checked) {
    const std::string prefix = std::string(kToolName) + ": " + quoteName(path) + ": ";
    Tally tally;
    for (const CheckedIcon& icon : checked.icons)
        for (const Finding& finding : icon.findings) {
            const auto& info = iconfile::check::infoOf(finding.code);
            tally.add(info.severity);
            out << prefix << placeOf(icon, finding) << iconfile::check::severityName(info.severity)
                << ": " << findingMessage(finding) << " [" << info.name << "]\n";
        }
    if (checked.icons.empty())
        out << prefix << "no icon groups to check\n";
    else if (tally.total() == 0)
        out << prefix << "no findings\n";
    else
        out << prefix << counted(tally.errors, "error") << ", "
            << counted(tally.warnings, "warning") << ", " << counted(tally.notes, "note") << '\n';
}

// Adds objects to an array that the caller has already opened and will close. A file without
// findings adds none.
void writeJson(JsonWriter& json, const std::string& path, const CheckedFile& checked) {
    // Unreadable files and findings share this one writer, so both come out with the same keys in
    // the same order.
    const auto object = [&](const std::string& group, std::optional<std::size_t> image,
                            std::string_view code, std::string_view severity,
                            const std::string& message) {
        json.beginObject();
        json.field("file", path);
        // The group key is left out for an icon file, whereas image is always written, as null
        // when the finding concerns no single image.
        if (!group.empty())
            json.field("group", group);
        json.field("code", code);
        json.field("severity", severity);
        json.key("image");
        if (image)
            json.value(static_cast<std::int64_t>(*image));
        else
            json.null();
        json.field("message", message);
        json.endObject();
    };
    // An unreadable file becomes an entry with the code "unreadable" and severity "error", so a
    // program reading the array sees it among the findings.
    if (!checked.unreadable.empty())
        object({}, std::nullopt, "unreadable", "error", checked.unreadable);
    for (const CheckedIcon& icon : checked.icons)
        for (const Finding& finding : icon.findings) {
            const auto& info = iconfile::check::infoOf(finding.code);
            object(icon.group, finding.image, info.name,
                   iconfile::check::severityName(info.severity), findingMessage(finding));
        }
}

// A file that could not be checked counts as having an error, so it fails the run like a finding
// of that severity.
bool hasErrors(const CheckedFile& checked) {
    if (!checked.unreadable.empty())
        return true;
    for (const CheckedIcon& icon : checked.icons)
        if (iconfile::check::hasErrors(icon.findings))
            return true;
    return false;
}

int runCheck(const Console& console, const ParsedArguments& arguments) {
    const auto& paths = arguments.positional();
    // Repairing is a separate path that returns from here; the checking loop below does not run
    // with it.
    if (const auto fixed = arguments.value("fix")) {
        if (paths.size() != 1)
            return console.usageError("check", "--fix repairs one file at a time");
        return fixIconFile(console, paths.front(), *fixed, overwriteOf(arguments));
    }
    // Reached only without --fix, where no output file is written and there is nothing to
    // overwrite.
    if (arguments.has("force"))
        return console.usageError("check", "--force only goes with --fix");
    const bool asJson = arguments.has("json");
    // The writer lives outside the loop because all files go into one array, which is opened
    // before the first and closed after the last.
    JsonWriter json(console.out);
    if (asJson)
        json.beginArray();
    // Only ever changed to failure, so a later file without errors does not undo an earlier one,
    // and the loop still visits each path.
    int status = kExitSuccess;
    for (const std::string& path : paths) {
        const CheckedFile checked = checkFile(path);
        // This happens with --json too, in addition to the entry in the array.
        if (!checked.unreadable.empty())
            console.report(Failure{path, checked.unreadable});
        // In text mode an unreadable file without icons is passed over, as the report above has
        // told of it and printText would add that there are no icon groups.
        if (asJson)
            writeJson(json, path, checked);
        else if (checked.unreadable.empty() || !checked.icons.empty())
            printText(console.out, path, checked);
        if (hasErrors(checked))
            status = kExitFileFailure;
    }
    if (asJson)
        json.endArray();
    return status;
}

} // namespace

// Built on the first call and kept until the program ends, so the reference may be held on to.
const Command& checkCommand() {
    static const Command command{
        "check",
        "FILE...",
        "tell what makes an icon show in one place and not in another",
        "Checks ICO and CUR files, and the icon groups of Windows executables and\n"
        "libraries, for what makes one reader show an icon and another not, or show it\n"
        "differently: the Windows shell and taskbar, wine, browsers, Pillow, GdkPixbuf,\n"
        "Qt, ImageMagick and icotool. Each finding is one line on standard output:\n"
        "  morvane-cli: FILE: [group G: ][image N: ]SEVERITY: what and who [CODE]\n"
        "an error when some reader does not show the icon or shows the wrong thing, a\n"
        "warning when some reader picks or draws it badly, a note when it is worth\n"
        "knowing. Images are numbered as 'info' lists them. The exit status is 0 when\n"
        "no file has an error, 1 when one has.\n"
        "With --fix, writes a repaired copy of one icon file to OUT: every entry\n"
        "rewritten from its image, bytes that belong to no image dropped, the images\n"
        "largest first. No pixel changes; what cannot be repaired without changing\n"
        "pixels is refused, saying why.\n"
        "\n"
        "  morvane-cli check app.ico favicon.ico\n"
        "  morvane-cli check --json setup.exe > findings.json\n"
        "  morvane-cli check --fix fixed.ico app.ico",
        {OptionSpec{"json", '\0', false, "",
                    "write the findings as one JSON array (file, code, severity, image, message)"},
         OptionSpec{"fix", '\0', true, "OUT", "write a repaired copy of the one FILE to OUT"},
         forceOption()},
        1,
        kAnyNumber,
        runCheck};
    return command;
}

} // namespace cli
