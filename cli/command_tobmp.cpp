// tobmp: an icon image painted over a colour, as a BMP picture.

#include "cli/colour_names.h"
#include "cli/commands.h"
#include "cli/engine_reasons.h"
#include "cli/ico_input.h"
#include "cli/output_files.h"
#include "iconfile/icon_bmp.h"

namespace cli {

namespace {

int runTobmp(const Console& console, const ParsedArguments& arguments) {
    const std::string& input = arguments.positional()[0];
    const std::string& output = arguments.positional()[1];
    const auto index = imageIndexOf(arguments);
    if (!index)
        return console.usageError("tobmp", "--index needs a whole number from 0 up");
    const std::string colourText = arguments.value("background").value_or("black");
    const auto background = parseColour(colourText);
    if (!background)
        return console.usageError("tobmp", "'" + colourText +
                                               "' is not a colour (use #RRGGBB or a name "
                                               "such as black, white, red)");
    const Overwrite overwrite = overwriteOf(arguments);

    if (auto allowed = checkOutputAllowed(output, overwrite); !allowed)
        return console.report(fileFailure(output, allowed.error()));
    if (auto named = checkOutputExtension(output, ".bmp"); !named)
        return console.report(fileFailure(output, named.error()));
    auto image = readIconImage(input, *index);
    if (!image)
        return console.report(fileFailure(input, image.error()));
    auto bmp = iconfile::iconOverColourBmp(image->icon, *background);
    if (!bmp)
        return console.report(writeFailure(bmp.error(), input));
    return writeLastOutput(console, output, *bmp);
}

} // namespace

const Command& tobmpCommand() {
    static const Command command{
        "tobmp",
        "ICON.ico OUTPUT.bmp",
        "save an icon image painted over a colour as a BMP picture",
        "Writes the first image of ICON.ico (or the one --index names) as a BMP picture of\n"
        "exactly the icon's size: the background colour, with the icon drawn over it by\n"
        "its mask and alpha, as the program's save command does. Transparent pixels show\n"
        "the background, partly transparent ones are blended with it. ICON.ico may be -\n"
        "for standard input, OUTPUT.bmp - for standard output.\n"
        "\n"
        "  morvane-cli tobmp app.ico app.bmp --background white\n"
        "  morvane-cli tobmp --index 2 app.ico - > app-48.bmp",
        {OptionSpec{"background", 'b', true, "COLOUR",
                    "#RRGGBB, #RGB or a name: black (default), white, red, green, blue, yellow, "
                    "cyan, magenta, gray, silver, maroon, navy, olive, purple, teal, lime"},
         indexOption(), forceOption()},
        2,
        2,
        runTobmp};
    return command;
}

} // namespace cli
