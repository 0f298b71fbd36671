// create: every size of the file read back by icotool and Pillow, and each
// image block the very bytes the editor's core gives for that picture and
// size.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"

#include "editor/core/icon_pipeline.h"
#include "editor/core/mask.h"
#include "iconfile/icon_png.h"
#include "iconfile/icon_writer.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/metafiles/metafile.h"
#include "platform/core/metafiles/metafile_records.h"
#include "platform/core/codecs/png/png_codec.h"
#include "tests/support/picture_writers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>

namespace clitest {
namespace {

namespace fs = std::filesystem;

// A picture with a soft-edged opaque disc on a clear ground, 300 x 200.
platform::Bitmap disc() {
    platform::Bitmap p(300, 200, platform::PixelFormat::pf32bit);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            // Squared distances from the centre (150, 100) avoid a square root. Alpha falls from
            // 255 at radius 80 to 0 at radius 90: at 85 pixels d is 7225, and (8100 - 7225) * 255
            // / 1700 gives 131. The corners are far outside, and later tests count on them being
            // clear and on the middle being opaque.
            const int d = (x - 150) * (x - 150) + (y - 100) * (y - 100);
            const std::uint8_t a = d < 80 * 80 ? 255 : d < 90 * 90 ? static_cast<std::uint8_t>(
                                                                        (90 * 90 - d) * 255 / (90 * 90 - 80 * 80))
                                                                  : 0;
            p.setPixel(x, y, platform::Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                            200, a});
        }
    return p;
}

// A 24-bit picture of one colour.
platform::Bitmap plain(int width, int height, platform::ColorRef colour) {
    platform::Bitmap picture(width, height, platform::PixelFormat::pf24bit);
    picture.fill(colour);
    return picture;
}

// The image blocks of an ICO file in directory order (create writes the
// largest first).
std::vector<Bytes> blocksInOrder(const Bytes& ico) {
    std::vector<Bytes> blocks;
    // Too short for the 6-byte file header, so there is no count to read.
    if (ico.size() < 6)
        return blocks;
    const std::size_t count = ico[4] | ico[5] << 8;
    // The bound also stops at the first entry that the end of the file cuts off, whatever count
    // the header gives.
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= ico.size(); ++i) {
        const std::uint8_t* e = &ico[6 + 16 * i];
        // The top byte is widened before the shift: as a plain int, a value of 0x80 or more
        // shifted by 24 would run into the sign bit.
        const std::size_t size = e[8] | e[9] << 8 | e[10] << 16 | static_cast<std::size_t>(e[11]) << 24;
        const std::size_t offset = e[12] | e[13] << 8 | e[14] << 16 | static_cast<std::size_t>(e[15]) << 24;
        // An entry whose block would run past the end is left out. The list can then be shorter
        // than the directory, which is why the tests assert its size before they compare blocks.
        if (offset + size <= ico.size())
            blocks.emplace_back(ico.begin() + static_cast<std::ptrdiff_t>(offset),
                                ico.begin() + static_cast<std::ptrdiff_t>(offset + size));
    }
    return blocks;
}

// The side of an image block: its PNG header's width or its bitmap header's.
int sideOf(const Bytes& block) {
    // A PNG has its width at byte 16, after the 8-byte signature and the length and type of the
    // first chunk, highest byte first. A bitmap header has it at byte 4, after its own size,
    // lowest byte first.
    const std::size_t at = platform::hasPngSignature(block) ? 16 : 4;
    // A block too short to hold its width counts as side 0 and so sorts before the real ones.
    if (block.size() < at + 4)
        return 0;
    return platform::hasPngSignature(block) ? block[at] << 24 | block[at + 1] << 16 | block[at + 2] << 8 | block[at + 3]
                                            : block[at] | block[at + 1] << 8 | block[at + 2] << 16 | block[at + 3] << 24;
}

// The image blocks of an ICO file, smallest first.
std::vector<Bytes> blocksOf(const Bytes& ico) {
    std::vector<Bytes> blocks = blocksInOrder(ico);
    // Blocks of the same side keep their order in the file, because the sort is stable.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Bytes& a, const Bytes& b) { return sideOf(a) < sideOf(b); });
    return blocks;
}

// The block the editor's core and the program's writer give, BMP-form or
// (pngForm) as the PNG of the 32-bit image.
Bytes editorBlock(const platform::Bitmap& picture, int side, int bits, bool smooth,
                  bool pngForm = false) {
    // The expected bytes come from the same steps for every test: settings for one square size and
    // depth, the core's image, an icon made of its colour and mask, then either form. Each step
    // that fails returns empty bytes, which equal no real block, so the comparing test fails.
    editor::core::IconSettings settings;
    settings.size = editor::core::SizeChoice{side, side, true, smooth, 0, 0};
    settings.depth.item = editor::core::depthItemForBits(bits);
    const auto made = editor::core::makeIconImage(picture, settings);
    if (!made)
        return {};
    const auto icon = platform::createIconIndirect(made->image.colour(), made->image.mask());
    if (pngForm) {
        // The PNG is always made from a 32-bit picture of the icon, whatever depth the settings
        // asked for.
        const auto rgba = iconfile::iconToRgba(icon, 32);
        if (!rgba)
            return {};
        auto png = platform::encodePng(*rgba);
        return png ? *png : Bytes{};
    }
    auto bytes = iconfile::singleImageIcoBytes(icon, iconfile::iconBitCountFor(made->image.colour().pixelFormat()));
    if (!bytes)
        return {};
    // An icon file with one image starts with a 6-byte header and one 16-byte entry. Dropping
    // these 22 bytes leaves the bare block, the same piece that blocksInOrder cuts from a larger
    // file.
    return Bytes(bytes->begin() + 22, bytes->end());
}

// One command line and what it must give. sizes has to be listed smallest first, since the test
// compares it by index with blocksOf and backwards with the file's order; the sizes in options may
// come in any order.
struct CreateCase {
    std::string name;
    std::vector<std::string> options;
    std::vector<int> sizes;
    int bits;
    bool smooth;
};
// GoogleTest calls this to show the parameter, which would otherwise be printed as raw bytes.
void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

class CreateTest : public CliTest, public testing::WithParamInterface<CreateCase> {};

// The blocks are first compared byte for byte with editorBlock, which needs no other program. Then
// icotool and Pillow read the file, as a check that does not rest on the project's own code.
TEST_P(CreateTest, EverySizeIsTheEditorsImage) {
    const CreateCase& c = GetParam();
    const platform::Bitmap picture = disc();
    writeFile(path("disc.bmp"), platform::encodeBmp(picture));
    std::vector<std::string> arguments{"create", path("out.ico").string(), path("disc.bmp").string()};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const CliRun result = run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    const Bytes ico = readFile(path("out.ico"));
    const auto blocks = blocksOf(ico);
    ASSERT_EQ(blocks.size(), c.sizes.size());
    // Largest first; 256 pixels PNG-form.
    const auto inOrder = blocksInOrder(ico);
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        // sizes runs the other way from the file: with 16, 32, 48 the first block must be 48 wide,
        // which is sizes[3 - 1 - 0].
        EXPECT_EQ(sideOf(inOrder[i]), c.sizes[c.sizes.size() - 1 - i]);
        EXPECT_EQ(blocks[i], editorBlock(picture, c.sizes[i], c.bits, c.smooth, c.sizes[i] == 256))
            << c.sizes[i];
    }

    // The skip stands after the byte comparisons, so these are made even where the tools are not
    // installed.
    if (!hasProgram("icotool") || !hasPillow())
        GTEST_SKIP() << "icotool or Pillow is not installed";
    if (c.bits == 16)
        return; // icotool (0.32) reads no images with bit fields
    const std::string listing = icotoolList(path("out.ico"));
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        const std::string side = std::to_string(c.sizes[i]);
        // The 256 image is listed with 32 bits at any depth, as its PNG is made from a 32-bit
        // picture.
        EXPECT_NE(listing.find("--width=" + side + " --height=" + side + " --bit-depth=" +
                               std::to_string(c.sizes[i] == 256 ? 32 : c.bits)),
                  std::string::npos)
            << listing;
    }
    if (c.bits == 24)
        return; // icotool misreads 24-bit rows that need padding
    // The largest size, the first image, as icotool extracts it: the
    // disc's middle is opaque and the corners clear.
    const auto png = icotoolExtract(path("out.ico"), 0, scratch());
    ASSERT_TRUE(png);
    const auto pixels = readWithPillow(*png);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, c.sizes.back());
    EXPECT_EQ(pixels->at(pixels->width / 2, pixels->height / 2).alpha, 255);
    EXPECT_EQ(pixels->at(0, 0).alpha, 0);
}

// The rows also go through the ways to write an option: long with a separate value, long with an
// equals sign, and short. "48,16,32" shows that the order asked for does not decide the order in
// the file. The names become part of the test names, so they must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Options, CreateTest,
    testing::Values(CreateCase{"EverySizeByDefault", {}, {16, 24, 32, 48, 64, 128, 256}, 32, true},
                    CreateCase{"ChosenSizesAt8Bits", {"--sizes", "48,16,32", "--depth", "8"}, {16, 32, 48}, 8, true},
                    CreateCase{"OneBitRough", {"--sizes=24", "-d", "1", "--no-smooth"}, {24}, 1, false},
                    CreateCase{"FourBits", {"-s", "32", "-d", "4"}, {32}, 4, true},
                    CreateCase{"SixteenBits", {"-s", "20", "-d", "16"}, {20}, 16, true}),
    [](const testing::TestParamInfo<CreateCase>& info) { return info.param.name; });

// Each image of an ICO file as Pillow reads it: its entry's size, the bit
// count of its block (the PNG's for a PNG-form one: 32 for 8-bit RGBA),
// whether the block is a PNG, and its pixels.
struct PillowImage {
    int side = 0;
    int bits = 0;
    bool pngForm = false;
    Pixels pixels;
};

// The script saves each frame as a PNG named after its width and prints one line per entry; the
// code after it reads both back. Two images of the same width would overwrite each other's PNG, so
// the icon must hold each side only once. The list follows Pillow's own order of the entries, so
// callers sort it by side before they index it.
std::vector<PillowImage> pillowImages(const fs::path& ico, const fs::path& folder) {
    fs::create_directories(folder);
    // For a PNG the script looks at bytes 24 and 25, the bit depth and colour type, where 8 and 6
    // mean 8-bit RGBA. Another kind of PNG is reported with 0 bits, which matches no expected
    // depth. For a bitmap, byte 14 of the header is the low byte of its bit count.
    const std::string script =
        "import sys\nfrom PIL import Image\n"
        "im = Image.open(sys.argv[1])\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "for i, e in enumerate(im.ico.entry):\n"
        "    block = data[e['offset']:]\n"
        "    png = block[:4] == b'\\x89PNG'\n"
        "    bits = 32 if png and block[24:26] == bytes([8, 6]) else 0 if png else block[14]\n"
        "    im.ico.frame(i).convert('RGBA').save(sys.argv[2] + '/pillow_%d.png' % e['width'])\n"
        "    print(e['width'], e['height'], bits, int(png))\n";
    const auto listing = shellOutput("/usr/bin/python3 -c " + shellQuoted(script) + " " +
                                     shellQuoted(ico.string()) + " " + shellQuoted(folder.string()));
    std::vector<PillowImage> images;
    if (!listing)
        return images;
    std::istringstream lines(*listing);
    int width = 0, height = 0, bits = 0, png = 0;
    while (lines >> width >> height >> bits >> png) {
        auto pixels = readWithPillow(folder / ("pillow_" + std::to_string(width) + ".png"));
        // One image that is not square or cannot be read discards the whole list, so the caller's
        // check of the count fails instead of a shorter list being compared.
        if (width != height || !pixels)
            return {};
        images.push_back(PillowImage{width, bits, png != 0, std::move(*pixels)});
    }
    return images;
}

// A made icon image as a reader shows it: clear where the mask is set,
// else the image's own alpha at 32 bits when the reader takes it, opaque
// otherwise.
Pixels readerView(const editor::core::FinishedIcon& made, bool ownAlpha) {
    Pixels view;
    view.width = made.image.colour().width();
    view.height = made.image.colour().height();
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x) {
            const platform::Rgba c = made.image.colour().pixel(x, y);
            // The mask wins over the image's own alpha: a pixel it marks is clear even if its
            // alpha is 255. Where it does not, an alpha of 96 stays 96 with ownAlpha and becomes
            // 255 without.
            const bool clear = made.image.mask().scanLine(y)[x] == editor::core::kTransparent;
            const std::uint8_t alpha = clear ? 0 : ownAlpha ? c.alpha : 255;
            // Pixels keeps red first, unlike the blue-first order in which Rgba is initialised, so
            // the channels are named one by one.
            view.rgba.insert(view.rgba.end(), {c.red, c.green, c.blue, alpha});
        }
    return view;
}

platform::Bitmap centreSquareOf(const platform::Bitmap& picture) {
    // A 300 x 200 picture gives side 200, left 50 and top 0. When the difference is odd, the
    // division rounds down and the extra pixel is lost on the right or at the bottom.
    const int side = std::min(picture.width(), picture.height());
    const int left = (picture.width() - side) / 2;
    const int top = (picture.height() - side) / 2;
    // The square keeps the picture's pixel format, so a picture with alpha still has it after the
    // cut.
    platform::Bitmap square(side, side, picture.pixelFormat());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            square.setPixel(x, y, picture.pixel(left + x, top + y));
    return square;
}

// The picture as create reads it for sizes up to largestSide: a JPEG at the
// reduced scale the import also reads it at.
std::optional<platform::Bitmap> decodedPicture(const fs::path& file, int largestSide) {
    const Bytes bytes = readFile(file);
    // The extension alone decides: .jpg goes to the JPEG decoder, everything else is read as PNG.
    // largestSide matters only for a JPEG.
    auto decoded = file.extension() == ".jpg"
                       ? platform::decodeJpegFor(bytes, largestSide, largestSide)
                       : platform::decodePng(bytes);
    if (!decoded)
        return std::nullopt;
    return std::move(*decoded);
}

// One picture, fit and depth. A row with pngFrom should have 32 bits, as those below do, because
// the expected image is made and viewed at the row's own depth even where the block is a PNG.
struct ReadBackCase {
    std::string name;
    fs::path picture;
    std::string fit;
    int bits;
    std::vector<int> sizes; // smallest first
    int pngFrom = 0;        // 0: every image BMP-form
};
void PrintTo(const ReadBackCase& c, std::ostream* os) { *os << c.name; }

class CreateReadBackTest : public CliTest, public testing::WithParamInterface<ReadBackCase> {};

// Every image as icotool and Pillow read it: its size, its depth, its form
// and its pixels, which are the editor's for the picture (for crop: for the
// picture's centre square); for pad the two readers agree and the bands
// beside the picture are clear.
TEST_P(CreateReadBackTest, IcotoolAndPillowReadEverySize) {
    const ReadBackCase& c = GetParam();
    if (!fs::exists(c.picture))
        GTEST_SKIP() << c.picture << " is missing (mate-backgrounds, debconf)";
    if (!hasProgram("icotool") || !hasPillow())
        GTEST_SKIP() << "icotool or Pillow is not installed";
    std::string sizeList;
    // Joins the sides with commas, for example "16,32,48,256".
    for (const int side : c.sizes)
        sizeList += (sizeList.empty() ? "" : ",") + std::to_string(side);
    std::vector<std::string> arguments{"create", path("out.ico").string(), c.picture.string(),
                                       "--sizes", sizeList, "--depth", std::to_string(c.bits),
                                       "--fit", c.fit};
    // The option is always given: without it create stores 256 as a PNG, and a row that expects
    // only BMP-form images would fail.
    arguments.insert(arguments.end(),
                     {"--png-from", c.pngFrom ? std::to_string(c.pngFrom) : std::string("none")});
    const CliRun result = run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;

    // The picture is decoded once for the largest size, and every smaller image is expected to
    // come from that same decoding. back() is the largest only because sizes is in rising order.
    const auto picture = decodedPicture(c.picture, c.sizes.back());
    ASSERT_TRUE(picture);
    // Stretching the centre square to a square is what crop must amount to, so the editor is given
    // the square and needs no crop setting of its own.
    const platform::Bitmap source = c.fit == "crop" ? centreSquareOf(*picture) : *picture;
    const std::string listing = icotoolList(path("out.ico"));
    std::vector<PillowImage> pillow = pillowImages(path("out.ico"), path("pillow"));
    // Every image at once: icotool 0.32's --index finds the wrong block
    // after a PNG-form one.
    fs::create_directory(path("icotool"));
    ASSERT_TRUE(test_support::run("icotool -x -o " + shellQuoted(path("icotool")) + " " +
                                  shellQuoted(path("out.ico"))));
    ASSERT_EQ(pillow.size(), c.sizes.size()) << listing;
    // Rising order, so that pillow[i] belongs to c.sizes[i].
    std::sort(pillow.begin(), pillow.end(), [](const auto& a, const auto& b) { return a.side < b.side; });
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        const int side = c.sizes[i];
        // The limit itself counts as PNG-form: with pngFrom 48, side 16 is a bitmap while 48 and
        // 256 are PNGs.
        const bool pngForm = c.pngFrom && side >= c.pngFrom;
        const int bits = pngForm ? 32 : c.bits;
        SCOPED_TRACE(side);
        // The file holds the largest first.
        const std::size_t number = c.sizes.size() - i;
        EXPECT_NE(listing.find("--index=" + std::to_string(number) + " --width=" + std::to_string(side) +
                               " --height=" + std::to_string(side) + " --bit-depth=" + std::to_string(bits)),
                  std::string::npos)
            << listing;
        EXPECT_EQ(pillow[i].side, side);
        EXPECT_EQ(pillow[i].bits, bits);
        EXPECT_EQ(pillow[i].pngForm, pngForm);
        // icotool builds the name from the icon's name, the number, the size and the depth, as in
        // out_4_16x16x32.png. An image with another depth than expected is therefore not found.
        const auto icotool = readWithPillow(path("icotool") / ("out_" + std::to_string(number) + "_" +
                                                               std::to_string(side) + "x" + std::to_string(side) +
                                                               "x" + std::to_string(bits) + ".png"));
        ASSERT_TRUE(icotool);
        // Both readers see what the entry and the block say: a 32-bit
        // image by its alpha, the others by the mask.
        EXPECT_TRUE(samePixels(pillow[i].pixels, *icotool));
        if (c.fit == "pad") {
            // A wide picture leaves its bands above and below, so the middle of the top row is
            // looked at; a tall one leaves them at the sides, so the middle of the left column is.
            // A square picture would have no bands to check.
            const bool wide = picture->width() > picture->height();
            EXPECT_EQ(icotool->at(0, 0).alpha, 0);
            EXPECT_EQ(icotool->at(wide ? side / 2 : 0, wide ? 0 : side / 2).alpha, 0);
            continue;
        }
        editor::core::IconSettings settings;
        settings.size = editor::core::SizeChoice{side, side, true, true, 0, 0};
        settings.depth.item = editor::core::depthItemForBits(c.bits);
        const auto made = editor::core::makeIconImage(source, settings);
        ASSERT_TRUE(made);
        // Below 32 bits the image has no alpha of its own, so the mask alone decides what is clear
        // and everything else is expected opaque.
        EXPECT_TRUE(samePixels(*icotool, readerView(*made, c.bits == 32)));
        EXPECT_TRUE(samePixels(pillow[i].pixels, readerView(*made, c.bits == 32)));
    }
}

const fs::path kLadyBird = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
const fs::path kArc = "/usr/share/backgrounds/mate/abstract/Arc-Colors-Transparent-Wallpaper.png";
const fs::path kDebianLogo = "/usr/share/pixmaps/debian-logo.png";

// Each picture with each fit, the depths spread over them.
INSTANTIATE_TEST_SUITE_P(
    RealPictures, CreateReadBackTest,
    testing::Values(ReadBackCase{"PhotoStretch32PngFrom256", kLadyBird, "stretch", 32, {16, 32, 48, 256}, 256},
                    ReadBackCase{"PhotoCrop8", kLadyBird, "crop", 8, {16, 48}},
                    ReadBackCase{"PhotoPad24", kLadyBird, "pad", 24, {32, 256}},
                    ReadBackCase{"ClearWideStretch4", kArc, "stretch", 4, {16, 32}},
                    ReadBackCase{"ClearWidePad32PngFrom48", kArc, "pad", 32, {16, 48, 256}, 48},
                    ReadBackCase{"ClearWideCrop1", kArc, "crop", 1, {32}},
                    ReadBackCase{"SmallLogoStretch24", kDebianLogo, "stretch", 24, {16, 256}},
                    ReadBackCase{"SmallLogoCrop32PngFrom24", kDebianLogo, "crop", 32, {16, 24, 64}, 24},
                    ReadBackCase{"SmallLogoPad8", kDebianLogo, "pad", 8, {32}}),
    [](const testing::TestParamInfo<ReadBackCase>& info) { return info.param.name; });

class CreateFromFilesTest : public CliTest {};

// Shows which decoding of the JPEG each kind of reduction starts from: the reduced one when
// smooth, the full one with --no-smooth. The blocks are compared byte for byte, so the wrong
// decoding shows even if the icons look alike.
TEST_F(CreateFromFilesTest, RealPhotographGivesTheEditorsBytes) {
    const fs::path photo = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
    if (!fs::exists(photo))
        GTEST_SKIP() << photo << " is missing (mate-backgrounds)";
    const CliRun result = run({"create", path("lady.ico").string(), photo.string(), "--sizes", "32,256"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Read at the scale the import reads it at for the editor's 256 x 256.
    const Bytes bytes = readFile(photo);
    const auto decoded = platform::decodeJpegFor(bytes, 256, 256);
    const auto full = platform::decodeJpeg(bytes);
    ASSERT_TRUE(decoded.ok() && full.ok());
    // The photograph must really be read at a reduced scale, or the two decodings would be the
    // same and the comparisons below could not tell them apart. The reduced one still has at least
    // twice the 256 pixels asked for, each way.
    EXPECT_LT(decoded->width(), full->width());
    EXPECT_GE(decoded->width(), 512);
    EXPECT_GE(decoded->height(), 512);
    const auto blocks = blocksOf(readFile(path("lady.ico")));
    ASSERT_EQ(blocks.size(), 2u);
    // The 32 image comes from the decoding made for 256 as well, not from a smaller one of its
    // own.
    EXPECT_EQ(blocks[0], editorBlock(*decoded, 32, 32, true));
    EXPECT_EQ(blocks[1], editorBlock(*decoded, 256, 32, true, true));
    // The rough reduction takes every pixel of the picture.
    ASSERT_EQ(run({"create", path("rough.ico").string(), photo.string(), "--sizes", "32",
                   "--no-smooth"})
                  .status,
              0);
    const auto rough = blocksOf(readFile(path("rough.ico")));
    ASSERT_EQ(rough.size(), 1u);
    EXPECT_EQ(rough[0], editorBlock(*full, 32, 32, false));
}

// One colour per picture makes the choice visible. Red fits 16 exactly; 32 is more than its 16
// pixels, so blue is taken. Blue is named first on the command line, so simply taking the first
// picture would fail at 16.
TEST_F(CreateFromFilesTest, EachSizeFromTheSmallestPictureLargeEnough) {
    const platform::Bitmap red = plain(16, 16, platform::rgb(255, 0, 0));
    const platform::Bitmap blue = plain(64, 64, platform::rgb(0, 0, 255));
    writeFile(path("red.bmp"), platform::encodeBmp(red));
    writeFile(path("blue.bmp"), platform::encodeBmp(blue));
    const CliRun result = run({"create", path("two.ico").string(), path("blue.bmp").string(),
                               path("red.bmp").string(), "--sizes", "16,32,128", "-d", "24"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto blocks = blocksOf(readFile(path("two.ico")));
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0], editorBlock(red, 16, 24, true));
    EXPECT_EQ(blocks[1], editorBlock(blue, 32, 24, true));
    EXPECT_EQ(blocks[2], editorBlock(blue, 128, 24, true)); // none is that large: the largest
}

TEST_F(CreateFromFilesTest, PadKeepsTheAspectOnAClearSquareAndCropTakesTheMiddle) {
    if (!hasProgram("icotool") || !hasPillow())
        GTEST_SKIP() << "icotool or Pillow is not installed";
    platform::Bitmap wide(200, 100, platform::PixelFormat::pf24bit);
    wide.fill(platform::rgb(0, 128, 0));
    // A 24-bit picture has no alpha channel, so the alpha 0 given here does not make the quarter
    // clear; it is expected opaque below.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
            wide.setPixel(x, y, platform::Rgba{0, 0, 255, 0}); // a red left quarter
    writeFile(path("wide.bmp"), platform::encodeBmp(wide));
    // At side 32 the 200 x 100 picture becomes 32 x 16 and fills rows 8 to 23 of the padded icon,
    // with red in columns 0 to 7. The crop keeps columns 50 to 149 of the picture, and the red
    // ends at column 49.
    ASSERT_EQ(run({"create", path("pad.ico").string(), path("wide.bmp").string(), "-s", "32", "--fit", "pad"}).status, 0);
    ASSERT_EQ(run({"create", path("crop.ico").string(), path("wide.bmp").string(), "-s", "32", "--fit", "crop"}).status, 0);
    const auto pad = readWithPillow(*icotoolExtract(path("pad.ico"), 0, scratch()));
    ASSERT_TRUE(pad);
    EXPECT_EQ(pad->at(16, 2).alpha, 0);   // above the 32 x 16 picture
    EXPECT_EQ(pad->at(16, 29).alpha, 0);  // below it
    EXPECT_EQ(pad->at(16, 16), (platform::Rgba{0, 128, 0, 255}));
    EXPECT_EQ(pad->at(2, 16), (platform::Rgba{0, 0, 255, 255}));
    fs::create_directory(path("c"));
    const auto crop = readWithPillow(*icotoolExtract(path("crop.ico"), 0, path("c")));
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->at(16, 2), (platform::Rgba{0, 128, 0, 255}));
    EXPECT_EQ(crop->at(0, 31), (platform::Rgba{0, 128, 0, 255})); // the red quarter is cut off
}

TEST_F(CreateFromFilesTest, OutputFolderMakesOneIconPerPictureInOrder) {
    const platform::Bitmap red = plain(20, 20, platform::rgb(255, 0, 0));
    const platform::Bitmap blue = plain(40, 30, platform::rgb(0, 0, 255));
    writeFile(path("red.bmp"), platform::encodeBmp(red));
    fs::create_directory(path("more"));
    writeFile(path("more/blue.bmp"), platform::encodeBmp(blue));
    writeFile(path("junk.png"), Bytes{1, 2, 3});

    const CliRun made = run({"create", "-o", path("icons").string(), path("red.bmp").string(),
                             path("more/blue.bmp").string(), "-s", "16,32", "-d", "24"});
    ASSERT_EQ(made.status, 0) << made.err;
    // The icons take only the picture's own name: blue.bmp comes from the folder more, yet its
    // icon lies beside red.ico.
    EXPECT_EQ(listTree(path("icons")), (std::set<std::string>{"blue.ico", "red.ico"}));
    const auto redBlocks = blocksOf(readFile(path("icons/red.ico")));
    const auto blueBlocks = blocksOf(readFile(path("icons/blue.ico")));
    ASSERT_EQ(redBlocks.size(), 2u);
    ASSERT_EQ(blueBlocks.size(), 2u);
    EXPECT_EQ(redBlocks[1], editorBlock(red, 32, 24, true));
    EXPECT_EQ(blueBlocks[0], editorBlock(blue, 16, 24, true));

    // A picture that fails is reported where it stands; the others are made.
    const CliRun mixed = run({"create", "-o", path("mixed").string(), path("missing.bmp").string(),
                              path("red.bmp").string(), path("junk.png").string(), "-s", "16"});
    // One failed picture is enough for status 1, even though the icon between the two failures was
    // written.
    EXPECT_EQ(mixed.status, 1);
    const std::size_t missing = mixed.err.find("missing.bmp");
    const std::size_t junk = mixed.err.find("junk.png: not a picture");
    EXPECT_NE(missing, std::string::npos) << mixed.err;
    EXPECT_NE(junk, std::string::npos) << mixed.err;
    // The messages follow the order of the command line: missing.bmp was named first, junk.png
    // last.
    EXPECT_LT(missing, junk) << mixed.err;
    EXPECT_EQ(listTree(path("mixed")), (std::set<std::string>{"red.ico"}));

    // Nothing is written when two pictures would give one name, or a name is taken.
    const CliRun twice = run({"create", "-o", path("twice").string(), path("red.bmp").string(),
                              path("more/../red.bmp").string()});
    // The two paths are spelled differently but end in the same file name, so both would become
    // red.ico. The clash is found before the first icon is written.
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.err.find("same icon name"), std::string::npos) << twice.err;
    EXPECT_FALSE(fs::exists(path("twice/red.ico")));
    // The first run left blue.ico in this folder, and there is no --force here.
    const CliRun taken = run({"create", "-o", path("icons").string(), path("more/blue.bmp").string()});
    EXPECT_EQ(taken.status, 1);
    EXPECT_NE(taken.err.find("already exists"), std::string::npos) << taken.err;
}

TEST_F(CreateFromFilesTest, DashWritesTheIconToStandardOutput) {
    writeFile(path("disc.bmp"), platform::encodeBmp(disc()));
    ASSERT_EQ(run({"create", path("file.ico").string(), path("disc.bmp").string(), "-s", "16,48"}).status, 0);
    const CliRun piped = run({"create", "-", path("disc.bmp").string(), "-s", "16,48"});
    ASSERT_EQ(piped.status, 0) << piped.err;
    // The same command with a file name gives the bytes to expect. Equality also shows that
    // nothing but the icon goes to standard output, where a single message would spoil it.
    EXPECT_EQ(Bytes(piped.out.begin(), piped.out.end()), readFile(path("file.ico")));
    EXPECT_FALSE(fs::exists(path("-")));
}

TEST_F(CreateFromFilesTest, PngFromStoresTheLargeSizesAsPngWithAlpha) {
    const platform::Bitmap picture = disc();
    writeFile(path("disc.bmp"), platform::encodeBmp(picture));
    const CliRun result = run({"create", path("out.ico").string(), path("disc.bmp").string(), "-s",
                               "16,32,256", "--png-from", "32"});
    ASSERT_EQ(result.status, 0) << result.err;
    const Bytes ico = readFile(path("out.ico"));
    const auto blocks = blocksInOrder(ico);
    ASSERT_EQ(blocks.size(), 3u);
    // Side 16 is below the limit of 32, so it stays a bitmap. It is the last of the three blocks,
    // as the largest comes first.
    EXPECT_EQ(blocks[2], editorBlock(picture, 16, 32, true));
    for (const std::size_t i : {0u, 1u}) {
        const int side = i == 1 ? 32 : 256;
        SCOPED_TRACE(side);
        const std::uint8_t* entry = &ico[6 + 16 * i];
        // The width byte holds only the low 8 bits of the side: 32 stays 32 and 256 becomes 0.
        EXPECT_EQ(entry[0], side & 0xff);
        EXPECT_EQ(entry[6], 32);
        ASSERT_TRUE(platform::hasPngSignature(blocks[i]));
        const auto decoded = platform::decodePng(blocks[i]);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded->width(), side);
        // A clear corner and an opaque middle show that the alpha went into the PNG and was not
        // flattened onto a background.
        EXPECT_EQ(decoded->pixel(0, 0).alpha, 0);
        EXPECT_EQ(decoded->pixel(side / 2, side / 2).alpha, 255);
    }
}

// A metafile goes the import's way: played onto white at its size, then
// each size through the editor; Pillow and icotool read what was drawn.
TEST_F(CreateFromFilesTest, MetafileIsDrawnAsTheImportDrawsIt) {
    namespace wmf = platform::wmf;
    // 96 x 60 pixels: a red brush, no pen, the upper half filled.
    const Bytes file = test_support::MetafileWriter{}
                           .brush(0, platform::rgb(255, 0, 0))
                           .pen(5, 0, 0)
                           .record(wmf::kSelectObject, {0})
                           .record(wmf::kSelectObject, {1})
                           .record(wmf::kRectangle, {30, 96, 0, 0})
                           .placeable(0, 0, 96, 60, 96, 2);
    writeFile(path("half.wmf"), file);
    const CliRun result = run({"create", path("half.ico").string(), path("half.wmf").string(), "-s", "16,48"});
    ASSERT_EQ(result.status, 0) << result.err;

    auto drawn = platform::renderMetafile(file);
    ASSERT_TRUE(drawn.ok());
    ASSERT_EQ(drawn->width(), 96);
    ASSERT_EQ(drawn->height(), 60);
    // The expected picture is brought to 24 bits, without an alpha channel, before the core makes
    // its images from it. That agrees with the opaque white looked for below.
    drawn->setPixelFormat(platform::PixelFormat::pf24bit);
    const auto blocks = blocksOf(readFile(path("half.ico")));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], editorBlock(*drawn, 16, 32, true));
    EXPECT_EQ(blocks[1], editorBlock(*drawn, 48, 32, true));

    if (!hasProgram("icotool") || !hasPillow())
        GTEST_SKIP() << "icotool or Pillow is not installed";
    const std::string listing = icotoolList(path("half.ico"));
    EXPECT_NE(listing.find("--width=48 --height=48 --bit-depth=32"), std::string::npos) << listing;
    auto pillow = pillowImages(path("half.ico"), path("pillow"));
    ASSERT_EQ(pillow.size(), 2u);
    // After the sort index 0 is side 16 and index 1 is side 48; the comparison with icotool's
    // image relies on this.
    std::sort(pillow.begin(), pillow.end(), [](const auto& a, const auto& b) { return a.side < b.side; });
    EXPECT_EQ(pillow[0].side, 16);
    for (const PillowImage& image : pillow) {
        SCOPED_TRACE(image.side);
        const int side = image.side;
        // Both points stay clear of the edge at half height, where smoothing mixes the colours. At
        // side 48 they are (24, 9) in the red and (24, 46) in the white; at side 16 they are (8,
        // 3) and (8, 14).
        EXPECT_EQ(image.pixels.at(side / 2, side / 5), (platform::Rgba{0, 0, 255, 255}));
        EXPECT_EQ(image.pixels.at(side / 2, side - 2), (platform::Rgba{255, 255, 255, 255}));
    }
    const auto icotool = icotoolExtract(path("half.ico"), 0, scratch()); // 48, first
    ASSERT_TRUE(icotool);
    const auto extracted = readWithPillow(*icotool);
    ASSERT_TRUE(extracted);
    EXPECT_TRUE(samePixels(*extracted, pillow[1].pixels));

    // A metafile cut short is the reader's error, and no file.
    Bytes cut = file;
    cut.resize(cut.size() - 9); // into the rectangle record
    writeFile(path("cut.wmf"), cut);
    const CliRun broken = run({"create", path("cut.ico").string(), path("cut.wmf").string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.err.find("cut.wmf: WMF: "), std::string::npos) << broken.err;
    // The metafile is refused before an output file appears, so no half-made icon is left.
    EXPECT_FALSE(fs::exists(path("cut.ico")));
}

// --frame takes one frame of an animated GIF in the form the program's
// frame picker hands to the import: a frame with a transparent colour as 32
// bits with alpha 0 there, an opaque one as 24 bits.
TEST_F(CreateFromFilesTest, GifFrameIsTheOneThePickerHandsOver) {
    const platform::ColorRef red = platform::rgb(255, 0, 0);
    const platform::ColorRef green = platform::rgb(0, 255, 0);
    const platform::ColorRef blue = platform::rgb(0, 0, 255);
    // Frame 0 all red; frame 1 green with its left column transparent
    // (index 2); frame 2 all blue, at an offset and smaller than the screen.
    std::vector<std::uint8_t> second(8 * 8, 1);
    // Index 2 is blue in the shared palette, but this frame names it as its transparent colour.
    // The last frame uses the same index without a transparent colour, so there it has to stay a
    // visible blue.
    for (int y = 0; y < 8; ++y)
        second[static_cast<std::size_t>(y) * 8] = 2;
    // The fourth colour is filler, as a GIF colour table holds a power of two. The -1 marks a
    // frame without a transparent colour.
    const Bytes file = test_support::gifFile(
        8, 8, {red, green, blue, 0},
        {{8, 8, 0, 0, {}, std::vector<std::uint8_t>(64, 0), -1},
         {8, 8, 0, 0, {}, second, 2},
         {4, 6, 2, 1, {}, std::vector<std::uint8_t>(24, 2), -1}});
    writeFile(path("three.gif"), file);

    // The expected clear pixels keep the palette's blue under alpha 0, since Rgba starts with
    // blue. The colour matters because the blocks are compared byte for byte.
    platform::Bitmap clearColumn(8, 8, platform::PixelFormat::pf32bit);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            clearColumn.setPixel(x, y, x == 0 ? platform::Rgba{255, 0, 0, 0}
                                              : platform::Rgba{0, 255, 0, 255});
    struct FrameCase {
        const char* frame;
        platform::Bitmap picture;
    };
    // Frame 2 is expected as 4 x 6 pixels, its own size: it is neither placed on the 8 x 8 screen
    // nor drawn over the frames before it.
    const std::vector<FrameCase> cases = {
        {"0", plain(8, 8, red)}, {"1", clearColumn}, {"2", plain(4, 6, blue)}};
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.frame);
        // Each frame gets its own output file, so no run meets the icon of the one before.
        const fs::path out = path(std::string("frame") + c.frame + ".ico");
        const CliRun result = run({"create", out.string(), path("three.gif").string(), "--frame",
                                   c.frame, "-s", "16"});
        ASSERT_EQ(result.status, 0) << result.err;
        const auto blocks = blocksOf(readFile(out));
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0], editorBlock(c.picture, 16, 32, true));
    }

    // Frames count from 0, so a GIF of three ends at 2, and 3 is the first number out of range.
    const CliRun missing = run({"create", path("four.ico").string(), path("three.gif").string(),
                                "--frame", "3"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("the GIF has no frame 3 (it has 3)"), std::string::npos)
        << missing.err;
    EXPECT_FALSE(fs::exists(path("four.ico")));
}

TEST_F(CreateFromFilesTest, WrongCommandLinesAndBadPictures) {
    writeFile(path("junk.png"), Bytes{1, 2, 3, 4, 5});
    struct Row {
        std::vector<std::string> arguments;
        // 2 for a command line that is wrong in itself, 1 for a picture that cannot be read.
        int status;
        std::string says;
    };
    // junk.png is no picture, yet the rows with a bad option expect status 2. The options are
    // therefore checked before the picture is opened, or these rows would end with 1.
    const std::vector<Row> rows = {
        {{"create", "o.ico", "junk.png", "--sizes", "0,16"}, 2, "--sizes"},
        {{"create", "o.ico", "junk.png", "--sizes", "300"}, 2, "--sizes"},
        {{"create", "o.ico", "junk.png", "--depth", "2"}, 2, "--depth"},
        {{"create", "o.ico", "junk.png", "--fit", "zoom"}, 2, "--fit"},
        {{"create", "o.ico", "junk.png", "--transparent", "octarine"}, 2, "octarine"},
        {{"create", "o.ico", "junk.png", "--png-from", "0"}, 2, "--png-from"},
        {{"create", "o.ico", "junk.png", "--png-from", "257"}, 2, "--png-from"},
        {{"create", "o.ico"}, 2, "missing file name"},
        {{"create", "o.ico", "junk.png"}, 1, "junk.png: not a picture"},
        {{"create", "o.ico", "missing.png"}, 1, "missing.png"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> arguments;
        // Only the file names are moved into the test's folder; option words and their values pass
        // unchanged.
        for (const std::string& word : row.arguments)
            arguments.push_back(word.ends_with(".png") || word.ends_with(".ico") ? path(word).string() : word);
        const CliRun result = run(arguments);
        EXPECT_EQ(result.status, row.status) << row.arguments.back();
        EXPECT_NE(result.err.find(row.says), std::string::npos) << result.err;
        // Every row must leave the folder without an icon, so one row's output cannot be mistaken
        // for the next one's.
        EXPECT_FALSE(fs::exists(path("o.ico")));
    }
}

} // namespace
} // namespace clitest
