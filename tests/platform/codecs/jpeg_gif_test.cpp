// JPEG pictures made by Pillow, decoded like Pillow decodes them; GIF frames
// from a small writer of our own (every frame at its own size and place,
// local tables, transparency, interlace), and broken files of both kinds.

#include "external_tools.h"
#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <tuple>

using namespace platform;
using namespace codec_test;

namespace {

// Checks the JPEG and GIF decoders against pictures that a Python script writes into a temporary
// folder, and then feeds them cut and altered files. The fixture makes the folder once for a
// suite, and its SetUp lets a test body run only if the script succeeded. JPEG results are
// compared with raw RGB dumps within a small tolerance, at full and reduced size, and the row
// reader must hand out the bitmap decoder's pixels. GIF frames are compared with text
// descriptions, and frames found through the index must decode to the whole decoder's rows.
class Generated : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!hasPillow())
            return;
        dir_ = std::make_unique<TempDir>();
        // Failure is only recorded here and reported by SetUp for each test. Both paths are quoted
        // because the command goes through a shell, where a space would split them.
        made_ = run(std::string(kPython) + " " + shellQuoted(scriptPath("make_jpeg_gif.py")) + " " +
                    shellQuoted(dir_->path("")));
    }
    // Destroys the TempDir when its suite ends. JpegFiles and GifFiles name this same class and
    // share its statics, so each suite starts by making a folder of its own.
    static void TearDownTestSuite() { dir_.reset(); }
    void SetUp() override {
        if (!hasPillow())
            GTEST_SKIP() << "Pillow (/usr/bin/python3 with PIL) is not installed";
        ASSERT_TRUE(made_) << "make_jpeg_gif.py failed";
    }
    // dir_ is null without Pillow, so this may be called only after SetUp has let the test
    // through.
    static std::filesystem::path path(const std::string& name) { return dir_->path(name); }
    static inline std::unique_ptr<TempDir> dir_;
    static inline bool made_ = false;
};

using JpegFiles = Generated;

TEST_F(JpegFiles, DecodeLikePillow) {
    // Pillow decodes with libjpeg too; CMYK goes through a different formula.
    const std::pair<const char*, int> cases[] = {
        {"colour", 1}, {"grey", 0}, {"progressive", 1}, {"subsampled", 1}, {"cmyk", 2}};
    for (const auto& [name, tolerance] : cases) {
        SCOPED_TRACE(name);
        auto decoded = decodeJpeg(readFile(path(std::string(name) + ".jpg")));
        ASSERT_TRUE(decoded.ok()) << decoded.error().message;
        ASSERT_EQ(decoded->pixelFormat(), PixelFormat::pf24bit);
        ASSERT_EQ(decoded->width(), 23);
        ASSERT_EQ(decoded->height(), 17);
        const auto rgb = readFile(path(std::string(name) + ".rgb"));
        // Raw RGB without a header: 23 * 17 * 3 = 1173 bytes. The check must come before the
        // indexing below.
        ASSERT_EQ(rgb.size(), 23u * 17 * 3);
        int worst = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 23; ++x) {
                const Rgba got = decoded->pixel(x, y);
                // Rows from the top, three bytes a pixel: pixel (2, 1) starts at (23 + 2) * 3 =
                // 75.
                const std::uint8_t* want = &rgb[(static_cast<std::size_t>(y) * 23 + x) * 3];
                worst = std::max({worst, std::abs(got.red - want[0]), std::abs(got.green - want[1]),
                                  std::abs(got.blue - want[2])});
            }
        // One check for each picture reports the largest difference over all its channels, instead
        // of one failure for each pixel.
        EXPECT_LE(worst, tolerance);
    }
}

// Reading for a smaller picture: the scale in eighths that keeps the
// picture at least twice the target both ways, as libjpeg rounds sizes up.
TEST(JpegScale, SmallestScaleThatKeepsTwiceTheTarget) {
    struct Case {
        std::uint64_t width, height;
        int targetWidth, targetHeight, scale;
    };
    // Traced for 23 x 17 and a target of 2 x 2: one eighth rounds up to 3 x 3, short of the 4 x 4
    // needed, and two eighths give 6 x 5. Where even the whole picture is less than twice the
    // target, the answer is 8, so nothing is enlarged.
    const Case cases[] = {
        {4000, 3000, 256, 256, 2}, // 1000 x 750
        {4096, 4096, 256, 256, 1}, // 512 x 512 exactly
        {4088, 4088, 256, 256, 2}, // 511 at 1/8 is too small
        {4095, 4095, 256, 256, 1}, // 4095 / 8 rounds up to 512
        {3000, 600, 256, 256, 7},  // the short side decides: 525
        {1000, 200, 256, 200, 8},  // twice 200 is more than the picture
        {300, 300, 256, 256, 8},
        {23, 17, 2, 2, 2},         // 6 x 5
        {23, 17, 23, 17, 8},
        {64, 64, 0, 0, 1},         // a target of nothing counts as 1 x 1
    };
    for (const Case& c : cases)
        EXPECT_EQ(jpegScaleFor(c.width, c.height, c.targetWidth, c.targetHeight), c.scale)
            << c.width << " x " << c.height << " for " << c.targetWidth << " x " << c.targetHeight;
}

// Hands out nothing but counts rows and keeps them.
struct JpegRows final : PictureRowSink {
    void begin(int w, int h) override {
        width = w;
        height = h;
    }
    void row(int y, std::span<const std::uint8_t> pixels) override {
        // Rows must come from the top without gaps or repeats: the number already kept is the next
        // y.
        EXPECT_EQ(y, static_cast<int>(rows.size()));
        rows.emplace_back(pixels.begin(), pixels.end());
    }
    int width = 0;
    int height = 0;
    std::vector<std::vector<std::uint8_t>> rows;
};

// The pixels of a bitmap and of rows of 4 bytes a pixel agree, alpha 255.
void expectSameAsRows(const Bitmap& picture, const JpegRows& rows) {
    // A fatal failure here leaves only this helper; the calling test goes on. The size checks come
    // first because the loop indexes the rows by the picture's height.
    ASSERT_EQ(rows.width, picture.width());
    ASSERT_EQ(rows.height, picture.height());
    ASSERT_EQ(rows.rows.size(), static_cast<std::size_t>(picture.height()));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint8_t* p = &rows.rows[static_cast<std::size_t>(y)][4 * static_cast<std::size_t>(x)];
            // The rows are blue, green, red, alpha. The bitmap is 24-bit, so the constant 255 is
            // used in place of its own alpha.
            ASSERT_EQ((Rgba{p[0], p[1], p[2], p[3]}), (Rgba{picture.pixel(x, y).blue, picture.pixel(x, y).green,
                                                           picture.pixel(x, y).red, 255}))
                << x << ", " << y;
        }
}

// At a quarter of the size the pictures are libjpeg's own reduced reading,
// as Pillow's draft mode gets it; the row reader hands out the same pixels;
// for a target as large as the picture nothing is reduced.
TEST_F(JpegFiles, ReducedReadingIsLibjpegsOwnScaling) {
    const std::pair<const char*, int> cases[] = {
        {"colour", 1}, {"grey", 0}, {"progressive", 1}, {"subsampled", 1}, {"cmyk", 2}};
    for (const auto& [name, tolerance] : cases) {
        SCOPED_TRACE(name);
        const auto bytes = readFile(path(std::string(name) + ".jpg"));
        // For a 2 x 2 target the scale is two eighths, so 23 x 17 shrinks to 5.75 x 4.25, rounded
        // up to 6 x 5.
        auto reduced = decodeJpegFor(bytes, 2, 2);
        ASSERT_TRUE(reduced.ok()) << reduced.error().message;
        ASSERT_EQ(reduced->pixelFormat(), PixelFormat::pf24bit);
        ASSERT_EQ(reduced->width(), 6);
        ASSERT_EQ(reduced->height(), 5);
        const auto rgb = readFile(path(std::string(name) + "_quarter.rgb"));
        ASSERT_EQ(rgb.size(), 6u * 5 * 3);
        int worst = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) {
                const Rgba got = reduced->pixel(x, y);
                const std::uint8_t* want = &rgb[(static_cast<std::size_t>(y) * 6 + x) * 3];
                worst = std::max({worst, std::abs(got.red - want[0]), std::abs(got.green - want[1]),
                                  std::abs(got.blue - want[2])});
            }
        EXPECT_LE(worst, tolerance);

        JpegRows rows;
        ASSERT_TRUE(readJpegRows(bytes, 2, 2, rows).ok());
        // Exact, with no tolerance: both calls read the same bytes for the same target.
        expectSameAsRows(*reduced, rows);

        // Twice 23 x 17 is more than the picture, so the scale is 8 and the result must equal
        // decodeJpeg's. The last row is compared directly; the row reader is then checked against
        // the full picture in every pixel.
        auto whole = decodeJpegFor(bytes, 23, 17);
        auto full = decodeJpeg(bytes);
        ASSERT_TRUE(whole.ok() && full.ok());
        EXPECT_EQ(whole->width(), 23);
        EXPECT_TRUE(std::equal(whole->scanLine(16).begin(), whole->scanLine(16).end(),
                               full->scanLine(16).begin()));
        JpegRows fullRows;
        ASSERT_TRUE(readJpegRows(bytes, 23, 17, fullRows).ok());
        expectSameAsRows(*full, fullRows);
    }
}

TEST_F(JpegFiles, BrokenFilesEndInAnError) {
    const auto file = readFile(path("colour.jpg"));
    EXPECT_FALSE(decodeJpeg({}).ok());
    // A start-of-image marker and half of the next marker.
    EXPECT_FALSE(decodeJpeg(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF}).ok());
    // Every cut inside the headers fails; later cuts may give a grey-filled picture.
    for (std::size_t length = 0; length < file.size(); ++length) {
        const std::vector<std::uint8_t> prefix(file.begin(), file.begin() + length);
        auto decoded = decodeJpeg(prefix);
        JpegRows rows;
        const auto read = readJpegRows(prefix, 2, 2, rows);
        // The two readers may both fail or both fill in what is missing, but they must agree on
        // each prefix.
        EXPECT_EQ(read.ok(), decoded.ok()) << "prefix of " << length << " bytes";
        if (decoded.ok()) {
            EXPECT_EQ(decoded->width(), 23);
            // Every row is handed out, what is missing filled in.
            EXPECT_EQ(rows.rows.size(), 5u);
        } else {
            EXPECT_EQ(decoded.error().message.rfind("JPEG: ", 0), 0u);
        }
    }
    // A frame header that claims 6000 x 6000 in a file of a few hundred bytes.
    auto lying = file;
    // Finds the first baseline (0xC0) or progressive (0xC2) frame header. After the marker come
    // two length bytes and one precision byte, then height at i + 5 and width at i + 7, high byte
    // first: 0x1770 is 6000. The bound i + 9 keeps the last write, at i + 8, inside the file.
    for (std::size_t i = 0; i + 9 < lying.size(); ++i)
        if (lying[i] == 0xFF && (lying[i + 1] == 0xC0 || lying[i + 1] == 0xC2)) {
            lying[i + 5] = 0x17;
            lying[i + 6] = 0x70;
            lying[i + 7] = 0x17;
            lying[i + 8] = 0x70;
            break;
        }
    JpegRows rows;
    const auto read = readJpegRows(lying, 256, 256, rows);
    ASSERT_FALSE(read.ok());
    // The size has to be refused before the first row is handed out.
    EXPECT_TRUE(rows.rows.empty());
    EXPECT_NE(read.error().message.find("larger than its data"), std::string::npos);
    auto decoded = decodeJpeg(lying);
    ASSERT_FALSE(decoded.ok());
    EXPECT_NE(decoded.error().message.find("larger than its data"), std::string::npos)
        << decoded.error().message;
}

using GifFiles = Generated;

struct ExpectedFrame {
    int left, top, width, height, transparent, delay, disposal;
    // Row by row from the top, also for an interlaced frame: pixel (x, y) is at y * width + x.
    std::vector<ColorRef> colours;
};

// The text file starts with the screen size; each further line is a frame, seven numbers and then
// its colours in hexadecimal. The screen size goes out through the references.
std::vector<ExpectedFrame> readDescription(const std::filesystem::path& file, int& screenWidth,
                                           int& screenHeight) {
    std::ifstream in(file);
    in >> screenWidth >> screenHeight;
    std::vector<ExpectedFrame> frames;
    std::string line;
    // Takes the line end that >> leaves behind; otherwise the loop would read an empty line as a
    // first frame.
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ExpectedFrame f;
        fields >> f.left >> f.top >> f.width >> f.height >> f.transparent >> f.delay >> f.disposal;
        std::string hex;
        while (fields >> hex) {
            // FF8000 becomes rgb(255, 128, 0); the casts drop the higher bits.
            const auto value = std::stoul(hex, nullptr, 16);
            f.colours.push_back(rgb(static_cast<std::uint8_t>(value >> 16),
                                    static_cast<std::uint8_t>(value >> 8),
                                    static_cast<std::uint8_t>(value)));
        }
        frames.push_back(std::move(f));
    }
    return frames;
}

TEST_F(GifFiles, EveryFrameAtItsOwnSizeAndPlace) {
    for (const char* name : {"single", "animated"}) {
        SCOPED_TRACE(name);
        int screenWidth = 0, screenHeight = 0;
        const auto expected =
            readDescription(path(std::string(name) + ".frames"), screenWidth, screenHeight);
        auto frames = decodeGifFrames(readFile(path(std::string(name) + ".gif")));
        ASSERT_TRUE(frames.ok()) << frames.error().message;
        ASSERT_EQ(frames->size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            const GifFrame& got = (*frames)[i];
            const ExpectedFrame& want = expected[i];
            EXPECT_EQ(got.screenWidth, screenWidth);
            EXPECT_EQ(got.screenHeight, screenHeight);
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.top, want.top);
            ASSERT_EQ(got.bitmap.width(), want.width);
            ASSERT_EQ(got.bitmap.height(), want.height);
            EXPECT_EQ(got.bitmap.pixelFormat(), PixelFormat::pf8bit);
            EXPECT_EQ(got.transparentIndex, want.transparent);
            EXPECT_EQ(got.delayCentiseconds, want.delay);
            EXPECT_EQ(got.disposal, want.disposal);
            for (int y = 0; y < want.height; ++y)
                for (int x = 0; x < want.width; ++x)
                    ASSERT_EQ(got.bitmap.colour(x, y),
                              want.colours[static_cast<std::size_t>(y) * want.width + x])
                        << x << "," << y;
        }
    }
}

TEST_F(GifFiles, BrokenFilesEndInAnErrorOrTheCompleteFrames) {
    const auto file = readFile(path("animated.gif"));
    auto whole = decodeGifFrames(file);
    ASSERT_TRUE(whole.ok());
    // Number of frames from the last shorter cut that decoded; cuts that end in an error leave it
    // as it is.
    std::size_t previous = 0;
    for (std::size_t length = 0; length < file.size(); ++length) {
        const std::vector<std::uint8_t> prefix(file.begin(), file.begin() + length);
        auto frames = decodeGifFrames(prefix);
        if (!frames.ok()) {
            EXPECT_EQ(frames.error().message.rfind("GIF: ", 0), 0u);
            continue;
        }
        // Only whole frames, and never fewer as the data grows.
        ASSERT_LE(frames->size(), whole->size());
        EXPECT_GE(frames->size(), previous);
        previous = frames->size();
        // A frame returned half filled would show here as a difference from the same frame of the
        // whole file.
        for (std::size_t i = 0; i < frames->size(); ++i)
            EXPECT_EQ((*frames)[i].bitmap, (*whole)[i].bitmap);
    }
    // Only the signature, with no screen size after it; the next line has a wrong signature.
    EXPECT_FALSE(decodeGifFrames(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}).ok());
    EXPECT_FALSE(decodeGifFrames(std::vector<std::uint8_t>{'P', 'N', 'G', 0, 0, 0, 0}).ok());
}

// The index finds the frames the whole decoder finds, and a frame's rows
// decoded from the file by themselves are those rows of the whole frame
// (the interlaced frame of "animated" included).
TEST_F(GifFiles, IndexedFramesDecodeAnyRowsAsTheWholeDecoderDoes) {
    for (const char* name : {"single", "animated"}) {
        SCOPED_TRACE(name);
        const auto file = readFile(path(std::string(name) + ".gif"));
        auto whole = decodeGifFrames(file);
        auto index = indexGifFrames(file);
        ASSERT_TRUE(whole.ok() && index.ok());
        ASSERT_EQ(index->frames.size(), whole->size());
        for (std::size_t i = 0; i < whole->size(); ++i) {
            SCOPED_TRACE(i);
            const GifFrame& want = (*whole)[i];
            const GifFrameInfo& got = index->frames[i];
            EXPECT_EQ(index->screenWidth, want.screenWidth);
            EXPECT_EQ(index->screenHeight, want.screenHeight);
            EXPECT_EQ(std::make_tuple(got.left, got.top, got.width, got.height,
                                      got.transparentIndex, got.delayCentiseconds, got.disposal),
                      std::make_tuple(want.left, want.top, want.bitmap.width(),
                                      want.bitmap.height(), want.transparentIndex,
                                      want.delayCentiseconds, want.disposal));
            const Bitmap full = gifFrameBitmap(want);
            // Asking for all rows must give the whole bitmap; the ranges below then test parts and
            // clipping.
            EXPECT_EQ(gifFrameRows(file, got, 0, got.height), full);
            const int h = got.height;
            // A range is clipped to the frame. From -3, 4 rows cover -3 to 0 and leave row 0; with
            // h = 7, 7 rows from 3 leave rows 3 to 6, which is 7 - 3 = 4. A start at h or a count
            // of 0 leaves nothing.
            const struct {
                int first, count, expectedFirst, expectedCount;
            } ranges[] = {{0, 1, 0, 1},         {h - 1, 1, h - 1, 1}, {1, h - 2, 1, h - 2},
                          {h / 2, h, h / 2, h - h / 2}, {-3, 4, 0, 1}, {h, 1, h, 0},
                          {2, 0, 2, 0}};
            for (const auto& r : ranges) {
                SCOPED_TRACE(std::to_string(r.first) + " +" + std::to_string(r.count));
                const Bitmap part = gifFrameRows(file, got, r.first, r.count);
                ASSERT_EQ(part.height(), r.expectedCount);
                if (r.expectedCount == 0)
                    continue;
                ASSERT_EQ(part.width(), full.width());
                EXPECT_EQ(part.pixelFormat(), full.pixelFormat());
                // Row y of the part is row expectedFirst + y of the frame: for the range {h - 1,
                // 1}, row 0 is the frame's last row. In an interlaced frame neighbouring rows lie
                // apart in the data, so a range there is not one run of it.
                for (int y = 0; y < part.height(); ++y)
                    for (int x = 0; x < part.width(); ++x)
                        ASSERT_EQ(part.pixel(x, y), full.pixel(x, r.expectedFirst + y))
                            << x << "," << y;
            }
        }
    }
}

TEST_F(GifFiles, IndexOfACutFileHoldsTheFramesWhoseDataIsWhole) {
    const auto file = readFile(path("animated.gif"));
    auto whole = decodeGifFrames(file);
    ASSERT_TRUE(whole.ok());
    std::size_t previous = 0;
    for (std::size_t length = 0; length < file.size(); ++length) {
        const std::vector<std::uint8_t> prefix(file.begin(), file.begin() + length);
        auto index = indexGifFrames(prefix);
        if (!index.ok()) {
            EXPECT_EQ(index.error().message.rfind("GIF: ", 0), 0u);
            continue;
        }
        ASSERT_LE(index->frames.size(), whole->size());
        EXPECT_GE(index->frames.size(), previous);
        previous = index->frames.size();
        // The rows are decoded from the cut data itself, so an indexed frame whose data ran past
        // the cut would not match the frame of the whole file.
        for (std::size_t i = 0; i < index->frames.size(); ++i)
            EXPECT_EQ(gifFrameRows(prefix, index->frames[i], 0, index->frames[i].height),
                      gifFrameBitmap((*whole)[i]));
    }
    EXPECT_FALSE(indexGifFrames(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'}).ok());
    EXPECT_FALSE(indexGifFrames(std::vector<std::uint8_t>{'P', 'N', 'G', 0, 0, 0, 0}).ok());
}

} // namespace
