// insert: an icon's images put in front of those of an existing ICO file.

#include "cli/commands.h"
#include "cli/multi_image_output.h"
#include "cli/output_files.h"
#include "platform/core/files/files.h"

#include <unistd.h>

namespace cli {

namespace {

int runInsert(const Console& console, const ParsedArguments& arguments) {
    const std::string& target = arguments.positional()[0];
    const std::string& icon = arguments.positional()[1];

    if (platform::files::directoryExists(target))
        return console.report(Failure{target, "is a directory"});
    if (!platform::files::fileExists(target))
        return console.report(Failure{target, "does not exist (use pack to make a new file)"});
    // The new file is renamed over the target, which the folder allows even
    // for a file that is not writable; such a file is left alone instead.
    if (::access(target.c_str(), W_OK) != 0)
        return console.report(Failure{target, "is not writable"});

    auto joined = joinIconFiles({icon, target});
    if (const Failure* failure = std::get_if<Failure>(&joined))
        return console.report(*failure);
    return writeLastOutput(console, target, std::get<JoinedIcons>(joined).bytes);
}

} // namespace

const Command& insertCommand() {
    static const Command command{
        "insert",
        "TARGET.ico ICON.ico",
        "put the images of ICON.ico in front of those of TARGET.ico",
        "Rewrites TARGET.ico with the images of ICON.ico first and its own images after\n"
        "them, unchanged and in their order, as the program's save command does when it\n"
        "inserts the current icon into an existing file. The new file is written beside\n"
        "the target and renamed over it, so a failure leaves the target as it was.\n"
        "Replacing TARGET.ico is the point of this command: it needs no --force.",
        {},
        2,
        2,
        runInsert};
    return command;
}

} // namespace cli
