// pack: one multi-image ICO file from several ICO files.

#include "cli/commands.h"
#include "cli/multi_image_output.h"
#include "cli/output_files.h"
#include "iconfile/ico_format.h"

#include <map>
#include <string>

namespace cli {

namespace {

// "32x32 at 32 bits"
std::string kindOf(const iconfile::IcoDirEntry& entry) {
    // The directory stores each side in one byte, where 0 stands for 256: an entry with 0, 0 and
    // 32 gives "256x256 at 32 bits".
    const int width = entry.width == 0 ? 256 : entry.width;
    const int height = entry.height == 0 ? 256 : entry.height;
    return std::to_string(width) + "x" + std::to_string(height) + " at " +
           std::to_string(entry.bitCount) + " bits";
}

// "996 images repeat the size and bit count of an earlier one: 32x32 at 32
// bits (image 0 and 996 more); --verbose lists them", the kinds in the
// order of their first image, the first few of them.
std::string repeatSummary(const JoinedIcons& icons) {
    constexpr std::size_t kKindsShown = 4;
    // The ordered map is what puts the kinds in the order of their first image. The pairs (0,3),
    // (0,5) and (1,4) become 0 with 2 repeats and 1 with 1, and the text starts with "3 images
    // repeat".
    std::map<std::size_t, std::size_t> againOfFirst; // first of a kind -> how many repeat it
    for (const auto& [first, again] : icons.sameSizeAndDepth)
        ++againOfFirst[first];
    const std::size_t count = icons.sameSizeAndDepth.size();
    std::string text = std::to_string(count) + (count == 1 ? " image repeats" : " images repeat") +
                       " the size and bit count of an earlier one: ";
    std::size_t shown = 0;
    // Here again is the number of repeats, not an image number as in the pairs counted above.
    for (const auto& [first, again] : againOfFirst) {
        // Tested before a kind is added, so at least one is left when it stops the loop: with six
        // repeated kinds, four are described and the text goes on with ", and 2 kinds more".
        if (shown == kKindsShown) {
            text += ", and " + std::to_string(againOfFirst.size() - shown) + " kinds more";
            break;
        }
        // The numbers in the pairs count images of the joined file, so the entry is read back from
        // its bytes and not from an input. An entry that cannot be parsed is shown as "?" and the
        // warning still appears.
        const auto entry = iconfile::IcoDirEntry::parseAt(icons.bytes, first);
        text += (shown++ > 0 ? ", " : "") + (entry ? kindOf(*entry) : std::string("?")) +
                " (image " + std::to_string(first) + " and " + std::to_string(again) + " more)";
    }
    return text + "; --verbose lists them";
}

// The first name is the output and the rest are inputs. Permission to write is checked before any
// input is read; the extension has to wait for the join, which tells whether the result is a
// cursor. Writing comes last, so every earlier failure leaves the output alone.
int runPack(const Console& console, const ParsedArguments& arguments) {
    const std::vector<std::string>& files = arguments.positional();
    const std::string& output = files.front();
    const std::vector<std::string> inputs(files.begin() + 1, files.end());
    const Overwrite overwrite = overwriteOf(arguments);

    if (auto allowed = checkOutputAllowed(output, overwrite); !allowed)
        return console.report(fileFailure(output, allowed.error()));
    auto joined = joinIconFiles(inputs);
    if (const Failure* failure = std::get_if<Failure>(&joined))
        return console.report(*failure);
    // Refers into joined, which has to live until the bytes are written.
    const JoinedIcons& icons = std::get<JoinedIcons>(joined);
    // Cursors make a cursor.
    if (auto named = checkOutputExtension(output, icons.cursor ? ".cur" : ".ico"); !named)
        return console.report(fileFailure(output, named.error()));
    // Only a warning: a file with two images of one kind is still sound.
    if (arguments.has("verbose")) {
        // The value report returns is dropped on purpose, here and for the summary below: a
        // warning must not become the exit status, which comes from writing the output.
        for (const auto& [first, again] : icons.sameSizeAndDepth)
            console.report(Failure{output, "warning: images " + std::to_string(first) + " and " +
                                               std::to_string(again) +
                                               " have the same size and bit count"});
    } else if (!icons.sameSizeAndDepth.empty()) {
        console.report(Failure{output, "warning: " + repeatSummary(icons)});
    }
    return writeLastOutput(console, output, icons.bytes);
}

} // namespace

const Command& packCommand() {
    static const Command command{
        "pack",
        "OUTPUT.ico INPUT.ico...",
        "join the images of ICO files into one multi-image ICO file",
        "Writes OUTPUT.ico with every image of the INPUT files (ICO or CUR, one image or\n"
        "many), in the order given, as the program's library window saves all its icons:\n"
        "each image copied byte for byte, its directory entry made from the image itself.\n"
        "An input with a damaged image stops the command before anything is written.\n"
        "Images of the same size and bit count are warned about in one line (Windows\n"
        "shows only the first of a kind); --verbose names every pair. OUTPUT.ico may be\n"
        "- for standard output. When every INPUT is a cursor the output is a cursor,\n"
        "OUTPUT.cur, each image keeping its hot spot.\n"
        "\n"
        "  morvane-cli pack app.ico app-16.ico app-32.ico app-48.ico app-256.ico",
        {OptionSpec{"verbose", 'v', false, "", "a warning for every image that repeats a kind"},
         forceOption()},
        2,
        kAnyNumber,
        runPack};
    return command;
}

} // namespace cli
