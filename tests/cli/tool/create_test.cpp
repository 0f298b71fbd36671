// create: every size of the file read back by icotool and Pillow, and each
// image block the very bytes the editor's core gives for that picture and
// size.

#include "tests/cli/tool/cli_runner.h"
#include "tests/cli/tool/reference_tools.h"

#include "editor/core/icon_pipeline.h"
#include "editor/core/mask.h"
#include "iconfile/icon_writer.h"
#include "platform/core/bmp_codec.h"
#include "platform/core/icon.h"
#include "platform/core/jpeg_codec.h"
#include "platform/core/png_codec.h"

#include <gtest/gtest.h>

#include <ostream>

namespace clitest {
namespace {

namespace fs = std::filesystem;

// A picture with a soft-edged opaque disc on a clear ground, 300 x 200.
platform::Bitmap disc() {
    platform::Bitmap p(300, 200, platform::PixelFormat::pf32bit);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            const int d = (x - 150) * (x - 150) + (y - 100) * (y - 100);
            const std::uint8_t a = d < 80 * 80 ? 255 : d < 90 * 90 ? static_cast<std::uint8_t>(
                                                                        (90 * 90 - d) * 255 / (90 * 90 - 80 * 80))
                                                                  : 0;
            p.setPixel(x, y, platform::Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                            200, a});
        }
    return p;
}

// The image blocks of an ICO file, in directory order.
std::vector<Bytes> blocksOf(const Bytes& ico) {
    std::vector<Bytes> blocks;
    if (ico.size() < 6)
        return blocks;
    const std::size_t count = ico[4] | ico[5] << 8;
    for (std::size_t i = 0; i < count && 6 + 16 * (i + 1) <= ico.size(); ++i) {
        const std::uint8_t* e = &ico[6 + 16 * i];
        const std::size_t size = e[8] | e[9] << 8 | e[10] << 16 | static_cast<std::size_t>(e[11]) << 24;
        const std::size_t offset = e[12] | e[13] << 8 | e[14] << 16 | static_cast<std::size_t>(e[15]) << 24;
        if (offset + size <= ico.size())
            blocks.emplace_back(ico.begin() + static_cast<std::ptrdiff_t>(offset),
                                ico.begin() + static_cast<std::ptrdiff_t>(offset + size));
    }
    return blocks;
}

// The block the editor's core and the program's writer give.
Bytes editorBlock(const platform::Bitmap& picture, int side, int bits, bool smooth) {
    editor::core::IconSettings settings;
    settings.size = editor::core::SizeChoice{side, side, true, smooth, 0, 0};
    settings.depth.item = editor::core::depthItemForBits(bits);
    const auto made = editor::core::makeIconImage(picture, settings);
    if (!made)
        return {};
    const auto icon = platform::createIconIndirect(made->ColorBitmap, made->MaskBitmap);
    auto bytes = iconfile::singleImageIcoBytes(icon, iconfile::iconBitCountFor(made->ColorBitmap.pixelFormat()));
    if (!bytes)
        return {};
    return Bytes(bytes->begin() + 22, bytes->end());
}

struct CreateCase {
    std::string name;
    std::vector<std::string> options;
    std::vector<int> sizes;
    int bits;
    bool smooth;
};
void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.name; }

class CreateTest : public CliTest, public testing::WithParamInterface<CreateCase> {};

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
    for (std::size_t i = 0; i < c.sizes.size(); ++i)
        EXPECT_EQ(blocks[i], editorBlock(picture, c.sizes[i], c.bits, c.smooth)) << c.sizes[i];

    if (!hasProgram("icotool") || !hasPillow())
        GTEST_SKIP() << "icotool or Pillow is not installed";
    if (c.bits == 16)
        return; // icotool (0.32) reads no images with bit fields
    const std::string listing = icotoolList(path("out.ico"));
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        const std::string side = std::to_string(c.sizes[i]);
        EXPECT_NE(listing.find("--width=" + side + " --height=" + side + " --bit-depth=" +
                               std::to_string(c.bits)),
                  std::string::npos)
            << listing;
    }
    if (c.bits == 24)
        return; // icotool misreads 24-bit rows that need padding
    // The largest size as icotool extracts it: the disc's middle is opaque
    // and the corners clear.
    const auto png = icotoolExtract(path("out.ico"), static_cast<int>(c.sizes.size()) - 1, scratch());
    ASSERT_TRUE(png);
    const auto pixels = readWithPillow(*png);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, c.sizes.back());
    EXPECT_EQ(pixels->at(pixels->width / 2, pixels->height / 2).alpha, 255);
    EXPECT_EQ(pixels->at(0, 0).alpha, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CreateTest,
    testing::Values(CreateCase{"EverySizeByDefault", {}, {16, 24, 32, 48, 64, 128, 256}, 32, true},
                    CreateCase{"ChosenSizesAt8Bits", {"--sizes", "48,16,32", "--depth", "8"}, {16, 32, 48}, 8, true},
                    CreateCase{"OneBitRough", {"--sizes=24", "-d", "1", "--no-smooth"}, {24}, 1, false},
                    CreateCase{"FourBits", {"-s", "32", "-d", "4"}, {32}, 4, true},
                    CreateCase{"SixteenBits", {"-s", "20", "-d", "16"}, {20}, 16, true}),
    [](const testing::TestParamInfo<CreateCase>& info) { return info.param.name; });

class CreateFromFilesTest : public CliTest {};

TEST_F(CreateFromFilesTest, RealPhotographGivesTheEditorsBytes) {
    const fs::path photo = "/usr/share/backgrounds/mate/nature/LadyBird.jpg";
    if (!fs::exists(photo))
        GTEST_SKIP() << photo << " is missing (mate-backgrounds)";
    const CliRun result = run({"create", path("lady.ico").string(), photo.string(), "--sizes", "32,256"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto decoded = platform::decodeJpeg(readFile(photo));
    ASSERT_TRUE(decoded.ok());
    const auto blocks = blocksOf(readFile(path("lady.ico")));
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], editorBlock(*decoded, 32, 32, true));
    EXPECT_EQ(blocks[1], editorBlock(*decoded, 256, 32, true));
}

TEST_F(CreateFromFilesTest, EachSizeFromTheSmallestPictureLargeEnough) {
    platform::Bitmap red(16, 16, platform::PixelFormat::pf24bit);
    red.fill(platform::rgb(255, 0, 0));
    platform::Bitmap blue(64, 64, platform::PixelFormat::pf24bit);
    blue.fill(platform::rgb(0, 0, 255));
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
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x)
            wide.setPixel(x, y, platform::Rgba{0, 0, 255, 0}); // a red left quarter
    writeFile(path("wide.bmp"), platform::encodeBmp(wide));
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

TEST_F(CreateFromFilesTest, WrongCommandLinesAndBadPictures) {
    writeFile(path("junk.png"), Bytes{1, 2, 3, 4, 5});
    struct Row {
        std::vector<std::string> arguments;
        int status;
        std::string says;
    };
    const std::vector<Row> rows = {
        {{"create", "o.ico", "junk.png", "--sizes", "0,16"}, 2, "--sizes"},
        {{"create", "o.ico", "junk.png", "--sizes", "300"}, 2, "--sizes"},
        {{"create", "o.ico", "junk.png", "--depth", "2"}, 2, "--depth"},
        {{"create", "o.ico", "junk.png", "--fit", "zoom"}, 2, "--fit"},
        {{"create", "o.ico", "junk.png", "--transparent", "octarine"}, 2, "octarine"},
        {{"create", "o.ico"}, 2, "missing file name"},
        {{"create", "o.ico", "junk.png"}, 1, "junk.png: not a picture"},
        {{"create", "o.ico", "missing.png"}, 1, "missing.png"},
    };
    for (const Row& row : rows) {
        std::vector<std::string> arguments;
        for (const std::string& word : row.arguments)
            arguments.push_back(word.ends_with(".png") || word.ends_with(".ico") ? path(word).string() : word);
        const CliRun result = run(arguments);
        EXPECT_EQ(result.status, row.status) << row.arguments.back();
        EXPECT_NE(result.err.find(row.says), std::string::npos) << result.err;
        EXPECT_FALSE(fs::exists(path("o.ico")));
    }
}

} // namespace
} // namespace clitest
