// thumbnail: the icon of a Windows program or an icon file as a PNG
// thumbnail, for the desktop's file manager (see morvane.thumbnailer).

#include "cli/commands.h"
#include "cli/output_files.h"
#include "cli/thumbnail_images.h"
#include "cli/thumbnail_output.h"
#include "cli/thumbnail_picture.h"
#include "platform/core/files/files.h"
#include "platform/core/codecs/png/png_codec.h"

#include <charconv>
#include <optional>

namespace cli {

namespace {

// Only this much of a file is read: resources sit near the start of even a
// large installer, and the thumbnailer must stay small whatever it is given.
constexpr std::size_t kThumbnailReadLimit = std::size_t{64} << 20;
// The limit and the default of 128 in sizeOf are repeated as plain text in the option's help
// below, so they have to be changed together.
constexpr int kMaxThumbnailSize = 1024;

// Gives the default when the option is absent and nothing when its value is unusable, which the
// caller turns into a usage error.
std::optional<int> sizeOf(const ParsedArguments& arguments) {
    const std::string text = arguments.value("size").value_or("128");
    int size = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, size);
    // The whole text must be the number: "64px" stops at the p and is refused, as are an empty
    // value, "+64", a number too large for int, 0 and 1025.
    if (text.empty() || error != std::errc{} || stop != end || size < 1 || size > kMaxThumbnailSize)
        return std::nullopt;
    return size;
}

// Goes from the input's bytes to its images, to the one chosen, to a picture and then to PNG
// bytes. The options and the output are checked before the input is opened, and nothing is written
// until the PNG is complete in memory.
int runThumbnail(const Console& console, const ParsedArguments& arguments) {
    const std::string& input = arguments.positional()[0];
    const std::string& output = arguments.positional()[1];
    const auto size = sizeOf(arguments);
    if (!size)
        return console.usageError("thumbnail", "--size needs a whole number from 1 to " +
                                                   std::to_string(kMaxThumbnailSize));
    if (auto allowed = checkOutputAllowed(output, overwriteOf(arguments)); !allowed)
        return console.report(fileFailure(output, allowed.error()));
    if (platform::files::directoryExists(input))
        return console.report(Failure{input, "is a directory"});
    // A longer file is not refused, only cut: whatever lies past the first 67,108,864 bytes is not
    // seen by the steps below.
    auto bytes = platform::files::readFileStart(input, kThumbnailReadLimit);
    if (!bytes)
        return console.report(fileFailure(input, bytes.error()));
    auto images = thumbnailImages(*bytes);
    if (!images)
        return console.report(Failure{input, images.error().message});
    // The index is used without a check, so a successful thumbnailImages must hold at least one
    // image. The reference points into images, which must outlive the drawing.
    const ThumbnailImage& chosen = (*images)[chooseThumbnailImage(*images, *size)];
    auto picture = thumbnailPicture(chosen, *size);
    if (!picture)
        return console.report(Failure{input, "cannot draw its icon: " + picture.error().message});
    auto png = platform::encodePng(*picture);
    if (!png)
        return console.report(Failure{input, png.error().message});
    // Standard output is a stream with no existing file to rewrite, so it takes the ordinary route
    // and only named files are written in place.
    if (output == kStandardOutput)
        return writeLastOutput(console, output, *png);
    if (auto written = writeThumbnailInPlace(output, *png); !written)
        return console.report(fileFailure(output, written.error()));
    return kExitSuccess;
}

} // namespace

const Command& thumbnailCommand() {
    static const Command command{
        "thumbnail",
        "INPUT OUTPUT.png",
        "draw the icon of an EXE/DLL or an ICO/CUR file as a PNG thumbnail",
        "Writes the icon of INPUT as a PNG with alpha, for file managers (the desktop\n"
        "runs it through morvane.thumbnailer). For a Windows program or library the\n"
        "images of its first icon group are taken, for an ICO or CUR file all of its\n"
        "images; a PNG file (a favicon named .ico, say) is its own one image. The\n"
        "smallest image whose larger side is at least SIZE is drawn, shrunk to SIZE\n"
        "when larger; when none is that large, the largest, at its own size. An\n"
        "existing OUTPUT (with --force) is written in place, as thumbnail services\n"
        "that hold it open expect. A file without icons is a failure (exit status 1)\n"
        "and writes nothing.",
        {OptionSpec{"size", 's', true, "SIZE",
                    "the thumbnail's largest side in pixels, 1 to 1024 (default: 128)"},
         forceOption()},
        2,
        2,
        runThumbnail};
    return command;
}

} // namespace cli
