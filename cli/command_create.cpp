// create: pictures made into one multi-image icon, each size through the
// editor's pipeline.

#include "cli/colour_names.h"
#include "cli/commands.h"
#include "cli/create_images.h"
#include "cli/svg_input.h"
#include "cli/engine_reasons.h"
#include "cli/folder_output.h"
#include "cli/job_pool.h"
#include "cli/output_files.h"
#include "cli/picture_input.h"
#include "cli/quote_name.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <set>
#include <span>
#include <variant>

namespace cli {

namespace {

// Kept as the text a user would type, so the default goes through sizesOf and its checks just as a
// --sizes value does.
constexpr const char* kDefaultSizes = "16,24,32,48,64,128,256";

// The number has to fill the whole text: from_chars stops at the first character it cannot use,
// and without the test of stop "32px" would pass as 32. Leading blanks and a plus sign are refused
// too. A number too large for int comes back as an error, not as a wrapped value. Both low and
// high are themselves allowed.
std::optional<int> wholeNumber(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

// "16,32,48": the sizes, smallest first, each once.
std::optional<std::vector<int>> sizesOf(const std::string& text) {
    // The set sorts the sizes and drops repeats, so "48,16,16" gives 16, 48. icoFileOf relies on
    // that order when it takes sizes.back() as the largest size.
    std::set<int> sizes;
    std::size_t start = 0;
    // The bound is <= so that an empty last item is still looked at: for "16," start becomes 3,
    // the length of the text, and the empty item is refused. An empty text runs the loop once and
    // is refused the same way, so a list that is returned has at least one size.
    while (start <= text.size()) {
        // When no comma is left, find gives npos and min turns it into the length of the text;
        // start then moves one past the end and the loop stops.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto size = wholeNumber(text.substr(start, comma - start), 1, 256);
        if (!size)
            return std::nullopt;
        sizes.insert(*size);
        start = comma + 1;
    }
    return std::vector<int>(sizes.begin(), sizes.end());
}

// "32,8": the depths, each a bit count the depth page offers, each once.
std::optional<std::vector<int>> depthsOf(const std::string& text) {
    // Ascending, as in sizesOf: runCreate takes the last element as the highest depth.
    std::set<int> depths;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const auto bits = wholeNumber(text.substr(start, comma - start), 1, 32);
        // The range alone would let a count such as 5 through, so a number for which
        // depthItemForBits finds no item is refused as well.
        if (!bits || !editor::core::depthItemForBits(*bits))
            return std::nullopt;
        depths.insert(*bits);
        start = comma + 1;
    }
    return std::vector<int>(depths.begin(), depths.end());
}

// "X,Y": a hot spot in the picture's pixels.
std::optional<HotSpot> hotSpotOf(const std::string& text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        return std::nullopt;
    // 65535 is the largest unsigned 16-bit number, the width of the hot spot fields in a cursor
    // file's directory entry.
    const auto x = wholeNumber(text.substr(0, comma), 0, 65535);
    // Whatever follows the first comma must be one number: "1,2,3" leaves "2,3" for y and is
    // refused, and so is "3," with its empty y.
    const auto y = wholeNumber(text.substr(comma + 1), 0, 65535);
    if (!x || !y)
        return std::nullopt;
    return HotSpot{*x, *y};
}

// Goes by the name alone and ignores case, so "pointer.CUR" counts. "-" has no extension and does
// not count; nor does a file called just ".cur", because std::filesystem takes a leading dot as
// part of the stem.
bool namesACursor(const std::string& file) {
    std::string extension = std::filesystem::path(file).extension().string();
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold for bytes outside ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".cur";
}

// The words must match exactly, in lower case; an empty result becomes the usage error in
// runCreate.
std::optional<Fit> fitOf(const std::string& text) {
    if (text == "stretch")
        return Fit::stretch;
    if (text == "pad")
        return Fit::pad;
    if (text == "crop")
        return Fit::crop;
    return std::nullopt;
}

// The ICO file of the pictures, or the failure reported.
std::variant<std::vector<std::uint8_t>, Failure> icoFileOf(const std::vector<std::string>& files,
                                                           std::span<const int> sizes,
                                                           const CreateChoice& choice, int frame,
                                                           const std::string& output) {
    // The inputs keep the order of files; an ordinary picture adds one, an SVG as many as were
    // drawn for it. Neither files nor sizes may be empty, because files[0] and sizes.back() are
    // read below without a check. Both callers keep to this.
    std::vector<CreateInput> inputs;
    for (const std::string& file : files) {
        // An SVG is drawn at every size, each from the vector.
        if (auto drawn = drawnSvgPictures(file, sizes, choice.fit)) {
            // An empty optional sends the file on to readCreateInput; a filled one holds the drawn
            // pictures or a Failure. The first failure ends the whole icon, so none is made from
            // just some of its pictures.
            if (auto* failure = std::get_if<Failure>(&*drawn))
                return *failure;
            auto& drawnInputs = std::get<0>(*drawn);
            // A document that states no size is drawn at one scale into
            // every square: only the corner 0,0 is the same place of it in
            // each image.
            const bool sized = drawnInputs.empty() || drawnInputs.front().spotWidth > 0;
            // Only a spot other than 0,0 is refused here. An explicit --hotspot 0,0 passes, and so
            // does a cursor made without the option, whose spot is empty.
            if (choice.cursor && choice.cursor->spot && *choice.cursor->spot != HotSpot{} && !sized)
                return Failure{file,
                               "--hotspot needs an SVG picture that states its size (width and "
                               "height, or a view box); this one states none",
                               kExitUsageFailure};
            // The drawn pictures are not used again after this loop, so they are moved and their
            // pixels need no copying.
            for (CreateInput& input : drawnInputs)
                inputs.push_back(std::move(input));
            continue;
        }
        // The smooth reduction may start from a JPEG read at a reduced scale;
        // the rough one takes every pixel of the picture.
        auto read = readCreateInput(file, frame, choice.smooth ? sizes.back() : 0);
        if (auto* failure = std::get_if<Failure>(&read))
            return *failure;
        inputs.push_back(std::move(std::get<CreateInput>(read)));
    }
    // Called once with the complete list, since the picture for a size is picked from among all of
    // them.
    auto made = makeIcoFile(inputs, sizes, choice);
    if (!made) {
        // A side other than zero names the size that could not be made, reported against the first
        // picture. With zero the reason is in write, and the message names the output.
        if (made.error().side)
            return Failure{files[0], "could not make the " + std::to_string(made.error().side) +
                                         " pixel image"};
        return writeFailure(made.error().write, output);
    }
    // Unwraps the result into the first alternative of the variant, which the callers read with
    // std::get<0> once they have ruled out a Failure.
    return std::move(*made);
}

// NAME.ico for the picture .../NAME.EXT.
std::string icoNameOf(const std::string& picture) {
    // The folder and the last extension go: "photos/logo.v2.png" gives "logo.v2.ico". Pictures
    // from different folders can therefore share a name, which createEach refuses.
    return std::filesystem::path(picture).stem().string() + ".ico";
}

// -o DIR: one icon per picture, named after it, in the order given. Every
// name is checked before the first file is written; a picture that fails
// is reported and the others are still made. The pictures are made on up
// to jobs threads, their messages kept in the order given. A new icon is
// made as extract makes its files (nothing synced but the folder, once);
// one that replaces a file (--force) is replaced safely.
int createEach(const Console& console, const std::vector<std::string>& pictures,
               const std::string& folder, std::span<const int> sizes, const CreateChoice& choice,
               int frame, Overwrite overwrite, unsigned jobs) {
    // names[i] belongs to pictures[i]; the jobs below use one index for both, so neither list may
    // be reordered or filtered alone.
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const std::string& picture : pictures) {
        names.push_back(icoNameOf(picture));
        // insert tells whether the name is new. "a/logo.png" and "b/logo.jpg" both give
        // "logo.ico", and two jobs would then write the same file, so the run stops before the
        // folder is opened.
        if (!taken.insert(names.back()).second)
            return console.report(Failure{
                picture, "gives the same icon name as an earlier picture (" +
                             quoteName((std::filesystem::path(folder) / names.back()).string()) +
                             ")"});
    }
    auto output = FolderOutput::open(folder, overwrite);
    if (!output)
        return console.report(fileFailure(folder, output.error()));
    // A refused name ends the whole run, unlike a picture that fails later, which costs just its
    // own icon.
    for (const std::string& name : names)
        if (auto allowed = output->check(name); !allowed)
            return console.report(fileFailure(output->pathOf(name), allowed.error()));
    // The lambda borrows the locals by reference, so runJobs must be done with them when it
    // returns. A job reports through out, the console it is handed, and not through console: that
    // is what lets the messages of parallel jobs come out in the order of the pictures.
    const int status = runJobs(console, pictures.size(), jobs, [&](const Console& out, std::size_t i) {
        const std::string target = output->pathOf(names[i]);
        // A list of one, so the icon is made from its own picture alone. target serves here just
        // to name the file in a write failure.
        auto ico = icoFileOf({pictures[i]}, sizes, choice, frame, target);
        if (auto* failure = std::get_if<Failure>(&ico))
            return out.report(*failure);
        // write takes a list of pieces; the icon is already complete, so the list has one. whole
        // is a view into ico, which must stay alive until write returns.
        const std::span<const std::uint8_t> whole = std::get<0>(ico);
        if (auto written = output->write(names[i], std::span(&whole, 1)); !written)
            return out.report(fileFailure(target, written.error()));
        return int{kExitSuccess};
    });
    // Has to come after the last job. It also runs when some pictures failed, because the icons of
    // the others have been written.
    output->finish();
    return status;
}

// Goes through the options first and stops at the first bad one, so a usage error comes before a
// picture is read or an output written. With -o the positional arguments are all pictures and go
// to createEach. Otherwise the first is the output, and icoFileOf makes the rest into one icon for
// that file or for standard output.
int runCreate(const Console& console, const ParsedArguments& arguments) {
    const auto& files = arguments.positional();
    const auto sizes = sizesOf(arguments.value("sizes").value_or(kDefaultSizes));
    if (!sizes)
        return console.usageError("create", "--sizes needs whole numbers from 1 to 256, "
                                            "separated by commas");
    CreateChoice choice;
    const auto depths = depthsOf(arguments.value("depth").value_or("32"));
    if (!depths)
        return console.usageError("create", "--depth needs 1, 4, 8, 16, 24 or 32, or a list of "
                                            "them separated by commas");
    choice.depths = *depths;
    // The depths are ascending, so back() is the highest: 32 for "32,8" and for "8,32" alike.
    choice.bits = depths->back();
    choice.smooth = !arguments.has("no-smooth");
    if (const auto colour = arguments.value("transparent")) {
        choice.transparent = parseColour(*colour);
        // An empty transparent also stands for no key colour, so a colour that could not be read
        // must stop here or the option would be ignored in silence.
        if (!choice.transparent)
            return console.usageError("create", "'" + *colour +
                                                    "' is not a colour (use #RRGGBB or a name)");
    }
    // Checked even without --transparent, so a bad value is reported and not passed over.
    const auto similarity = wholeNumber(arguments.value("similarity").value_or("1"), 1, 255);
    if (!similarity)
        return console.usageError("create", "--similarity needs a whole number from 1 to 255");
    choice.similarity = *similarity;
    const auto fit = fitOf(arguments.value("fit").value_or("stretch"));
    if (!fit)
        return console.usageError("create", "--fit needs stretch, pad or crop");
    choice.fit = *fit;
    const auto frame = wholeNumber(arguments.value("frame").value_or("0"), 0, 1 << 20);
    if (!frame)
        return console.usageError("create", "--frame needs a whole number from 0 up");
    // Without the option pngFrom keeps the value CreateChoice starts with. The word none is turned
    // into kNoPngForm first, because wholeNumber would refuse it.
    if (const auto pngFrom = arguments.value("png-from")) {
        const auto side = *pngFrom == "none" ? std::optional<int>(kNoPngForm)
                                             : wholeNumber(*pngFrom, 1, 256);
        if (!side)
            return console.usageError("create",
                                      "--png-from needs a whole number from 1 to 256, or none");
        choice.pngFrom = *side;
    }
    // This only warns; the images are still made. It goes to the error stream, so an icon sent to
    // standard output is not mixed with text.
    if (std::find(choice.depths.begin(), choice.depths.end(), 16) != choice.depths.end())
        console.err << "morvane-cli: warning: 16-bit (5-6-5) images are not shown by GdkPixbuf, "
                       "Qt, ImageMagick or icotool, and Windows draws them without their mask\n";

    if (const auto spot = arguments.value("hotspot")) {
        choice.cursor = CursorChoice{hotSpotOf(*spot)};
        // An empty spot means here that the text could not be read. Further down the same empty
        // value stands for a cursor without --hotspot, so the two must be told apart at this
        // point.
        if (!choice.cursor->spot)
            return console.usageError("create", "--hotspot needs X,Y: two whole numbers from 0, "
                                                "in the picture's pixels");
        // With -o the outputs are named .ico, so a hot spot has no place there. The test for an
        // empty list must stand before files[0] is read.
        if (arguments.value("output") || files.empty() || !namesACursor(files[0]))
            return console.usageError("create", "--hotspot is for a cursor: an OUTPUT.cur");
    }

    // Read for both forms, though a single icon does not use it, so a bad --jobs is reported
    // either way.
    const auto jobs = jobsOf(arguments);
    if (!jobs)
        return console.usageError("create", "--jobs needs a whole number from 1 to " +
                                                std::to_string(kMaxJobs));
    // Stands before the cursor default below, because files[0] is a picture in this form: a .cur
    // file given first is an input and must not turn the icons into cursors.
    if (const auto folder = arguments.value("output"))
        return createEach(console, files, *folder, *sizes, choice, *frame, overwriteOf(arguments),
                          *jobs);
    // The command table asks for at least one argument, which suits -o; this form needs two, the
    // output and a picture.
    if (files.size() < 2)
        return console.usageError("create", "missing file name");
    const std::string& output = files[0];
    const bool toStandardOutput = output == "-";
    // OUTPUT.cur is a cursor, its hot spot at 0,0 unless --hotspot says.
    if (namesACursor(output) && !choice.cursor)
        choice.cursor = CursorChoice{};
    // Asked before the pictures are read, so a refused output costs no work.
    if (!toStandardOutput)
        if (auto allowed = checkOutputAllowed(output, overwriteOf(arguments)); !allowed)
            return console.report(fileFailure(output, allowed.error()));
    // files[0] is the output, so the pictures start at the second argument.
    auto ico = icoFileOf({files.begin() + 1, files.end()}, *sizes, choice, *frame, output);
    if (auto* failure = std::get_if<Failure>(&ico))
        return console.report(*failure);
    const auto& bytes = std::get<0>(ico);
    if (!toStandardOutput)
        return writeLastOutput(console, output, bytes);
    console.out.write(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<std::streamsize>(bytes.size()));
    // The stream may hold bytes back, so a full disk or a closed pipe can show up only at the
    // flush. Testing the stream before it could report success for an icon that never arrived.
    console.out.flush();
    if (!console.out)
        return console.report(Failure{"-", "cannot write to standard output"});
    return kExitSuccess;
}

} // namespace

const Command& createCommand() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The option names must match the strings runCreate looks up. After the options come
    // the least and the greatest number of positional arguments, then the function to run.
    static const Command command{
        "create",
        "OUTPUT.ico|OUTPUT.cur PICTURE... | -o DIR PICTURE...",
        "make an icon of every size from pictures, as the program's editor does",
        "Makes one ICO file with an image of each size (16, 24, 32, 48, 64, 128 and 256\n"
        "pixels unless --sizes says otherwise, largest first). Each size goes through the\n"
        "program's editor without its window: the picture over a white canvas, stretched\n"
        "smoothly (area average) or not, the key colour made transparent, and the chosen\n"
        "depth with partial transparency resolved. A picture with alpha keeps it; an ICO\n"
        "or CUR file gives its first image with its mask. Pictures: BMP, PNG, JPEG, GIF,\n"
        "WMF (drawn on white at its own size, as the program's import draws it), ICO,\n"
        "CUR, SVG and SVGZ (drawn by librsvg at each size from the vector, with the\n"
        "same --fit, never shrunk from a larger drawing). With several pictures, each size is made from the smallest one that is\n"
        "at least as large (hand-drawn small sizes), or else from the largest.\n"
        "With -o DIR, each picture becomes an icon of its own, DIR/NAME.ico, with every\n"
        "size; --jobs N makes N of them at once (default: one per core), the messages\n"
        "still in the order given. OUTPUT - writes the icon to standard output.\n"
        "A picture of one of the sizes is taken as it is for that size. Images of 256\n"
        "pixels are stored as PNG with alpha, the others BMP-form; --png-from SIZE stores\n"
        "those of at least SIZE pixels as PNG, --png-from none none. --depth 32,8 stores\n"
        "every BMP-form size at each depth, for old systems and new. OUTPUT.cur makes a\n"
        "cursor: type 2, each image with the hot spot --hotspot X,Y gives in the\n"
        "picture's own pixels, on the pixel drawn from that one (the one holding its\n"
        "centre) with the same --fit; under crop a spot cut away goes to the nearest\n"
        "edge. Without --hotspot, 0,0 of every image. An SVG's pixels are those of\n"
        "the size it states at 96 dpi; one that states no size takes no --hotspot.\n\n"
        "Examples:\n"
        "  morvane-cli create app.ico logo.png\n"
        "  morvane-cli create app.ico logo.png --sizes 16,32,48 --depth 8\n"
        "  morvane-cli create app.ico photo.jpg --fit crop --transparent white --similarity 20\n"
        "  morvane-cli create app.ico big.png small-16.bmp small-32.bmp\n"
        "  morvane-cli create app.ico logo.png --depth 32,8 --png-from none\n"
        "  morvane-cli create app.ico drawing.wmf\n"
        "  morvane-cli create pointer.cur arrow.png --sizes 32,48 --hotspot 3,2\n"
        "  morvane-cli create app.ico logo.svg --fit pad\n"
        "  morvane-cli create -o icons/ *.png\n"
        "  morvane-cli create -o icons/ --jobs 4 photos/*.jpg\n"
        "  morvane-cli create - logo.png > app.ico",
        {OptionSpec{"sizes", 's', true, "LIST", "sizes in pixels, e.g. 16,32,48 (1 to 256)"},
         OptionSpec{"depth", 'd', true, "BITS",
                    "bits per pixel: 1, 4, 8, 16, 24 or 32 (default), or a list such as 32,8"},
         OptionSpec{"transparent", 't', true, "COLOUR",
                    "make this colour of a picture transparent (#RRGGBB or a name)"},
         OptionSpec{"similarity", '\0', true, "N",
                    "how near a colour must be to --transparent, 1 (exact) to 255"},
         OptionSpec{"no-smooth", '\0', false, "", "resample without smoothing"},
         OptionSpec{"fit", '\0', true, "HOW",
                    "stretch (default), pad (keep the aspect on a transparent square) or crop "
                    "(the centre square)"},
         OptionSpec{"frame", '\0', true, "N", "the GIF frame to take, from 0"},
         OptionSpec{"png-from", '\0', true, "SIZE",
                    "store images of at least SIZE pixels PNG-form (default: 256; none for "
                    "BMP-form only)"},
         OptionSpec{"hotspot", '\0', true, "X,Y",
                    "a cursor's hot spot in the picture's own pixels (OUTPUT.cur)"},
         OptionSpec{"output", 'o', true, "DIR",
                    "one icon per picture, DIR/NAME.ico (made if missing)"},
         jobsOption(),
         forceOption()},
        1,
        kAnyNumber,
        runCreate};
    return command;
}

} // namespace cli
