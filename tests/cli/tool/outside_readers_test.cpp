// Every writer's icons as the readers other programs use show them: Pillow,
// GdkPixbuf (what GTK programs use), Qt's ICO plug-in, ImageMagick, icotool
// and Windows' own icon functions (under wine), each image over black and
// over white against the look the program's own drawing gives it. A
// reader's known fault is a row that expects that fault, with the reason.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"
#include "tests/cli/tool/windows_reader.h"

#include "editor/core/icon_pipeline.h"
#include "iconfile/icon_loading.h"
#include "iconfile/icon_writer.h"
#include "iconfile/ico_reader.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/imaging/icon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using iconfile::IcoImageInfo;

// Crosses a list of icon writers with six outside readers and runs one parameterised test for each
// pair. A writer function makes its files from a drawn test picture, and each file is then loaded
// twice: by the program's own loader, image by image, and by the outside reader, whose pictures
// come back keyed by directory index. Each pair is laid over black and over white and judged same,
// differs or unread. A row with a known fault expects its stated outcome for the images the fault
// applies to, and sameness for the rest. The test picture has to be on disk before a writer
// function runs, since they all start from it.
enum class Reader { pillow, gdkpixbuf, qt, magick, icotool, windows };

// The name serves twice outside messages: readWith passes it to the python script as the reader to
// use, and the suite builds test names from it. Changing one here changes what the script is asked
// for.
const char* nameOf(Reader reader) {
    switch (reader) {
    case Reader::pillow: return "pillow";
    case Reader::gdkpixbuf: return "gdkpixbuf";
    case Reader::qt: return "qt";
    case Reader::magick: return "magick";
    case Reader::icotool: return "icotool";
    case Reader::windows: return "windows";
    }
    return "";
}

bool readerPresent(Reader reader) {
    switch (reader) {
    case Reader::pillow: return hasPillow();
    case Reader::gdkpixbuf:
        // gi needs require_version before the import from gi.repository, otherwise it chooses a
        // version itself. Trying the import in a separate python process tests the binding and the
        // library together.
        return test_support::run(std::string(test_support::kPython) +
                                 " -c \"import gi; gi.require_version('GdkPixbuf', '2.0'); "
                                 "from gi.repository import GdkPixbuf\" 2>/dev/null");
    // The Qt reader is a helper program at a path fixed by a macro, so its presence on disk is
    // what is tested.
    case Reader::qt: return fs::exists(MORVANE_QT_ICO_READER);
    // Pillow is needed beside the converter because readWith loads the resulting PNG files through
    // it.
    case Reader::magick: return hasPillow() && hasProgram("convert");
    case Reader::icotool: return hasPillow() && hasProgram("icotool");
    case Reader::windows: return hasWindowsReader();
    }
    return false;
}

// A picture a reader gives as it shows over black and over white.
std::optional<Drawings> drawnOver(const std::optional<Pixels>& picture) {
    // An unread picture stays nullopt instead of becoming an empty set of drawings; compare gives
    // the two different outcomes.
    if (!picture)
        return std::nullopt;
    // These two keys must be the ones compare looks up, because it uses at(), which throws on a
    // missing background.
    return Drawings{{0x000000u, overBackground(*picture, 0x000000u)},
                    {0xFFFFFFu, overBackground(*picture, 0xFFFFFFu)}};
}

// What a reader shows of a file: each image it read by directory index
// (GdkPixbuf gives one picked image, under index -1); nothing for one it
// could not read.
std::map<int, std::optional<Drawings>> readWith(Reader reader, const fs::path& file,
                                                const fs::path& folder) {
    if (reader == Reader::windows)
        return readWithWindows(file, folder);
    fs::create_directories(folder);
    // Both commands take the file and then the folder, and must answer alike: a line "INDEX WIDTH
    // HEIGHT" with a matching INDEX.png in the folder, or "INDEX failed". The parser below handles
    // them without knowing which one ran.
    const std::string command =
        reader == Reader::qt
            ? shellQuoted(MORVANE_QT_ICO_READER) + " " + shellQuoted(file) + " " + shellQuoted(folder)
            : std::string(test_support::kPython) + " " +
                  shellQuoted(std::string(MORVANE_CLI_TEST_DIR) + "/ico_readers.py") + " " +
                  nameOf(reader) + " " + shellQuoted(file) + " " + shellQuoted(folder);
    std::map<int, std::optional<Drawings>> seen;
    const auto output = shellOutput(command + " 2>/dev/null");
    // An empty map does not pass for success: the test turns each missing index into unread, and
    // for GdkPixbuf it asserts that index -1 is there.
    if (!output)
        return seen;
    std::istringstream lines(*output);
    std::string index, width;
    while (lines >> index >> width) {
        std::string height;
        // A failed line has two words and a good one three. After "2 failed" a third read would
        // swallow the index of the next line and put all later images out of step.
        if (width != "failed")
            lines >> height;
        // A word other than "picked" must be a number, as std::stoi throws on anything else.
        const int key = index == "picked" ? -1 : std::stoi(index);
        if (width == "failed") {
            // The entry is made even though it holds nothing. For GdkPixbuf this separates "picked
            // failed", which compare reports as unread, from a run that printed nothing, which
            // stops the test.
            seen[key] = std::nullopt;
            continue;
        }
        // The printed width and height only mark the line as good. The size that compare checks
        // comes from the PNG itself.
        seen[key] = drawnOver(readWithPillow(folder / ((index == "picked" ? "picked" : index) + ".png")));
    }
    return seen;
}

// The program's own look of an image over a background.
Pixels lookOf(const iconfile::LoadedIcoImage& image, platform::ColorRef background) {
    platform::Bitmap target(image.info.width, image.info.height, platform::PixelFormat::pf24bit);
    // The background has to be there before the icon is drawn, because clear and half-clear pixels
    // let it show through.
    target.fill(background);
    platform::drawIconEx(target, 0, 0, image.icon);
    Pixels look;
    look.mode = "RGB";
    look.width = target.width();
    look.height = target.height();
    // Rows go from top to bottom and pixels from left to right, four bytes each, so that one
    // offset means the same pixel here and in the picture read from the PNG. Alpha is a fixed 255,
    // as the drawing is already opaque.
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const platform::Rgba p = target.pixel(x, y);
            look.rgba.insert(look.rgba.end(), {p.red, p.green, p.blue, 255});
        }
    return look;
}

enum class Outcome { same, differs, unread };

// GoogleTest prints values through this operator, so a failed EXPECT_EQ shows the words and not
// raw bytes.
std::ostream& operator<<(std::ostream& os, Outcome outcome) {
    return os << (outcome == Outcome::same ? "same" : outcome == Outcome::differs ? "differs" : "unread");
}

// Over black and over white: the mean difference per channel at most 1 and
// no channel more than 8 away.
Outcome compare(const std::optional<Drawings>& seen, const iconfile::LoadedIcoImage& image,
                std::string& detail) {
    if (!seen)
        return Outcome::unread;
    // drawnOver fills in both backgrounds, so an empty set can come only from readWithWindows. It
    // is caught here because at() below would throw on it.
    if (seen->empty()) {
        detail = "drawn otherwise from the file than from the image's own bytes";
        return Outcome::differs;
    }
    for (const std::uint32_t rgb : {0x000000u, 0xFFFFFFu}) {
        const Pixels& drawn = seen->at(rgb);
        // The size is compared before any pixel: the loop below uses offsets from the wanted
        // picture on the drawn one, and a smaller drawn picture would be read past its end.
        if (drawn.width != image.info.width || drawn.height != image.info.height) {
            detail = "size " + std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
            return Outcome::differs;
        }
        const Pixels want = lookOf(image, platform::rgb(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF));
        // Each channel has its own sum so that an error in one is not diluted by the others. In a
        // 32 x 32 image with red off by 2 everywhere, red sums to 2048 over 1024 pixels, a mean of
        // 2.0, which fails; averaged over three channels it would be about 0.67 and pass.
        double sum[3] = {0, 0, 0};
        int worst = 0;
        for (std::size_t p = 0; p + 3 < want.rgba.size(); p += 4)
            for (std::size_t c = 0; c < 3; ++c) {
                const int d = std::abs(int{drawn.rgba[p + c]} - int{want.rgba[p + c]});
                sum[c] += d;
                worst = std::max(worst, d);
            }
        const double pixels = static_cast<double>(want.rgba.size() / 4);
        const double mean = std::max({sum[0], sum[1], sum[2]}) / pixels;
        // The two limits catch different errors. One pixel off by 9 in a 16 x 16 image has a mean
        // of only 9 / 256, about 0.04, but fails on the maximum. Every pixel off by exactly 1
        // passes, since the mean must exceed 1.0.
        if (mean > 1.0 || worst > 8) {
            std::ostringstream why;
            why << "over #" << std::hex << rgb << std::dec << ": mean " << mean << ", max " << worst;
            detail = why.str();
            return Outcome::differs;
        }
    }
    // Reached only when both backgrounds agree. Both are needed: a clear pixel wrongly drawn as
    // black looks right over black and shows up only over white.
    return Outcome::same;
}

// A soft-edged disc of many colours on a clear ground, with an opaque
// black stroke and a white spot, as a PNG with alpha.
platform::Bitmap softDisc(int side) {
    platform::Bitmap p(side, side, platform::PixelFormat::pf32bit);
    // Pixel centres lie on whole numbers, so the middle of 64 pixels is 31.5, between columns 31
    // and 32.
    const double centre = (side - 1) / 2.0;
    const double radius = side * 0.42;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double d = std::hypot(x - centre, y - centre);
            // The edge fades over one pixel around the radius. At side 64 the radius is 26.88: a
            // distance up to 26.38 gives 255, one from 27.38 gives 0, and 26.88 itself gives
            // 127.5, rounded to 128.
            const double edge = std::clamp(radius - d + 0.5, 0.0, 1.0) * 255.0;
            const auto alpha = static_cast<std::uint8_t>(std::lround(edge));
            // Dividing by side keeps the ramp within a byte: at side 64 the last column gives 63 *
            // 255 / 64 = 251.
            platform::Rgba c{static_cast<std::uint8_t>(x * 255 / side),
                             static_cast<std::uint8_t>(y * 255 / side), 160, alpha};
            if (x == side / 2)
                c = platform::Rgba{0, 0, 0, alpha};
            // At side 64 the spot covers columns and rows 20 to 22, well inside the disc and clear
            // of the stroke at column 32. Stroke and spot both keep the computed alpha, so neither
            // shows outside the disc.
            if (std::abs(x - side / 3) < 2 && std::abs(y - side / 3) < 2)
                c = platform::Rgba{255, 255, 255, alpha};
            p.setPixel(x, y, c);
        }
    return p;
}

// An image of a file to which a reader's known fault applies.
using Applies = std::function<bool(const IcoImageInfo&)>;

// The fault is an expectation, not an excuse: an image it applies to must give exactly the outcome
// in shows, so a reader that starts to behave correctly fails the row until the row is changed.
struct KnownFault {
    Applies applies;
    Outcome shows = Outcome::differs;
    const char* reason = "";
};

// One row of the suite, a writer paired with a reader. Without a fault, every compared image must
// look the same.
struct ReaderCase {
    const char* name;
    // Makes the files to read in the test's folder, with the tool.
    std::function<std::vector<fs::path>(CliTest&, const std::function<fs::path(const std::string&)>&)> make;
    Reader reader;
    std::optional<KnownFault> fault;
};
// GoogleTest finds this by argument type and would otherwise print the bytes of the struct.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

class OutsideReaders : public CliTest, public testing::WithParamInterface<ReaderCase> {
public:
    // Gives the free functions that make files a public member to call. They receive a CliTest and
    // cast it down, which holds because the one test calling them is of this class.
    CliRun tool(const std::vector<std::string>& arguments) { return run(arguments); }
};

// The picked image GdkPixbuf is meant to show: the largest, then the
// deepest.
std::size_t gdkPick(const std::vector<iconfile::LoadedIcoImage>& images) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < images.size(); ++k) {
        const auto& a = images[k].info;
        const auto& b = images[best].info;
        // Area decides first, so 48 x 48 (2304) beats 32 x 32 (1024) at any depth; bit count only
        // breaks ties. Both comparisons are strict, so among full equals the earliest image stays
        // picked.
        if (a.width * a.height > b.width * b.height ||
            (a.width * a.height == b.width * b.height && a.bitCount > b.bitCount))
            best = k;
    }
    return best;
}

TEST_P(OutsideReaders, ShowEveryImageAsTheProgramDrawsIt) {
    const ReaderCase& c = GetParam();
    if (!readerPresent(c.reader))
        GTEST_SKIP() << nameOf(c.reader) << " is not installed";
    // Written before make is called, because the writer functions read disc.png from this folder.
    writeFile(path("disc.png"), *platform::encodePng(softDisc(64)));
    const auto files = c.make(*this, [this](const std::string& name) { return path(name); });
    ASSERT_FALSE(files.empty());
    int faultsSeen = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const Bytes bytes = readFile(file);
        auto directory = iconfile::readIcoDirectory(bytes);
        ASSERT_TRUE(directory);
        std::vector<iconfile::LoadedIcoImage> images;
        for (std::size_t k = 0; k < directory->entries.size(); ++k) {
            auto image = iconfile::loadIcoImage(bytes, *directory, k);
            ASSERT_TRUE(image) << image.error().message;
            images.push_back(std::move(*image));
        }
        // Each file gets its own folder for pictures, so a 0.png left by one extracted part cannot
        // be taken for that of the next.
        const auto seen = readWith(c.reader, file, path("seen-" + file.stem().string()));
        std::vector<std::pair<std::size_t, std::optional<Drawings>>> shown;
        if (c.reader == Reader::gdkpixbuf) {
            // Asserted, not expected, since at(-1) on the next line would throw without the entry.
            ASSERT_EQ(seen.count(-1), 1u);
            shown.emplace_back(gdkPick(images), seen.at(-1));
        } else {
            // The list is built from the images in the file, not from what the reader reported, so
            // an image the reader leaves out is compared as unread and not passed over.
            for (std::size_t k = 0; k < images.size(); ++k)
                shown.emplace_back(k, seen.count(int(k)) ? seen.at(int(k)) : std::nullopt);
        }
        for (const auto& [k, picture] : shown) {
            const IcoImageInfo& info = images[k].info;
            SCOPED_TRACE("image " + std::to_string(k) + ": " + std::to_string(info.width) + "x" +
                         std::to_string(info.height) + "x" + std::to_string(info.bitCount) +
                         (info.pngForm ? " PNG-form" : ""));
            std::string detail;
            const Outcome outcome = compare(picture, images[k], detail);
            if (c.fault && c.fault->applies(info)) {
                ++faultsSeen;
                EXPECT_EQ(outcome, c.fault->shows) << c.fault->reason << " " << detail;
                continue;
            }
            EXPECT_EQ(outcome, Outcome::same) << detail;
        }
    }
    // The count runs over all files of the row. A fault that matches no image would otherwise go
    // unnoticed, for instance after a writer stopped making that kind of image.
    if (c.fault) {
        EXPECT_GT(faultsSeen, 0) << "no image the known fault applies to";
    }
}

// The files each writer makes.
using Path = std::function<fs::path(const std::string&)>;

std::function<std::vector<fs::path>(CliTest&, const Path&)> created(std::vector<std::string> options) {
    // The options are captured by value because the function is kept in the table of cases and
    // runs long after created has returned.
    return [options](CliTest& test, const Path& path) {
        std::vector<std::string> arguments{"create", path("out.ico").string(), path("disc.png").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const CliRun result = static_cast<OutsideReaders&>(test).tool(arguments);
        // An EXPECT and not an ASSERT, as the latter returns without a value and cannot be used in
        // a function that gives one back.
        EXPECT_EQ(result.status, 0) << result.err;
        return std::vector<fs::path>{path("out.ico")};
    };
}

// The result mixes depths in one directory: 32 and 48 pixel images at the default depth with an
// 8-bit one of 16.
std::vector<fs::path> packed(CliTest& test, const Path& path) {
    auto& t = static_cast<OutsideReaders&>(test);
    EXPECT_EQ(t.tool({"create", path("a.ico").string(), path("disc.png").string(), "--sizes", "32,48"}).status, 0);
    EXPECT_EQ(t.tool({"create", path("b.ico").string(), path("disc.png").string(), "--sizes", "16",
                      "--depth", "8"}).status, 0);
    EXPECT_EQ(t.tool({"pack", path("out.ico").string(), path("a.ico").string(), path("b.ico").string()}).status, 0);
    return {path("out.ico")};
}

// Starts from a 4-bit file and adds a 48 pixel image at the default depth, so old and new entries
// of different depths stand side by side.
std::vector<fs::path> inserted(CliTest& test, const Path& path) {
    auto& t = static_cast<OutsideReaders&>(test);
    EXPECT_EQ(t.tool({"create", path("out.ico").string(), path("disc.png").string(), "--sizes", "16,32",
                      "--depth", "4"}).status, 0);
    EXPECT_EQ(t.tool({"create", path("new.ico").string(), path("disc.png").string(), "--sizes", "48"}).status, 0);
    EXPECT_EQ(t.tool({"insert", path("out.ico").string(), path("new.ico").string()}).status, 0);
    return {path("out.ico")};
}

// The 48 pixel image is in PNG form and ends up apart from the others. GdkPixbuf then has no other
// image to show in its place, which is why its fault here is unread, where CreatePngForm expects
// differs.
std::vector<fs::path> extracted(CliTest& test, const Path& path) {
    auto& t = static_cast<OutsideReaders&>(test);
    EXPECT_EQ(t.tool({"create", path("all.ico").string(), path("disc.png").string(), "--sizes", "16,32,48",
                      "--png-from", "48"}).status, 0);
    EXPECT_EQ(t.tool({"extract", path("all.ico").string(), "-o", path("parts").string()}).status, 0);
    std::vector<fs::path> parts;
    for (const auto& entry : fs::directory_iterator(path("parts")))
        parts.push_back(entry.path());
    // A directory iterator gives entries in no set order; sorting makes the files come up alike in
    // each run.
    std::sort(parts.begin(), parts.end());
    return parts;
}

std::vector<fs::path> cursor(CliTest& test, const Path& path) {
    auto& t = static_cast<OutsideReaders&>(test);
    // The hotspot 8,8 lies inside even the smallest image, 16 x 16.
    EXPECT_EQ(t.tool({"create", path("out.cur").string(), path("disc.png").string(), "--sizes", "16,32,48",
                      "--hotspot", "8,8"}).status, 0);
    return {path("out.cur")};
}

// The current icon as the editor finishes it at a depth and the main
// window writes it (SaveBitmapsAsIcon), here without the window: the
// editor's core on the picture at 32 x 32.
std::function<std::vector<fs::path>(CliTest&, const Path&)> editorAt(int bits) {
    // The tool is not run here, so the test argument goes unused; only the picture on disk and the
    // output path are needed.
    return [bits](CliTest&, const Path& path) {
        auto picture = platform::decodePng(readFile(path("disc.png")));
        EXPECT_TRUE(picture);
        editor::core::IconSettings settings;
        settings.size = editor::core::SizeChoice{32, 32, true, true, 0, 0};
        settings.depth.item = editor::core::depthItemForBits(bits);
        const auto made = editor::core::makeIconImage(*picture, settings);
        EXPECT_TRUE(made);
        // Colour and mask go in as two separate bitmaps, so this path also tests that the saved
        // mask still fits the colours.
        EXPECT_TRUE(iconfile::SaveBitmapsAsIcon(made->image.colour(), made->image.mask(),
                                                path("mvtemp.ico").string()));
        return std::vector<fs::path>{path("mvtemp.ico")};
    };
}

bool sixteenBits(const IcoImageInfo& info) { return info.bitCount == 16; }
bool pngForm(const IcoImageInfo& info) { return info.pngForm; }

// Expects unread, so a reader that gave a wrong picture instead of none would fail the row.
// Designated initialisers have to follow the order of the members in KnownFault.
const KnownFault kNoSixteenBits{.applies = sixteenBits, .shows = Outcome::unread,
                                .reason = "it reads no image with 5-6-5 bit fields"};
// The tool warns of this when it writes such an image.
const KnownFault kSixteenBitsUnmasked{
    .applies = sixteenBits, .shows = Outcome::differs,
    .reason = "Windows draws an image with 5-6-5 bit fields without its mask, and so does wine: "
              "its clear pixels show black over white"};

std::vector<ReaderCase> readerCases() {
    struct Writer {
        const char* name;
        std::function<std::vector<fs::path>(CliTest&, const Path&)> make;
    };
    // The names are also the keys of the fault table below and the start of the test names, so
    // they must be unique and made of letters and digits. A renamed writer needs its fault entries
    // renamed too, or they are no longer found.
    const std::vector<Writer> writers = {
        {"Editor1Bit", editorAt(1)},
        {"Editor4Bits", editorAt(4)},
        {"Editor8Bits", editorAt(8)},
        {"Editor16Bits", editorAt(16)},
        {"Editor24Bits", editorAt(24)},
        {"Editor32Bits", editorAt(32)},
        {"Create1Bit", created({"--sizes", "16,32,48", "--depth", "1"})},
        {"Create4Bits", created({"--sizes", "16,32,48", "--depth", "4"})},
        {"Create8Bits", created({"--sizes", "16,32,48", "--depth", "8"})},
        {"Create16Bits", created({"--sizes", "16,32,48", "--depth", "16"})},
        {"Create24Bits", created({"--sizes", "16,32,48", "--depth", "24"})},
        {"Create32Bits", created({"--sizes", "16,32,48", "--depth", "32"})},
        {"Create32BitsNotSmooth", created({"--sizes", "16,32,48", "--no-smooth"})},
        {"CreatePngForm", created({"--sizes", "16,32,48", "--png-from", "32"})},
        {"Pack", packed},
        {"Insert", inserted},
        {"Extract", extracted},
        {"Cursor", cursor},
    };
    // Known faults of the readers, by writer and reader.
    const std::map<std::pair<std::string, Reader>, KnownFault> faults = {
        {{"Editor16Bits", Reader::magick}, kNoSixteenBits},
        {{"Editor16Bits", Reader::icotool}, kNoSixteenBits},
        {{"Editor16Bits", Reader::qt}, kNoSixteenBits},
        {{"Editor16Bits", Reader::gdkpixbuf}, kNoSixteenBits},
        {{"Editor16Bits", Reader::windows}, kSixteenBitsUnmasked},
        {{"Editor24Bits", Reader::qt},
         KnownFault{.applies = [](const IcoImageInfo& i) { return i.bitCount == 24; },
                    .shows = Outcome::differs,
                    .reason = "Qt's ICO plug-in drops the mask of a 24-bit image"}},
        {{"Create16Bits", Reader::magick}, kNoSixteenBits},
        {{"Create16Bits", Reader::icotool}, kNoSixteenBits},
        {{"Create16Bits", Reader::qt}, kNoSixteenBits},
        {{"Create16Bits", Reader::gdkpixbuf}, kNoSixteenBits},
        {{"Create16Bits", Reader::windows}, kSixteenBitsUnmasked},
        {{"Create24Bits", Reader::qt},
         KnownFault{.applies = [](const IcoImageInfo& i) { return i.bitCount == 24; },
                    .shows = Outcome::differs,
                    .reason = "Qt's ICO plug-in drops the mask of a 24-bit image"}},
        {{"CreatePngForm", Reader::gdkpixbuf},
         KnownFault{.applies = pngForm, .shows = Outcome::differs,
                    .reason = "GdkPixbuf's ICO loader reads no PNG-form image; it shows another "
                              "image of the file in its place"}},
        {{"Cursor", Reader::pillow},
         KnownFault{.applies = [](const IcoImageInfo&) { return true; }, .shows = Outcome::unread,
                    .reason = "Pillow's cursor reader gives one image, without its mask or alpha, "
                              "and no image by its place in the file"}},
        {{"Extract", Reader::gdkpixbuf},
         KnownFault{.applies = pngForm, .shows = Outcome::unread,
                    .reason = "GdkPixbuf's ICO loader reads no PNG-form image"}},
    };
    std::vector<ReaderCase> cases;
    for (const Writer& writer : writers)
        for (const Reader reader :
             {Reader::pillow, Reader::gdkpixbuf, Reader::qt, Reader::magick, Reader::icotool,
              Reader::windows}) {
            // A pair not in the table gets no fault and so expects sameness throughout. With 18
            // writers and 6 readers this makes 108 cases.
            const auto fault = faults.find({writer.name, reader});
            cases.push_back(ReaderCase{.name = writer.name,
                                       .make = writer.make,
                                       .reader = reader,
                                       .fault = fault == faults.end()
                                                    ? std::nullopt
                                                    : std::optional<KnownFault>(fault->second)});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Writers, OutsideReaders, testing::ValuesIn(readerCases()),
                         [](const testing::TestParamInfo<ReaderCase>& info) {
                             // Joins writer and reader, as in "Create16BitsByQt". GoogleTest needs
                             // each name in a suite to be unique, which the pair ensures. Taking
                             // the first letter relies on nameOf giving a non-empty name for every
                             // reader listed.
                             std::string reader = nameOf(info.param.reader);
                             reader[0] = static_cast<char>(std::toupper(reader[0]));
                             return std::string(info.param.name) + "By" + reader;
                         });

} // namespace
} // namespace clitest
