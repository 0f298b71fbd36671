// The fill tool against a plain breadth-first search of the same region,
// written here: each case must come out filled completely, every other
// pixel untouched, within the seed budget.
#include "editor/core/flood_fill.h"
#include "editor/core/mask.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

using editor::core::FillOutcome;
using editor::core::FloodFiller;
using editor::core::kOpaque;
using editor::core::kTransparent;
using editor::core::PaintChoice;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rgba;

// An image and its mask, of equal size unless a test changes one on purpose. Copies of it serve as
// the state before a fill.
struct Picture {
    Bitmap colour;
    Bitmap mask;
};

// Sets only the colours; the mask stays as makeMask returns it. Tests draw on top of this to form
// their regions.
Picture plain(int width, int height, PixelFormat format, Rgba value) {
    Picture p{Bitmap(width, height, format), editor::core::makeMask(width, height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.colour.setPixel(x, y, value);
    return p;
}

// The region as the fill is meant to find it: 4-connected to the seed,
// the same mask as the seed (or both transparent), within the tolerance in
// blue, green and red; for an opaque fill, pixels holding the fill colour
// and alpha already are no members.
std::vector<bool> expectedRegion(const Picture& p, int x0, int y0, int tolerance,
                                 const PaintChoice& paint) {
    // Pixel (x, y) is entry y * w + x, the same numbering that expectedAfter, boundsOf and the
    // span test use.
    const int w = p.colour.width();
    const int h = p.colour.height();
    std::vector<bool> region(static_cast<std::size_t>(w * h), false);
    const bool fourBytes = p.colour.pixelFormat() == PixelFormat::pf32bit;
    const Rgba seed = p.colour.pixel(x0, y0);
    // Membership is measured against the seed and not against the neighbour it was reached from,
    // so a slow gradient does not carry the region ever further.
    const int seedMask = editor::core::maskAt(p.mask, x0, y0);
    const Rgba fill{platform::blueOf(paint.colour), platform::greenOf(paint.colour),
                    platform::redOf(paint.colour),
                    static_cast<std::uint8_t>(paint.alpha & 0xFF)};
    const auto member = [&](int x, int y) {
        const Rgba c = p.colour.pixel(x, y);
        const int m = editor::core::maskAt(p.mask, x, y);
        // Tested first because colours under a transparent mask do not count: two transparent
        // pixels belong together however far apart their colours are, and even if one holds the
        // fill colour.
        if (m == 255 && seedMask == 255)
            return true;
        if (m != seedMask)
            return false;
        // Without a fourth byte the alpha counts as 0. A fill of alpha 255 therefore excludes
        // nothing in a 24-bit image, and pixels that have its colour remain members if they are
        // near the seed.
        if (!paint.transparent && c.blue == fill.blue && c.green == fill.green &&
            c.red == fill.red && (fourBytes ? c.alpha : 0) == fill.alpha)
            return false;
        // Both bounds are strict: tolerance 1 takes equal values only, tolerance 4 takes
        // differences from -3 to 3, and tolerance 0 would not take even the seed itself.
        const auto near = [tolerance](int a, int b) { return a - b > -tolerance && a - b < tolerance; };
        return near(c.blue, seed.blue) && near(c.green, seed.green) && near(c.red, seed.red);
    };
    // The seed is checked by itself, whatever its mask. member() alone would accept a transparent
    // seed that already holds the fill colour and alpha.
    if (!paint.transparent && seed.blue == fill.blue && seed.green == fill.green &&
        seed.red == fill.red && (fourBytes ? seed.alpha : 0) == fill.alpha)
        return region;
    // A transparent fill has nothing to do where the seed is already transparent.
    if (paint.transparent && seedMask != 0)
        return region;
    std::deque<std::pair<int, int>> queue;
    if (member(x0, y0)) {
        region[static_cast<std::size_t>(y0 * w + x0)] = true;
        queue.emplace_back(x0, y0);
    }
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            // Checked before the index is formed, because x = -1 would otherwise name the last
            // pixel of the row above.
            if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h)
                continue;
            const auto i = static_cast<std::size_t>(n[1] * w + n[0]);
            if (!region[i] && member(n[0], n[1])) {
                // Marked when it is queued and not when it is taken out, so a pixel with several
                // neighbours in the region enters the queue once.
                region[i] = true;
                queue.emplace_back(n[0], n[1]);
            }
        }
    }
    return region;
}

Picture expectedAfter(const Picture& before, const std::vector<bool>& region,
                      const PaintChoice& paint) {
    // Starts as a full copy, so comparing whole pictures later also proves that pixels outside the
    // region kept their values.
    Picture after = before;
    const bool fourBytes = before.colour.pixelFormat() == PixelFormat::pf32bit;
    for (int y = 0; y < before.colour.height(); ++y)
        for (int x = 0; x < before.colour.width(); ++x) {
            if (!region[static_cast<std::size_t>(y * before.colour.width() + x)])
                continue;
            if (paint.transparent) {
                // A transparent fill clears the colour as well as setting the mask, so nothing of
                // the old colour is left beneath it.
                after.colour.setPixel(x, y, Rgba{});
                after.mask.scanLine(y)[static_cast<std::size_t>(x)] = kTransparent;
            } else {
                // An opaque fill writes the mask too, which makes transparent members visible. The
                // alpha is written only where the format stores it; a 24-bit pixel reads as 0
                // there.
                after.colour.setPixel(
                    x, y,
                    Rgba{platform::blueOf(paint.colour), platform::greenOf(paint.colour),
                         platform::redOf(paint.colour),
                         fourBytes ? static_cast<std::uint8_t>(paint.alpha) : std::uint8_t{0}});
                after.mask.scanLine(y)[static_cast<std::size_t>(x)] = kOpaque;
            }
        }
    return after;
}

// One fill with its expected size. The tolerance is the strict bound used by expectedRegion, and
// the count in regionPixels is worked out by hand from the shape, independently of both searches.
struct FillCase {
    std::string name;
    // A function and not a finished picture, so each test builds its own and the list of cases
    // holds no images.
    std::function<Picture()> make;
    int x;
    int y;
    PaintChoice paint;
    int tolerance;
    int regionPixels;   // the size of the region, as a check of the case itself
    // A value of -1 leaves the count unchecked.
    int seeds = -1;     // the seeds the fill takes, where the count is known
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FloodFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FloodFillTest, FillsTheWholeRegionAndNothingElse) {
    const FillCase& c = GetParam();
    const Picture before = c.make();
    const auto region = expectedRegion(before, c.x, c.y, c.tolerance, c.paint);
    // Compares the reference search with the count worked out by hand. If they disagree, the case
    // or the search is wrong and judging the fill by it would mean nothing, so the test ends here.
    ASSERT_EQ(static_cast<int>(std::count(region.begin(), region.end(), true)), c.regionPixels);
    const Picture expected = expectedAfter(before, region, c.paint);

    Picture filled = before;
    FloodFiller filler;
    const FillOutcome outcome =
        filler.FloodFill(filled.mask, filled.colour, c.x, c.y, c.paint, c.tolerance);
    EXPECT_EQ(outcome.ran, true);
    EXPECT_FALSE(outcome.budgetSpent);
    EXPECT_FALSE(outcome.stackFull);
    EXPECT_EQ(outcome.pixelsPainted, c.regionPixels);
    EXPECT_LE(outcome.seedsTaken,
              editor::core::fillBudget(before.colour.width(), before.colour.height()));
    // The exact count shows how economical the walk is, where the check above only keeps it within
    // the budget.
    if (c.seeds >= 0) {
        EXPECT_EQ(outcome.seedsTaken, c.seeds);
    }
    EXPECT_EQ(filled.colour, expected.colour);
    EXPECT_EQ(filled.mask, expected.mask);
    // No marker pixel is left behind by a transparent fill.
    if (c.paint.transparent) {
        for (int y = 0; y < filled.colour.height(); ++y)
            for (int x = 0; x < filled.colour.width(); ++x) {
                // Only members are looked at, since pixels outside the region may have red 1 of
                // their own, as in ExistingMarkerPixelsBesideTheRegionStay.
                if (region[static_cast<std::size_t>(y * filled.colour.width() + x)]) {
                    EXPECT_NE(filled.colour.pixel(x, y).red, 1);
                }
            }
    }
}

// The fields are colour, alpha and whether the fill is transparent. With alpha 255 a 32-bit pixel
// counts as already filled only if it is fully opaque red.
const PaintChoice kRed{platform::rgb(255, 0, 0), 255, false};
// The reference search and expectedAfter use neither its colour nor its alpha, because the
// transparent flag decides first.
const PaintChoice kTransparentFill{0, 255, true};

// The bounding box of the reference region; empty for no pixel.
platform::Rect boundsOf(const std::vector<bool>& region, int width) {
    platform::Rect box;
    bool any = false;
    for (std::size_t i = 0; i < region.size(); ++i) {
        if (!region[i])
            continue;
        const int x = static_cast<int>(i) % width;
        const int y = static_cast<int>(i) / width;
        // The first member sets the box outright, so the edges of the default box do not take part
        // in the minimum and maximum. Right and bottom lie one past the last pixel: a region of
        // only (4, 4) gives 4, 4, 5, 5.
        if (!any)
            box = platform::Rect{x, y, x + 1, y + 1};
        box = platform::Rect{std::min(box.left, x), std::min(box.top, y),
                             std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
        any = true;
    }
    return box;
}

// Puts a pixel and its mask into the form findRegion compares. The alpha of an image without a
// fourth byte is set to 0, the same reading expectedRegion uses.
editor::core::FillSample sampleOf(const Picture& p, int x, int y) {
    const Rgba c = p.colour.pixel(x, y);
    const bool fourBytes = p.colour.pixelFormat() == PixelFormat::pf32bit;
    return {c.blue, c.green, c.red, fourBytes ? c.alpha : std::uint8_t{0},
            editor::core::maskAt(p.mask, x, y)};
}

// The rule of the pass that decides the region: the paint pass of an
// opaque fill, the marker pass (red 1, alpha 255, filled pixels taken too)
// of a transparent one.
editor::core::FillRule ruleOf(const Picture& p, int x, int y, const PaintChoice& paint,
                              int tolerance) {
    // With skipFilled off, pixels that already have the marker's colour still belong. Otherwise a
    // region made of just that colour, as in ExistingMarkerColourItselfGoesTransparent, would come
    // out empty.
    if (paint.transparent)
        return {.seed = sampleOf(p, x, y),
                .fill = editor::core::fillValue(platform::rgb(1, 0, 0), 255, false),
                .tolerance = tolerance,
                .skipFilled = false};
    return {.seed = sampleOf(p, x, y),
            .fill = editor::core::fillValue(paint.colour,
                                            static_cast<std::uint8_t>(paint.alpha & 0xFF), false),
            .tolerance = tolerance};
}

TEST_P(FloodFillTest, FindsTheRegionAsSpansAndBoundsWithoutWriting) {
    const FillCase& c = GetParam();
    const Picture before = c.make();
    const int w = before.colour.width();
    const auto expected = expectedRegion(before, c.x, c.y, c.tolerance, c.paint);

    FloodFiller filler;
    // Calls the search by itself, with the rule and the budget given explicitly, so the region can
    // be checked apart from the painting.
    const editor::core::FillRegion region =
        filler.findRegion(before.colour, before.mask, c.x, c.y,
                          ruleOf(before, c.x, c.y, c.paint, c.tolerance),
                          editor::core::fillBudget(w, before.colour.height()));
    EXPECT_TRUE(region.complete());
    // Every pixel of the reference region in exactly one span, and nothing else.
    std::vector<bool> taken(expected.size(), false);
    // A span is a vertical run in one column, from top up to but not including bottom. An empty or
    // reversed span fails at once, as the loop below would pass over it in silence.
    for (const auto& span : region.spans) {
        ASSERT_LT(span.top, span.bottom);
        for (int y = span.top; y < span.bottom; ++y) {
            const auto i = static_cast<std::size_t>(y * w + span.x);
            EXPECT_TRUE(expected[i]) << span.x << "," << y << " is no member";
            // Has to come before the mark is set, or every pixel would seem to be taken twice.
            EXPECT_FALSE(taken[i]) << span.x << "," << y << " taken twice";
            taken[i] = true;
        }
    }
    // The checks in the loop catch extra and repeated pixels; this one also catches members that
    // no span covers.
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(region.pixels(), c.regionPixels);
    EXPECT_EQ(region.bounds, boundsOf(expected, w));
    // The count of a transparent case is for the whole fill, 512 for 256 columns in
    // Plain256TransparentTwoSeedsPerColumn, while findRegion makes a single search.
    if (c.seeds >= 0 && !c.paint.transparent) {
        EXPECT_EQ(region.seedsTaken, c.seeds);
    }

    // The fill itself reports the same area as what it changed.
    Picture filled = before;
    const FillOutcome outcome =
        filler.FloodFill(filled.mask, filled.colour, c.x, c.y, c.paint, c.tolerance);
    // Ties the two entry points together: the area FloodFill reports as changed must be the box of
    // the region found without writing.
    EXPECT_EQ(outcome.changed, region.bounds);
}

TEST(FloodFillRegionTest, FindingLeavesTheImagesAsTheyWere) {
    // Seeds from every corner of a picture whose region reaches all four
    // edges: finding the region must not write a byte of either image.
    Picture p = plain(20, 14, PixelFormat::pf32bit, Rgba{10, 20, 30, 200});
    // The bar covers columns 3 to 16 of row 7, so the columns at both sides stay open and the area
    // above it remains connected to the area below. Its channels differ from the background by 60
    // or more, beyond the tolerance of 30.
    for (int x = 3; x < 17; ++x)
        p.colour.setPixel(x, 7, Rgba{90, 90, 90, 255});
    // One transparent pixel amid opaque ones forms a region by itself, because its mask differs
    // from that of its neighbours.
    p.mask.scanLine(2)[5] = kTransparent;
    const Picture original = p;
    FloodFiller filler;
    // The four corners, then the transparent pixel, then a pixel of the bar: each of the three
    // regions is searched at least once.
    const std::pair<int, int> seeds[] = {{0, 0}, {19, 0}, {0, 13}, {19, 13}, {5, 2}, {8, 7}};
    for (const auto& [x, y] : seeds) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const auto region = filler.findRegion(p.colour, p.mask, x, y, ruleOf(p, x, y, kRed, 30),
                                              editor::core::fillBudget(20, 14));
        EXPECT_GT(region.pixels(), 0);
        EXPECT_EQ(p.colour, original.colour);
        EXPECT_EQ(p.mask, original.mask);
    }
}

TEST(FloodFillRegionTest, ABudgetTooSmallEndsTheWalkWithWhatItTook) {
    // One seed per column on a plain picture: a budget of 5 takes five
    // columns, and the sixth take ends the walk.
    const Picture p = plain(30, 10, PixelFormat::pf24bit, Rgba{1, 1, 1, 0});
    FloodFiller filler;
    const auto region = filler.findRegion(p.colour, p.mask, 0, 4, ruleOf(p, 0, 4, kRed, 1), 5);
    EXPECT_TRUE(region.budgetSpent);
    // The take that exceeds the budget is counted, though its column is not added: five columns of
    // ten rows make the 50 pixels.
    EXPECT_EQ(region.seedsTaken, 6);
    EXPECT_EQ(region.pixels(), 50);
    EXPECT_EQ(region.bounds, (platform::Rect{0, 0, 5, 10}));
}



// Works on its own copy and returns it. Right and bottom are exclusive, and only colours change,
// so the block stays as opaque as the rest.
Picture withBlock(Picture p, int left, int top, int right, int bottom, Rgba value) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            p.colour.setPixel(x, y, value);
    return p;
}

// A 256 x 256 corridor winding from left to right and back, one pixel
// wide, between walls one pixel thick: as long a region as fits.
Picture winding() {
    Picture p = plain(256, 256, PixelFormat::pf24bit, Rgba{0, 0, 0, 0});
    const Rgba floor{200, 200, 200, 0};
    // Even rows are open over their full width. Each odd row has one opening, at the right end
    // after row 0, at the left after row 2, and so on in turn. That makes 128 rows of 256 pixels
    // and 128 openings, the count given in the case.
    for (int row = 0; row < 256; row += 2) {
        for (int x = 0; x < 256; ++x)
            p.colour.setPixel(x, row, floor);
        if (row + 1 < 256)
            p.colour.setPixel((row / 2) % 2 == 0 ? 255 : 0, row + 1, floor);
    }
    return p;
}

// Diagonal stripes of greys rising by one step per pixel: the region
// around the seed is the band of the seven diagonals within the tolerance
// (x + y from 25 to 31: 200 pixels); the same greys further off are not
// connected to it.
Picture ramp() {
    Picture p = plain(40, 30, PixelFormat::pf24bit, Rgba{});
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            // The seed (17, 11) has x + y = 28 and the value 100 + 28 % 24 = 104. Tolerance 4
            // takes 101 to 107, which are the sums 25 to 31. Sums 1 to 7 and 49 to 55 repeat these
            // values beyond the gap.
            const auto v = static_cast<std::uint8_t>(100 + (x + y) % 24);
            p.colour.setPixel(x, y, Rgba{v, v, v, 0});
        }
    return p;
}

// Squares of one colour touch only at their corners. A walk that also went diagonally would take
// half the board, where the case expects the one pixel at (3, 4).
Picture checker() {
    Picture p = plain(8, 8, PixelFormat::pf24bit, Rgba{});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            p.colour.setPixel(x, y, (x + y) % 2 ? Rgba{255, 255, 255, 0} : Rgba{0, 0, 0, 0});
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Regions, FloodFillTest,
    ::testing::Values(
        // The fill colour lies within the tolerance of the seed: painted
        // pixels used to keep belonging and the budget ended the fill.
        FillCase{"PlainRegionFillColourWithinTolerance",
                 [] { return plain(64, 64, PixelFormat::pf24bit, Rgba{128, 128, 128, 0}); }, 20, 30,
                 PaintChoice{platform::rgb(130, 128, 128), 255, false}, 5, 4096, 64},
        FillCase{"Plain256OneSeedPerColumn",
                 [] { return plain(256, 256, PixelFormat::pf24bit, Rgba{10, 20, 30, 0}); }, 100, 100,
                 kRed, 1, 65536, 256},
        FillCase{"Plain256TransparentTwoSeedsPerColumn",
                 [] { return plain(256, 256, PixelFormat::pf24bit, Rgba{10, 20, 30, 0}); }, 0, 255,
                 kTransparentFill, 1, 65536, 512},
        FillCase{"ToleranceAroundTheSeed", ramp, 17, 11, kRed, 4, 200},
        FillCase{"TransparentOnNearBlack",
                 [] {
                     // The block's colour is so near to the marker (red 1) that marked pixels
                     // still lie within the tolerance of 10. The walk must end even though its own
                     // marks look like members.
                     return withBlock(plain(32, 32, PixelFormat::pf24bit, Rgba{200, 200, 200, 0}),
                                      4, 4, 28, 20, Rgba{2, 1, 0, 0});
                 },
                 10, 10, kTransparentFill, 10, 24 * 16},
        FillCase{"TransparentOnNearBlack32",
                 [] {
                     // The same situation with an alpha byte. The block touches three edges of the
                     // image and the seed is in its top right corner, so the walk has to stop at
                     // the borders.
                     return withBlock(plain(32, 32, PixelFormat::pf32bit, Rgba{200, 200, 200, 255}),
                                      0, 0, 32, 9, Rgba{0, 3, 2, 255});
                 },
                 31, 0, kTransparentFill, 8, 32 * 9},
        FillCase{"ExistingMarkerPixelsBesideTheRegionStay",
                 [] {
                     // The right-hand block has the marker's blue, green and red from the start.
                     // It lies outside the filled region of 10 columns by 24 rows and must keep
                     // red 1, so marker pixels cannot be recognised by colour alone when they are
                     // cleared.
                     return withBlock(plain(24, 24, PixelFormat::pf24bit, Rgba{255, 255, 255, 0}),
                                      10, 0, 24, 24, Rgba{0, 0, 1, 0});
                 },
                 3, 3, kTransparentFill, 1, 10 * 24},
        FillCase{"ExistingMarkerColourItselfGoesTransparent",
                 [] {
                     // Here the seed equals the marker in all four channels. The whole block of 8
                     // by 16 must still become transparent.
                     return withBlock(plain(16, 16, PixelFormat::pf32bit, Rgba{255, 255, 255, 255}),
                                      0, 0, 8, 16, Rgba{0, 0, 1, 255});
                 },
                 2, 2, kTransparentFill, 3, 8 * 16},
        FillCase{"WindingRegion", winding, 0, 0, kRed, 1, 128 * 256 + 128},
        FillCase{"CheckerTakesOnlyTheClickedSquare", checker, 3, 4, kRed, 1, 1},
        FillCase{"IsolatedPixel",
                 [] {
                     // A block from (4, 4) to (5, 5) is one pixel, since the far edges are
                     // exclusive.
                     return withBlock(plain(9, 9, PixelFormat::pf24bit, Rgba{0, 0, 0, 0}), 4, 4, 5, 5,
                                      Rgba{50, 60, 70, 0});
                 },
                 4, 4, kRed, 1, 1},
        FillCase{"OpaqueFillOnTransparentRegionMakesItOpaque",
                 [] {
                     Picture p = plain(12, 12, PixelFormat::pf32bit, Rgba{9, 9, 9, 255});
                     // Rows 2 to 6 over the full width of 12 give the 60 pixels of the case.
                     for (int y = 2; y < 7; ++y)
                         for (int x = 0; x < 12; ++x) {
                             p.mask.scanLine(y)[static_cast<std::size_t>(x)] = kTransparent;
                             // Neighbouring columns differ by 20 in blue, far above the tolerance
                             // of 1. The region holds together only because the colour of
                             // transparent pixels is ignored.
                             p.colour.setPixel(x, y, Rgba{static_cast<std::uint8_t>(x * 20), 0, 0, 0});
                         }
                     return p;
                 },
                 5, 3, kRed, 1, 60}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return info.param.name; });

TEST(FloodFillEdgesTest, FillsThatChangeNothing) {
    struct Row {
        std::string name;
        Picture picture;
        int x;
        int y;
        PaintChoice paint;
    };
    Picture transparentCorner = plain(6, 6, PixelFormat::pf24bit, Rgba{1, 2, 3, 0});
    transparentCorner.mask.scanLine(0)[0] = kTransparent;
    // The rows stop the fill for different reasons: the seed already has the fill colour and
    // alpha, the seed is already transparent, or the position is outside. Column 6 is the first
    // one beyond a width of 6.
    const Row rows[] = {
        {"AlreadyTheFillColour32", plain(6, 6, PixelFormat::pf32bit, Rgba{0, 0, 255, 255}), 2, 2,
         kRed},
        {"TransparentFillOnTransparentPixel", transparentCorner, 0, 0, kTransparentFill},
        {"OutsideTheImage", plain(6, 6, PixelFormat::pf24bit, Rgba{1, 2, 3, 0}), 6, 0, kRed},
        {"LeftOfTheImage", plain(6, 6, PixelFormat::pf24bit, Rgba{1, 2, 3, 0}), -1, 3, kRed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The fill works on a copy, so the row's own picture is still there to compare with.
        Picture p = row.picture;
        FloodFiller filler;
        const FillOutcome outcome = filler.FloodFill(p.mask, p.colour, row.x, row.y, row.paint, 10);
        EXPECT_EQ(outcome.pixelsPainted, 0);
        EXPECT_EQ(p.colour, row.picture.colour);
        EXPECT_EQ(p.mask, row.picture.mask);
    }
}

TEST(FloodFillEdgesTest, MaskSmallerThanTheImageBoundsTheFill) {
    // After an undo to a snapshot of another size the two may differ for a
    // moment; the fill keeps to what both cover.
    Picture p = plain(10, 10, PixelFormat::pf24bit, Rgba{5, 5, 5, 0});
    // The mask covers only columns 0 to 3 of the ten.
    p.mask = editor::core::makeMask(4, 10);
    FloodFiller filler;
    // Column 6 is inside the image but outside the mask, so the fill does not even begin.
    EXPECT_FALSE(filler.FloodFill(p.mask, p.colour, 6, 1, kRed, 1).ran);
    const FillOutcome outcome = filler.FloodFill(p.mask, p.colour, 1, 1, kRed, 1);
    // Four shared columns of ten rows give 40, though the colour alone would allow 100.
    EXPECT_EQ(outcome.pixelsPainted, 40);
    // Column 4 is the first one beyond the mask and must keep its colour.
    EXPECT_EQ(p.colour.pixel(4, 0), (Rgba{5, 5, 5, 0}));
}

TEST(SeedStackTest, PacksPositionsAndRefusesTheLastEntry) {
    editor::core::SeedStack stack;
    EXPECT_FALSE(stack.PopSeed());
    // The largest 16-bit value is used once for each coordinate, so a packing in which x and y run
    // into each other would return wrong numbers.
    ASSERT_TRUE(stack.PushSeed(65535, 7));
    ASSERT_TRUE(stack.PushSeed(3, 65535));
    auto seed = stack.PopSeed();
    ASSERT_TRUE(seed);
    // The position pushed last comes out first.
    EXPECT_EQ(seed->x, 3);
    EXPECT_EQ(seed->y, 65535);
    seed = stack.PopSeed();
    ASSERT_TRUE(seed);
    EXPECT_EQ(seed->x, 65535);
    EXPECT_EQ(seed->y, 7);
    EXPECT_TRUE(stack.empty());
    // Counting from 1 pushes one position fewer than kEntries. The next push is refused, so one
    // entry stays unused even in a full stack.
    for (std::uint32_t i = 1; i < editor::core::SeedStack::kEntries; ++i)
        ASSERT_TRUE(stack.PushSeed(1, 1));
    EXPECT_FALSE(stack.PushSeed(1, 1));
    // Clearing must work from the full state as well, after a refused push.
    stack.ClearSeeds();
    EXPECT_TRUE(stack.empty());
}

} // namespace
