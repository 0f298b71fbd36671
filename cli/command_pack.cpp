// pack: one multi-image ICO file from several ICO files.

#include "cli/commands.h"
#include "cli/multi_image_output.h"
#include "cli/output_files.h"

namespace cli {

namespace {

// The first argument is the output and the rest are inputs, which is the reverse of the commands
// that name their input first.
int runPack(const Console& console, const ParsedArguments& arguments) {
    const std::vector<std::string>& files = arguments.positional();
    const std::string& output = files.front();
    // Needs at least one argument. The command asks for two or more, so normally one input or more
    // is left after the output.
    const std::vector<std::string> inputs(files.begin() + 1, files.end());
    const Overwrite overwrite = overwriteOf(arguments);

    // Both checks on the output come before the inputs are read, so a refused name costs no work.
    if (auto allowed = checkOutputAllowed(output, overwrite); !allowed)
        return console.report(fileFailure(output, allowed.error()));
    if (auto named = checkOutputExtension(output, ".ico"); !named)
        return console.report(fileFailure(output, named.error()));
    auto joined = joinIconFiles(inputs);
    // The result holds either a Failure or the joined icons. Once the failure is ruled out, the
    // get below cannot throw.
    if (const Failure* failure = std::get_if<Failure>(&joined))
        return console.report(*failure);
    const JoinedIcons& icons = std::get<JoinedIcons>(joined);
    // Only a warning: a file with two images of one kind is still sound.
    for (const auto& [first, again] : icons.sameSizeAndDepth)
        console.report(Failure{output, "warning: images " + std::to_string(first) + " and " +
                                           std::to_string(again) +
                                           " have the same size and bit count"});
    // The status is that of the write alone: the warnings above are printed but their return
    // values are dropped, so they do not make the command fail.
    return writeLastOutput(console, output, icons.bytes);
}

} // namespace

// Built on the first call and shared afterwards. The minimum of two arguments stands for one
// output and one input.
const Command& packCommand() {
    static const Command command{
        "pack",
        "OUTPUT.ico INPUT.ico...",
        "join the images of ICO files into one multi-image ICO file",
        "Writes OUTPUT.ico with every image of the INPUT files (ICO or CUR, one image or\n"
        "many), in the order given, as the program's library window saves all its icons:\n"
        "each image copied byte for byte, its directory entry made from the image itself.\n"
        "An input with a damaged image stops the command before anything is written.\n"
        "Two images of the same size and bit count are warned about (Windows shows\n"
        "only the first). OUTPUT.ico may be - for standard output.\n"
        "\n"
        "  morvane-cli pack app.ico app-16.ico app-32.ico app-48.ico app-256.ico",
        {forceOption()},
        2,
        kAnyNumber,
        runPack};
    return command;
}

} // namespace cli
