// topng and tobmp, read back by Pillow and compared with what icotool
// extracts from the same icon.

#include "tests/cli/tool/fixtures.h"
#include "tests/cli/tool/reference_tools.h"

#include <gmock/gmock.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;

class ConvertTest : public CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        if (!hasPillow() || !hasProgram("icotool"))
            GTEST_SKIP() << "Pillow (Debian's python3) or icotool is not installed";
        for (const FixtureFile& fixture : generatedIcons()) {
            writeFile(path(fixture.name), fixture.bytes);
            sources_.push_back(path(fixture.name));
        }
        for (const fs::path& real : realIcoFiles())
            sources_.push_back(real);
    }

    // Image k of source as icotool gives it, read by Pillow.
    Pixels reference(const fs::path& source, std::size_t k) {
        const auto png =
            icotoolExtract(source, static_cast<int>(k), path("ref_" + std::to_string(counter_++)));
        EXPECT_TRUE(png) << "icotool cannot extract image " << k << " of " << source;
        return png ? readWithPillow(*png).value_or(Pixels{}) : Pixels{};
    }

    std::vector<fs::path> sources_;
    int counter_ = 0;
};

TEST_F(ConvertTest, TopngGivesIcotoolsPixelsForEveryImage) {
    for (const fs::path& source : sources_) {
        for (std::size_t k = 0; k < imageCountOf(readFile(source)); ++k) {
            SCOPED_TRACE(source.string() + " image " + std::to_string(k));
            const std::string output = "png_" + std::to_string(counter_) + ".png";
            const CliRun converted =
                run({"topng", source.string(), output, "--index", std::to_string(k)});
            ASSERT_EQ(converted.status, 0) << converted.err;
            const auto ours = readWithPillow(path(output));
            ASSERT_TRUE(ours);
            EXPECT_TRUE(samePixels(*ours, reference(source, k)));
        }
    }
}

struct Background {
    std::vector<std::string> option; // empty: the default
    std::uint32_t rgb;
};

// The BMP is exactly icon-sized: the background where the icon is
// transparent, blended where it is partly so, the icon elsewhere.
TEST_F(ConvertTest, TobmpPaintsTheIconOverTheBackground) {
    const std::vector<Background> backgrounds{{{}, 0x000000},
                                              {{"--background", "white"}, 0xFFFFFF},
                                              {{"--background", "#336699"}, 0x336699},
                                              {{"--background=#f80"}, 0xFF8800}};
    for (const fs::path& source : sources_) {
        for (std::size_t k = 0; k < imageCountOf(readFile(source)); ++k) {
            const Pixels icon = reference(source, k);
            for (const Background& background : backgrounds) {
                SCOPED_TRACE(source.string() + " image " + std::to_string(k) + " over " +
                             std::to_string(background.rgb));
                const std::string output = "bmp_" + std::to_string(counter_++) + ".bmp";
                std::vector<std::string> words{"tobmp", source.string(), output, "-i",
                                               std::to_string(k)};
                words.insert(words.end(), background.option.begin(), background.option.end());
                const CliRun converted = run(words);
                ASSERT_EQ(converted.status, 0) << converted.err;
                const auto ours = readWithPillow(path(output));
                ASSERT_TRUE(ours);
                // One step of rounding apart at most where the icon blends.
                EXPECT_TRUE(samePixels(*ours, overBackground(icon, background.rgb), 1));
            }
        }
    }
}

TEST_F(ConvertTest, WithTheDefaultColourTransparentPartsAreBlack) {
    const CliRun converted = run({"tobmp", "true24.ico", "plain.bmp"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    const auto pixels = readWithPillow(path("plain.bmp"));
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 24);
    EXPECT_EQ(pixels->height, 24);
    // The fixture's top-left corner is transparent.
    EXPECT_EQ((std::vector<std::uint8_t>(pixels->rgba.begin(), pixels->rgba.begin() + 4)),
              (std::vector<std::uint8_t>{0, 0, 0, 255}));
}

} // namespace
} // namespace clitest

namespace clitest {
namespace {

// An image stored as PNG (wine's 256 x 256 icons: palette PNGs, which a
// decode and new encode would turn into RGBA) comes out byte for byte.
TEST_F(ConvertTest, StoredPngIsWrittenAsItIs) {
    const std::filesystem::path user32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/user32.dll";
    if (!std::filesystem::exists(user32))
        GTEST_SKIP() << "needs wine's user32.dll (package libwine)";
    const CliRun groups = run({"extract", "--groups", user32.string(), "-o", "groups"});
    ASSERT_EQ(groups.status, 0) << groups.err;
    const Bytes icon = readFile(path("groups/user32_32512.ico"));
    const Bytes stored = imageBlockOf(icon, 0);
    ASSERT_GE(stored.size(), 8u);
    ASSERT_EQ(stored[1], 'P');

    const CliRun topng = run({"topng", "groups/user32_32512.ico", "out.png"});
    ASSERT_EQ(topng.status, 0) << topng.err;
    EXPECT_EQ(readFile(path("out.png")), stored);
    const CliRun extract = run({"extract", "--png", "groups/user32_32512.ico", "-o", "png"});
    ASSERT_EQ(extract.status, 0) << extract.err;
    EXPECT_EQ(readFile(path("png/user32_32512_0.png")), stored);
    // A BMP-form image still goes through the conversion.
    EXPECT_NE(readFile(path("png/user32_32512_1.png")), imageBlockOf(icon, 1));
}

} // namespace
} // namespace clitest
