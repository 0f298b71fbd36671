// Real scalable icons drawn at each icon size give the pixels librsvg's own
// command line gives at that size, seen over black and over white.

#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/codecs/svg/svg_codec.h"
#include "tests/platform/codecs/external_tools.h"
#include "tests/platform/codecs/svg_real_icons.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace codec_test;

// The largest difference of one channel between the two pictures seen
// over a background of value level (0 black, 255 white).
int largestDifferenceOver(const platform::Bitmap& ours, const platform::Bitmap& theirs,
                          int level) {
    int largest = 0;
    auto over = [level](int value, int alpha) { return (value * alpha + level * (255 - alpha) + 127) / 255; };
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const platform::Rgba a = ours.pixel(x, y), b = theirs.pixel(x, y);
            for (const auto& [p, q] : {std::pair{a.red, b.red}, {a.green, b.green}, {a.blue, b.blue}})
                largest = std::max(largest, std::abs(over(p, a.alpha) - over(q, b.alpha)));
        }
    return largest;
}

TEST(SvgRealIcons, EachSizeEqualsRsvgConvertsDrawing) {
    ASSERT_TRUE(hasProgram("rsvg-convert"));
    TempDir dir("morvane-rsvg");
    for (const auto& icon : realScalableIcons()) {
        ASSERT_TRUE(std::filesystem::exists(icon)) << icon;
        auto document = platform::SvgDocument::parse(readFile(icon));
        ASSERT_TRUE(document) << icon << ": " << document.error().detail;
        for (const int side : iconSides()) {
            const auto png = dir.path("theirs.png");
            ASSERT_TRUE(run("rsvg-convert -w " + std::to_string(side) + " -h " +
                            std::to_string(side) + " -o " + shellQuoted(png) + " " +
                            shellQuoted(icon)));
            auto theirs = platform::decodePng(readFile(png));
            ASSERT_TRUE(theirs);
            auto ours = document->draw(side, side, platform::SvgFit::stretch);
            ASSERT_TRUE(ours) << icon;
            ASSERT_EQ(theirs->width(), side);
            ASSERT_EQ(theirs->height(), side);
            EXPECT_LE(largestDifferenceOver(*ours, *theirs, 0), 1) << icon << " at " << side;
            EXPECT_LE(largestDifferenceOver(*ours, *theirs, 255), 1) << icon << " at " << side;
        }
    }
}

} // namespace
