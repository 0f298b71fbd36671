// topng: an icon image as a PNG file with alpha.

#include "cli/chosen_image.h"
#include "cli/commands.h"
#include "cli/engine_reasons.h"
#include "cli/image_filter.h"
#include "cli/ico_input.h"
#include "cli/output_files.h"
#include "cli/part_png.h"
#include "iconfile/icon_png.h"
#include "platform/core/codecs/png/png_codec.h"

namespace cli {

namespace {

// An image takes one of two ways out: one stored as PNG is checked and copied, any other is
// decoded, converted to RGBA and encoded. Both end in writeLastOutput, after everything that can
// fail on the image's side.
int runTopng(const Console& console, const ParsedArguments& arguments) {
    const std::string& input = arguments.positional()[0];
    const std::string& output = arguments.positional()[1];
    const auto filter = imageFilterOf(arguments);
    if (!filter)
        return console.usageError("topng", filter.error().message);
    const Overwrite overwrite = overwriteOf(arguments);

    auto chosen = readChosenImage(input, output, ".png", *filter, overwrite);
    if (const auto* failure = std::get_if<Failure>(&chosen))
        return console.report(*failure);
    // These refer into chosen and are used by both ways below, so it must not be moved from or
    // replaced before the end.
    const auto& [bytes, index] = std::get<ChosenImage>(chosen);
    // An image stored as PNG is a PNG file already: it is written as it
    // is, not decoded and made again.
    if (const auto stored = storedPngImage(bytes, index)) {
        // Copying does not decode the image, so without this check a PNG that cannot be drawn
        // would be written out as a success. The message gives the image's number, as in "image 2:
        // ", because the filters may have picked another than the first.
        if (auto drawable = checkStoredPngDrawable(*stored); !drawable)
            return console.report(
                Failure{input, "image " + std::to_string(index) + ": " + drawable.error().message});
        return writeLastOutput(console, output, *stored);
    }
    auto image = iconImageOf(bytes, index);
    if (!image)
        return console.report(fileFailure(input, image.error()));
    // The bit count goes along with the icon: a 32-bit image brings its own alpha, while in others
    // the mask alone decides between transparent and opaque.
    auto picture = iconfile::iconToRgba(image->icon, image->conversionBitCount);
    if (!picture)
        return console.report(writeFailure(picture.error(), input));
    // Encoding starts from the finished RGBA picture, so the result is a truecolour PNG with alpha
    // whatever the bit count of the icon was.
    auto png = platform::encodePng(*picture);
    if (!png)
        return console.report(Failure{input, png.error().message});
    return writeLastOutput(console, output, *png);
}

} // namespace

// The promise in the help of a byte for byte copy rests on the early return for stored images in
// runTopng; sending those through the encoder would break it.
const Command& topngCommand() {
    static const Command command{
        "topng",
        "ICON OUTPUT.png",
        "save an icon image as a PNG file with alpha",
        "Writes the first image of ICON (an ICO or CUR file, or a Windows executable or\n"
        "library, its images numbered as 'info' lists them) as a truecolour PNG with\n"
        "alpha, as the\n"
        "program's save command does: transparent where the icon's mask is set, the\n"
        "image's own alpha for a 32-bit image, opaque elsewhere. An image stored as PNG\n"
        "is written as it is stored, byte for byte.\n"
        "\n"
        "The filters choose another image, as icotool's do: the first one that matches\n"
        "all of them is written, and when none does nothing is (exit status 1).\n"
        "--largest takes the largest, deepest of them instead.\n"
        "\n"
        "ICON may be - for standard input, OUTPUT.png - for standard output; an\n"
        "output name ending in another extension is refused.\n"
        "\n"
        "  morvane-cli topng app.ico app.png\n"
        "  morvane-cli topng app.ico - | display -\n"
        "  morvane-cli topng --index 2 app.ico app-48.png\n"
        "  morvane-cli topng -w 48 -b 32 app.ico app-48.png\n"
        "  morvane-cli topng --largest setup.exe setup.png\n"
        "  morvane-cli topng -w 256 shell32.dll folder-256.png",
        optionsWithFilters({largestOption(), forceOption()}),
        2,
        2,
        runTopng};
    return command;
}

} // namespace cli
