// info: what the program reads from each ICO or CUR file.

#include "cli/commands.h"
#include "cli/executable_info.h"
#include "cli/job_pool.h"
#include "cli/ico_input.h"
#include "cli/json_writer.h"
#include "cli/quote_name.h"
#include "iconfile/drawable_image.h"
#include "iconfile/ico_reader.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <ostream>
#include <sstream>

namespace cli {

namespace {

using iconfile::IcoDirEntry;
using iconfile::IcoImageInfo;

// One image as far as it could be read; problem says what could not.
struct ImageReport {
    // Filled for every directory entry, even when the image behind it cannot be read, so the
    // printing code uses it without a test.
    IcoDirEntry entry;
    // Empty when the block or its header could not be read. It can be set together with a problem,
    // when the header was read but checkDrawable refused the image, so the two are tested
    // separately.
    std::optional<IcoImageInfo> info;
    std::string problem;
};

// Filled by readReport, then turned into output by printText or writeJson and into failures by
// reportFile. When readReport returns a reason, path is the only field it has set.
struct FileReport {
    std::string path;
    iconfile::IcoHeader header;
    std::vector<ImageReport> images;
    std::string problem; // about the file as a whole
};

// Reads all that can be read: an entry whose block is broken is reported
// with its problem and the others still shown.
std::optional<std::string> readReport(const std::string& path,
                                      const platform::Expected<std::vector<std::uint8_t>>& bytes,
                                      FileReport& report) {
    // Set before the first check that can return, because writeJson names the file from the report
    // even when nothing else was read.
    report.path = path;
    if (!bytes)
        return fileFailure(path, bytes.error()).what;
    // reportFile has already tried such bytes as an executable, so this answer is for files that
    // are neither.
    if (!iconfile::hasIcoHeader(*bytes))
        return std::string("not an ICO or CUR file");
    auto directory = iconfile::readIcoDirectory(*bytes);
    if (!directory)
        return directory.error().message;
    report.header = directory->header;
    for (const IcoDirEntry& entry : directory->entries) {
        ImageReport image{entry, std::nullopt, {}};
        // Each step works on what the one before it found, and the first failure gives the
        // problem. Both block and info stay in scope through the else branches that follow.
        if (auto block = iconfile::imageBlock(*bytes, entry); !block) {
            image.problem = block.error().message;
        } else if (auto info = iconfile::readImageInfo(*block); !info) {
            image.problem = info.error().message;
        } else {
            // Kept before the drawable check, so an image that cannot be shown still has its size,
            // bit count and form listed beside its problem.
            image.info = *info;
            if (auto drawable = iconfile::checkDrawable(*block); !drawable)
                image.problem = "cannot be shown: " + drawable.error().message;
        }
        report.images.push_back(std::move(image));
    }
    // A file cut off before its first entry also has no entries, but it gets the message about
    // truncation below instead. With a header count of 5 and 2 entries read, that one says 5
    // images are promised and the file ends after 2 directory entries.
    if (directory->entries.empty() && !directory->truncated)
        report.problem = "it holds no image";
    if (directory->truncated)
        report.problem = "the header promises " + std::to_string(directory->header.count) +
                         " images but the file ends after " +
                         std::to_string(directory->entries.size()) + " directory entries";
    // No value means that there is a report to show, not that the file is sound: report.problem
    // and the problems of single images may still be set.
    return std::nullopt;
}

// Also decides how an entry's last two fields are labelled: a cursor keeps its hot spot where an
// icon keeps planes and bit count.
bool isCursor(const FileReport& report) {
    return report.header.type == iconfile::kIcoTypeCursor;
}

// Writes the listing and the problems of single images. The problem of the file as a whole is left
// to reportFile. The count is the header's, so a truncated file can announce more images than
// there are rows.
void printText(std::ostream& out, const FileReport& report) {
    const std::size_t count = report.header.count;
    out << quoteName(report.path) << ": " << (isCursor(report) ? "cursor" : "icon") << " file, " << count
        << (count == 1 ? " image" : " images") << " (header: reserved " << report.header.reserved
        << ", type " << report.header.type << ", count " << count << ")\n";
    if (report.images.empty())
        return;
    // The headings are spaced by hand to the setw widths of the rows below: 7, 11, 6, 6, 11 and 11
    // after an indent of two. A change to one needs the same change to the other.
    out << "  index  size       bits  form  bytes      offset     entry (width height colours "
           "reserved "
        << (isCursor(report) ? "hotspot-x hotspot-y)" : "planes bits)") << '\n';
    for (std::size_t k = 0; k < report.images.size(); ++k) {
        const ImageReport& image = report.images[k];
        // Put together as one string first, since setw pads only the next item written: sent piece
        // by piece, "32x32" would have just its first number padded.
        std::ostringstream size;
        std::string bits = "-";
        std::string form = "-";
        if (image.info) {
            size << image.info->width << 'x' << image.info->height;
            bits = std::to_string(image.info->bitCount);
            form = image.info->pngForm ? "PNG" : "BMP";
        } else {
            size << '-';
        }
        const IcoDirEntry& e = image.entry;
        // The one-byte fields go through int because a stream would print them as characters. They
        // are shown as stored, so a side of 256 appears as 0 here while the size column gives the
        // image's own value.
        out << "  " << std::left << std::setw(7) << k << std::setw(11) << size.str() << std::setw(6)
            << bits << std::setw(6) << form << std::setw(11) << e.bytesInRes << std::setw(11)
            << e.imageOffset << int{e.width} << ' ' << int{e.height} << ' ' << int{e.colourCount}
            << ' ' << int{e.reserved} << ' ' << e.planes << ' ' << e.bitCount << '\n';
        // Nine spaces, the indent of two and the index column of seven, put the mark under the
        // size column.
        if (!image.problem.empty())
            out << "         ! " << image.problem << '\n';
    }
    // 5-6-5 images are sound, but few of the programs people use show them.
    const bool sixteenBits = std::any_of(report.images.begin(), report.images.end(),
                                         [](const ImageReport& image) {
                                             return image.info && !image.info->pngForm &&
                                                    image.info->bitCount == 16;
                                         });
    if (sixteenBits)
        out << "  note: 16-bit (5-6-5) images are not shown by GdkPixbuf, Qt, ImageMagick or "
               "icotool, and Windows draws them without their mask\n";
}

// Writes exactly one object on either path. A non-empty problem is the reason readReport gave up,
// and then the object holds only file and error; a problem found in a readable file comes from the
// report and stands beside the header and images.
void writeJson(JsonWriter& json, const FileReport& report, const std::string& problem) {
    json.beginObject();
    json.field("file", report.path);
    if (!problem.empty()) {
        json.field("error", problem);
        json.endObject();
        return;
    }
    json.field("type", isCursor(report) ? "cursor" : "icon");
    json.key("header");
    json.beginObject();
    json.field("reserved", report.header.reserved);
    json.field("type", report.header.type);
    json.field("count", report.header.count);
    json.endObject();
    if (!report.problem.empty())
        json.field("error", report.problem);
    json.key("images");
    json.beginArray();
    for (std::size_t k = 0; k < report.images.size(); ++k) {
        const ImageReport& image = report.images[k];
        const IcoDirEntry& e = image.entry;
        json.beginObject();
        json.field("index", k);
        // For an unreadable image these four keys are left out rather than written with made-up
        // values, so a reader of the JSON must expect them to be absent.
        if (image.info) {
            json.field("width", image.info->width);
            json.field("height", image.info->height);
            json.field("bitCount", image.info->bitCount);
            json.field("format", image.info->pngForm ? "png" : "bmp");
        }
        json.field("bytes", e.bytesInRes);
        json.field("offset", e.imageOffset);
        // The directory's own claims are kept in a nested object, because width, height and
        // bitCount there can differ from the values read from the image above.
        json.key("entry");
        json.beginObject();
        json.field("width", e.width);
        json.field("height", e.height);
        json.field("colourCount", e.colourCount);
        json.field("reserved", e.reserved);
        if (isCursor(report)) {
            json.field("hotspotX", e.planes);
            json.field("hotspotY", e.bitCount);
        } else {
            json.field("planes", e.planes);
            json.field("bitCount", e.bitCount);
        }
        json.field("bytes", e.bytesInRes);
        json.field("offset", e.imageOffset);
        json.endObject();
        if (!image.problem.empty())
            json.field("error", image.problem);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

// One file's report: text or one JSON element, and its problems.
int reportFile(const Console& console, const std::string& path, JsonWriter* json) {
    int status = kExitSuccess;
    // A failed read is not handled here: the result goes on to readReport, which turns the error
    // into the reason reported.
    auto bytes = readInputFile(path);
    // Executables are tried only for bytes that were read and lack an ICO header. When no groups
    // come back, the file goes on to readReport, which names what is wrong with it.
    if (const auto executable = bytes && !iconfile::hasIcoHeader(*bytes)
                                    ? readExecutableGroups(*bytes)
                                    : std::nullopt) {
        if (json)
            writeIconGroupsJson(*json, path, executable->groups, executable->images);
        else {
            printIconGroups(console.out, path, executable->groups);
            printIconImages(console.out, executable->images);
        }
        // The listing is already written at this point; each missing image is reported after it,
        // and a single one is enough to replace the success status.
        for (const std::string& missing : missingGroupImages(executable->groups))
            status = console.report(Failure{path, missing});
        return status;
    }
    FileReport report;
    const std::optional<std::string> unreadable = readReport(path, bytes, report);
    // With JSON the failed file still gets its object, so the array keeps one element for each
    // path. As text, only the failure is reported.
    if (unreadable) {
        status = console.report(Failure{path, *unreadable});
        if (json)
            writeJson(*json, report, *unreadable);
        return status;
    }
    if (json)
        writeJson(*json, report, {});
    else
        printText(console.out, report);
    if (!report.problem.empty())
        status = console.report(Failure{path, report.problem});
    // Every image problem is reported as a failure as well as shown in the listing, numbered from
    // 0 like the listing's index. One damaged image therefore changes the status although the
    // others were shown.
    for (std::size_t k = 0; k < report.images.size(); ++k)
        if (!report.images[k].problem.empty())
            status = console.report(
                Failure{path, "image " + std::to_string(k) + ": " + report.images[k].problem});
    return status;
}

int runInfo(const Console& console, const ParsedArguments& arguments) {
    const auto jobs = jobsOf(arguments);
    if (!jobs)
        return console.usageError("info", "--jobs needs a whole number from 1 to " +
                                              std::to_string(kMaxJobs));
    const bool asJson = arguments.has("json");
    const auto& paths = arguments.positional();
    // Standard input named twice is read by the first and found empty by
    // the second, as one after the other: never by two threads at once.
    const bool inputTwice = std::count(paths.begin(), paths.end(), kStandardStream) > 1;
    JsonWriter json(console.out);
    if (asJson)
        json.beginArray();
    // The files are read on up to jobs threads; each JSON element is
    // written where the array's writer would have put it.
    const int status = runJobs(console, paths.size(), inputTwice ? 1 : *jobs,
                               [&](const Console& out, std::size_t i) {
        // Output goes to the console handed to the job, not to the outer one, because several jobs
        // can run at once and their reports must come out in the order of the paths.
        if (!asJson)
            return reportFile(out, paths[i], nullptr);
        JsonWriter element = JsonWriter::forArrayElement(out.out, i);
        return reportFile(out, paths[i], &element);
    });
    if (asJson) {
        // The elements were written by writers of their own, so this one has not seen them and
        // must be told that the array has content before it closes it.
        if (!paths.empty())
            json.markFilled();
        json.endArray();
    }
    return status;
}

} // namespace

// The command is built on the first call and kept until the program ends, so the returned
// reference stays valid. The private runInfo is reached through it.
const Command& infoCommand() {
    static const Command command{
        "info",
        "FILE...",
        "show the header and the images of ICO and CUR files, or an EXE/DLL's icon groups",
        "Shows, for each ICO or CUR file, its header and for every image the directory\n"
        "entry's fields and what the program reads from the image itself: width, height\n"
        "and bit count (from its bitmap header, or from its PNG header for an image stored\n"
        "as PNG), byte count and offset. A damaged entry, or an image that cannot be\n"
        "shown, is marked with what is wrong with it; the exit status is then 1.\n"
        "For a Windows executable or library, shows its icon groups (number or name, and\n"
        "language) and the images of each, in the group's order: the icon resource\n"
        "number, size, bit count, form and byte count.\n"
        "Several files are read at once (--jobs), their reports still in the order\n"
        "given.\n"
        "\n"
        "  morvane-cli info app.ico\n"
        "  morvane-cli info --json shell32.dll > groups.json\n"
        "  morvane-cli info --jobs 8 icons/*.ico > report.txt",
        {OptionSpec{"json", '\0', false, "", "write the same as a JSON array, one object a file"},
         jobsOption()},
        1,
        kAnyNumber,
        runInfo};
    return command;
}

} // namespace cli
