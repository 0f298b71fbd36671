/*
 * Finds the connected pixels around a click and paints them in colour and mask together. FloodFill
 * samples the clicked pixel, findRegion marks in open_ which pixels the rule accepts, walk
 * collects the connected ones as vertical spans, and paintRegion writes them. Searching never
 * touches the bitmaps, so painting starts only when the search has ended. A transparent fill walks
 * twice on one shared budget, the second time through findWithin over the spans of the first. Each
 * walk uses up the marks in open_, which must be filled anew before the next.
 */
#include "editor/core/flood_fill.h"

#include "editor/core/mask.h"

#include <algorithm>

namespace editor::core {

namespace {

constexpr int kMinimumBudget = 10240;
// Seeds pack x and y into 16 bits each.
constexpr int kLargestSide = 65536;
// The colour a transparent fill marks its region with first: red 1.
constexpr platform::ColorRef kMarkerColour = platform::rgb(1, 0, 0);

// The loops below address raw bytes, 3 or 4 for a colour pixel and 1 for a mask pixel, so other
// formats must be turned away before any of them runs.
bool fillable(const platform::Bitmap& colour, const platform::Bitmap& mask) {
    const auto format = colour.pixelFormat();
    return (format == platform::PixelFormat::pf24bit || format == platform::PixelFormat::pf32bit) &&
           mask.pixelFormat() == platform::PixelFormat::pf8bit;
}

std::size_t bytesPerPixel(const platform::Bitmap& colour) {
    return colour.pixelFormat() == platform::PixelFormat::pf32bit ? 4 : 3;
}

template <std::size_t Bytes>
FillSample sampleAt(const platform::Bitmap& colour, const platform::Bitmap& mask, int x, int y) {
    const std::uint8_t* p = colour.scanLine(y).data() + Bytes * static_cast<std::size_t>(x);
    return FillSample{p[0], p[1], p[2], Bytes == 4 ? p[3] : std::uint8_t{0}, maskAt(mask, x, y)};
}

// Marks every pixel that belongs under rule in members, column by column.
// Until the walk takes a pixel its membership cannot change, so it is
// worked out once for every pixel before the walk.
template <std::size_t Bytes>
void markMembers(const platform::Bitmap& colour, const platform::Bitmap& mask, int w, int h,
                 const FillRule& rule, std::vector<std::uint8_t>& members) {
    // Cells left from an earlier fill need no clearing, because the loops write every one.
    members.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    std::uint8_t* const out = members.data();
    // Cells are stored column by column, (x, y) at x * h + y, so the walk can run down a column
    // through neighbouring bytes. With h = 10, pixel (3, 4) is cell 34.
    const std::size_t column = static_cast<std::size_t>(h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = colour.scanLine(y).data();
        const std::uint8_t* maskRow = mask.scanLine(y).data();
        std::uint8_t* cell = out + static_cast<std::size_t>(y);
        for (int x = 0; x < w; ++x, row += Bytes, cell += column) {
            const FillSample pixel{row[0], row[1], row[2], Bytes == 4 ? row[3] : std::uint8_t{0},
                                   maskRow[x]};
            *cell = rule.belongs(pixel) ? 1 : 0;
        }
    }
}

template <std::size_t Bytes>
void paintSpans(platform::Bitmap& colour, platform::Bitmap& mask, const FillRegion& region,
                const FillSample& value) {
    // Nothing is checked against the bitmap sizes here: the spans must come from a search within
    // both bitmaps.
    std::uint8_t* const colourBase = colour.bits().data();
    std::uint8_t* const maskBase = mask.bits().data();
    const std::size_t colourStride = colour.bytesPerRow();
    const std::size_t maskStride = mask.bytesPerRow();
    for (const FillRegion::Span& span : region.spans) {
        std::uint8_t* p = colourBase + static_cast<std::size_t>(span.top) * colourStride +
                          Bytes * static_cast<std::size_t>(span.x);
        std::uint8_t* m = maskBase + static_cast<std::size_t>(span.top) * maskStride +
                          static_cast<std::size_t>(span.x);
        for (int y = span.top; y < span.bottom; ++y, p += colourStride, m += maskStride) {
            p[0] = value.blue;
            p[1] = value.green;
            p[2] = value.red;
            // A 24-bit pixel has no fourth byte; writing one would hit the blue of the next pixel.
            if constexpr (Bytes == 4)
                p[3] = value.alpha;
            *m = value.mask;
        }
    }
}

} // namespace

// Each pixel is taken once and seeds at most one cell on either side, so with the first seed a
// single walk needs at most 2 * area + 1 takes. The minimum rules up to an area of 5119; at 5120
// the formula gives 10241. Negative sides count as 0.
int fillBudget(int width, int height) {
    const long long area = static_cast<long long>(std::max(width, 0)) * std::max(height, 0);
    return static_cast<int>(std::max<long long>(kMinimumBudget, 2 * area + 1));
}

// Bottom is exclusive, so a span from 2 to 5 counts 3. Spans of one walk never overlap, so no
// pixel is counted twice.
int FillRegion::pixels() const {
    int count = 0;
    for (const Span& span : spans)
        count += span.bottom - span.top;
    return count;
}

FillSample fillValue(platform::ColorRef colour, std::uint8_t alpha, bool transparent) {
    // The colour and alpha passed in are ignored here: a transparent pixel is black with alpha 0.
    if (transparent)
        return FillSample{0, 0, 0, 0, kTransparent};
    return FillSample{platform::blueOf(colour), platform::greenOf(colour), platform::redOf(colour),
                      alpha, kOpaque};
}

void paintRegion(platform::Bitmap& colour, platform::Bitmap& mask, const FillRegion& region,
                 const FillSample& value) {
    if (bytesPerPixel(colour) == 4)
        paintSpans<4>(colour, mask, region, value);
    else
        paintSpans<3>(colour, mask, region, value);
}

// Takes a seed, climbs to the top of its run in that column, then goes down taking cells and
// seeding the runs beside it. It needs w * h marks in open_ and a start inside them. In a 3 x 3
// area of members, a start at (1, 1) takes column 1 as the span 0 to 3 and seeds (0, 0) and (2,
// 0), which bring in the other two columns.
FillRegion FloodFiller::walk(int w, int h, int x0, int y0, int budget) {
    FillRegion region;
    std::uint8_t* const open = open_.data();
    const std::size_t column = static_cast<std::size_t>(h);
    const auto belongs = [open, column](int x, int y) {
        return open[static_cast<std::size_t>(x) * column + static_cast<std::size_t>(y)] != 0;
    };
    // The bounds start inside out, so the first span sets all four sides; right and bottom are
    // exclusive.
    int left = w, top = h, right = 0, bottom = 0;

    // A walk that broke off because the stack was full can have left seeds behind.
    seeds_.ClearSeeds();
    if (!seeds_.PushSeed(x0, y0)) {
        region.stackFull = true;
        return region;
    }
    while (const auto popped = seeds_.PopSeed()) {
        // The take past the budget counts, and empties the stack.
        if (++region.seedsTaken > budget) {
            seeds_.ClearSeeds();
            region.budgetSpent = true;
            break;
        }
        const int x = popped->x;
        int i = popped->y;
        // A seed's run may have been taken since it was pushed. Then i ends one below the seed,
        // the cell there is closed too, and no span is recorded.
        while (i >= 0 && belongs(x, i))
            --i;
        ++i;
        const int spanTop = i;
        bool spanLeft = false;
        bool spanRight = false;
        bool pushed = true;
        std::uint8_t* cell = open + static_cast<std::size_t>(x) * column;
        while (i < h && cell[i] != 0) {
            // Closing the cell keeps it from being taken or seeded again, which is what brings the
            // walk to an end.
            cell[i] = 0;
            if (x > 0) {
                const bool member = belongs(x - 1, i);
                // Only the first cell of each neighbouring run is pushed, since the walk climbs
                // and descends from it anyway. With members beside rows 2, 3 and 5 but not 4, rows
                // 2 and 5 are seeded.
                if (!spanLeft && member) {
                    pushed = seeds_.PushSeed(x - 1, i);
                    spanLeft = true;
                } else if (spanLeft && !member) {
                    spanLeft = false;
                }
            }
            // After a failed push on the left the right side is not tried, so pushed keeps the
            // failure for the test below.
            if (pushed && x < w - 1) {
                const bool member = belongs(x + 1, i);
                if (!spanRight && member) {
                    pushed = seeds_.PushSeed(x + 1, i);
                    spanRight = true;
                } else if (spanRight && !member) {
                    spanRight = false;
                }
            }
            // Step on before breaking off: the current cell is already closed, so it has to be
            // inside the span or it would never be painted.
            ++i;
            if (!pushed)
                break;
        }
        if (i > spanTop) {
            region.spans.push_back({x, spanTop, i});
            left = std::min(left, x);
            right = std::max(right, x + 1);
            top = std::min(top, spanTop);
            bottom = std::max(bottom, i);
        }
        if (!pushed) {
            // What was taken so far stays taken.
            region.stackFull = true;
            break;
        }
    }
    // Without a span the inside-out starting values would end up as the bounds.
    if (!region.spans.empty())
        region.bounds = platform::Rect{left, top, right, bottom};
    return region;
}

FillRegion FloodFiller::findRegion(const platform::Bitmap& colour, const platform::Bitmap& mask,
                                   int x0, int y0, const FillRule& rule, int budget) {
    const int w = std::min(colour.width(), mask.width());
    const int h = std::min(colour.height(), mask.height());
    if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h || !fillable(colour, mask))
        return {};
    // A pass that skips filled pixels has nothing to do when the seed holds
    // the fill colour already.
    const FillSample& seed = rule.seed;
    if (rule.skipFilled && rule.fill.red == seed.red && rule.fill.green == seed.green &&
        rule.fill.blue == seed.blue && rule.fill.alpha == seed.alpha)
        return {};
    if (bytesPerPixel(colour) == 4)
        markMembers<4>(colour, mask, w, h, rule, open_);
    else
        markMembers<3>(colour, mask, w, h, rule, open_);
    return walk(w, h, x0, y0, budget);
}

// Works from the spans of an earlier search instead of the bitmaps, so that region need not be
// painted first. Width and height must be those of that search, because the spans are marked
// without a check.
FillRegion FloodFiller::findWithin(const FillRegion& area, int width, int height, int x0, int y0,
                                   int budget) {
    if (x0 < 0 || y0 < 0 || x0 >= width || y0 >= height)
        return {};
    const std::size_t column = static_cast<std::size_t>(height);
    // Members the last walk did not reach are still marked, so everything is cleared first. With
    // height 10, a span at x 3 from 2 to 5 then sets cells 32 to 34.
    open_.assign(static_cast<std::size_t>(width) * column, 0);
    for (const FillRegion::Span& span : area.spans)
        std::fill_n(open_.begin() + static_cast<std::ptrdiff_t>(
                                        static_cast<std::size_t>(span.x) * column +
                                        static_cast<std::size_t>(span.top)),
                    span.bottom - span.top, std::uint8_t{1});
    return walk(width, height, x0, y0, budget);
}

FillOutcome FloodFiller::FloodFill(platform::Bitmap& mask, platform::Bitmap& colour, int x, int y,
                                   const PaintChoice& paint, int tolerance) {
    FillOutcome outcome;
    // FillCounter stays above 0 between a search and the end of the fill, and a call made in that
    // time is turned down.
    if (FillCounter > 0 || !fillable(colour, mask))
        return outcome;
    const int w = std::min(colour.width(), mask.width());
    const int h = std::min(colour.height(), mask.height());
    // A side of exactly 65536 still passes, as its last coordinate, 65535, fits in 16 bits.
    if (x < 0 || y < 0 || x >= w || y >= h || w > kLargestSide || h > kLargestSide)
        return outcome;
    if (paint.transparent && maskAt(mask, x, y) != kOpaque)
        return outcome; // a click on a transparent pixel does nothing

    const int budget = fillBudget(w, h);
    const FillSample seed = bytesPerPixel(colour) == 4 ? sampleAt<4>(colour, mask, x, y)
                                                       : sampleAt<3>(colour, mask, x, y);
    const auto settle = [&outcome](const FillRegion& region) {
        outcome.budgetSpent = outcome.budgetSpent || region.budgetSpent;
        outcome.stackFull = outcome.stackFull || region.stackFull;
    };
    outcome.ran = true;
    if (!paint.transparent) {
        const FillSample value =
            fillValue(paint.colour, static_cast<std::uint8_t>(paint.alpha & 0xFF), false);
        const FillRegion region = findRegion(
            colour, mask, x, y, FillRule{.seed = seed, .fill = value, .tolerance = tolerance}, budget);
        FillCounter = region.seedsTaken;
        settle(region);
        // A region cut short by the budget or the stack is painted as far as it was found; the
        // outcome's flags tell the caller.
        paintRegion(colour, mask, region, value);
        outcome.pixelsPainted = region.pixels();
        outcome.changed = region.bounds;
    } else {
        // The marker pass lets the tolerance decide the region; the clearing
        // pass takes what the marker pass took, connected to the click.
        const FillSample marker = fillValue(kMarkerColour, 255, false);
        // Skipping is off because a click on a pixel that already has the marker colour and alpha
        // 255 would otherwise find nothing to clear.
        const FillRegion marked = findRegion(
            colour, mask, x, y,
            FillRule{.seed = seed, .fill = marker, .tolerance = tolerance, .skipFilled = false},
            budget);
        FillCounter = marked.seedsTaken;
        settle(marked);
        outcome.pixelsPainted = marked.pixels();
        outcome.changed = marked.bounds;
        if (marked.complete()) {
            // The second walk gets what the first left over. For 100 x 100 pixels the budget is
            // 20001; if marking took 12000 seeds, 8001 remain, and as clearing the same region
            // needs 12000 again, it stops early.
            const FillRegion cleared = findWithin(marked, w, h, x, y, budget - FillCounter);
            FillCounter += cleared.seedsTaken;
            settle(cleared);
            outcome.pixelsPainted = cleared.pixels();
            // The marker goes on first and the cleared part over it; the other way round it would
            // cover what was cleared. After a complete second walk both regions are the same, so
            // the marker is never painted.
            if (!cleared.complete())
                paintRegion(colour, mask, marked, marker);
            paintRegion(colour, mask, cleared, fillValue(0, 0, true));
        } else {
            // When marking itself was cut short nothing is cleared, and the pixels found stay
            // opaque in the marker colour.
            paintRegion(colour, mask, marked, marker);
        }
    }
    outcome.seedsTaken = FillCounter;
    // Back to 0 only after the total is reported; left above 0, it would make every later call
    // return at the first test.
    FillCounter = 0;
    return outcome;
}

} // namespace editor::core
