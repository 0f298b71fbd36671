/*
 * Repairs one icon file from input to output in a fixed order: the output is checked, the input
 * read and recognised, the repair made in memory, and the result written last. Each failure
 * returns early through the console's report, so a file that cannot be repaired leads to no write.
 */
#include "cli/check_fix.h"

#include "cli/check_messages.h"
#include "cli/ico_input.h"
#include "cli/quote_name.h"
#include "iconfile/check/icon_repair.h"
#include "iconfile/ico_reader.h"

namespace cli {

int fixIconFile(const Console& console, const std::string& input, const std::string& output,
                Overwrite overwrite) {
    // Standard output names no file that could be overwritten, so the check is skipped for it.
    if (output != kStandardOutput)
        if (auto allowed = checkOutputAllowed(output, overwrite); !allowed)
            return console.report(fileFailure(output, allowed.error()));
    const auto bytes = readInputFile(input);
    if (!bytes)
        return console.report(fileFailure(input, bytes.error()));
    // Either test is enough: the input is turned down only when both fail.
    if (iconfile::sniffContent(*bytes) != iconfile::ContentKind::IconFile &&
        !iconfile::hasIcoHeader(*bytes))
        return console.report(Failure{input, "cannot repair: not an ICO or CUR file"});
    const auto repaired = iconfile::check::repairIconFile(*bytes);
    if (!repaired) {
        // With an image number of 2 the message goes on "image 2: " before the finding's sentence;
        // a finding about the whole file has no number and gets no such prefix.
        const iconfile::check::Finding& finding = repaired.error().finding;
        std::string where = finding.image ? "image " + std::to_string(*finding.image) + ": " : "";
        return console.report(Failure{
            input, "cannot repair without changing pixels: " + where + findingMessage(finding) +
                       " [" + std::string(iconfile::check::infoOf(finding.code).name) + "]"});
    }
    return writeLastOutput(console, output, *repaired);
}

} // namespace cli
