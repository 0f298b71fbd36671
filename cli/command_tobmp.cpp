// tobmp: an icon image painted over a colour, as a BMP picture.

#include "cli/colour_names.h"
#include "cli/chosen_image.h"
#include "cli/commands.h"
#include "cli/engine_reasons.h"
#include "cli/image_filter.h"
#include "cli/ico_input.h"
#include "cli/output_files.h"
#include "iconfile/icon_bmp.h"

namespace cli {

namespace {

// The filter and the colour are parsed before any file is read, so a mistyped option is answered
// as a usage error at once. The chosen image is then decoded, painted over the background and
// written.
int runTobmp(const Console& console, const ParsedArguments& arguments) {
    const std::string& input = arguments.positional()[0];
    const std::string& output = arguments.positional()[1];
    const auto filter = imageFilterOf(arguments);
    if (!filter) {
        // -b was the background's short name once.
        const bool colour = parseColour(arguments.value("bit-depth").value_or("")).has_value();
        // For "-b white" the filter fails because white is no bit depth, but it does parse as a
        // colour, so the message also points to --background.
        return console.usageError("tobmp", filter.error().message +
                                               (colour ? " (the background is --background)" : ""));
    }
    // Kept as text so that a refusal can quote what was typed. The default goes through
    // parseColour like any other name.
    const std::string colourText = arguments.value("background").value_or("black");
    const auto background = parseColour(colourText);
    if (!background)
        return console.usageError("tobmp", "'" + colourText +
                                               "' is not a colour (use #RRGGBB or a name "
                                               "such as black, white, red)");
    const Overwrite overwrite = overwriteOf(arguments);

    auto chosen = readChosenImage(input, output, ".bmp", *filter, overwrite);
    if (const auto* failure = std::get_if<Failure>(&chosen))
        return console.report(*failure);
    // Both names refer into chosen, so it has to stay alive while they are used. The index is the
    // position of the picked image within bytes, and iconImageOf needs the two together.
    const auto& [bytes, index] = std::get<ChosenImage>(chosen);
    auto image = iconImageOf(bytes, index);
    if (!image)
        return console.report(fileFailure(input, image.error()));
    // The picture is made completely in memory before the output is touched. A failure here is
    // reported against the input, since it is the icon that could not be turned into a bitmap.
    auto bmp = iconfile::iconOverColourBmp(image->icon, *background);
    if (!bmp)
        return console.report(writeFailure(bmp.error(), input));
    return writeLastOutput(console, output, *bmp);
}

} // namespace

// The default colour that the help names is applied in runTobmp and not by the option's
// description, so a new default needs a change in both places. The filter options are added to the
// three listed here by optionsWithFilters.
const Command& tobmpCommand() {
    static const Command command{
        "tobmp",
        "ICON OUTPUT.bmp",
        "save an icon image painted over a colour as a BMP picture",
        "Writes the first image of ICON (an ICO or CUR file, or a Windows executable or\n"
        "library, its images numbered as 'info' lists them) as a BMP picture of exactly\n"
        "the icon's size:\n"
        "the background colour, with the icon drawn over it by its mask and alpha, as the\n"
        "program's save command does. Transparent pixels show the background, partly\n"
        "transparent ones are blended with it. ICON may be - for standard input,\n"
        "OUTPUT.bmp - for standard output.\n"
        "\n"
        "The filters choose another image, as icotool's do: the first one that matches\n"
        "all of them is written, and when none does nothing is (exit status 1).\n"
        "--largest takes the largest, deepest of them instead.\n"
        "-b is --bit-depth, as in icotool; the background has only its long name.\n"
        "\n"
        "  morvane-cli tobmp app.ico app.bmp --background white\n"
        "  morvane-cli tobmp --index 2 app.ico - > app-48.bmp\n"
        "  morvane-cli tobmp -w 32 -b 8 app.ico app-32.bmp\n"
        "  morvane-cli tobmp --largest setup.exe setup.bmp",
        optionsWithFilters(
            {OptionSpec{"background", '\0', true, "COLOUR",
                        "#RRGGBB, #RGB or a name: black (default), white, red, green, blue, "
                        "yellow, cyan, magenta, gray, silver, maroon, navy, olive, purple, teal, "
                        "lime"},
             largestOption(), forceOption()}),
        2,
        2,
        runTobmp};
    return command;
}

} // namespace cli
