#pragma once
// The fill tool's algorithm: a scan-line walk over the 4-connected region
// around a pixel of the colour image and mask, down columns, its seeds on a
// SeedStack, within a budget of seeds per fill.
//
// A fill is two steps. Finding reads the images only and gives the region
// as column spans, with its bounds and the seeds the walk took; painting
// writes one fill value over a region. The walk never takes a pixel twice,
// so it always ends, also when the fill colour lies within the tolerance
// of the seed. A transparent fill finds its region with the tolerance (the
// pass that paints the marker colour, red 1), then within that region the
// part connected to the click (the pass that needs exact equality with the
// marker): pixels that held the marker colour before are left alone.

#include "editor/core/pen.h"
#include "editor/core/seed_stack.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace editor::core {

// A pixel as the membership test sees it: its colour bytes, its alpha (0
// unless the image is pf32bit) and its mask byte.
struct FillSample {
    std::uint8_t blue = 0;
    std::uint8_t green = 0;
    std::uint8_t red = 0;
    std::uint8_t alpha = 0;
    std::uint8_t mask = 0;
};

// Which pixels belong to a pass's region, in this order: both the pixel and
// the seed transparent: it belongs; masks differ: not; the pixel holds the
// fill colour and fill alpha already (where skipFilled): not; an exact pass:
// exactly the seed's colour and alpha; otherwise within the tolerance of the
// seed in blue, green and red (-t < p - s < t, signed), alpha not compared.
struct FillRule {
    FillSample seed;
    FillSample fill;
    int tolerance = 1;
    bool exact = false;
    bool skipFilled = true;

    constexpr bool belongs(const FillSample& pixel) const {
        if (pixel.mask == 255 && seed.mask == 255)
            return true;
        if (pixel.mask != seed.mask)
            return false;
        if (skipFilled && pixel.blue == fill.blue && pixel.green == fill.green &&
            pixel.red == fill.red && pixel.alpha == fill.alpha)
            return false;
        if (exact)
            return pixel.blue == seed.blue && pixel.green == seed.green &&
                   pixel.red == seed.red && pixel.alpha == seed.alpha;
        return near(pixel.blue, seed.blue) && near(pixel.green, seed.green) &&
               near(pixel.red, seed.red);
    }

private:
    constexpr bool near(int value, int seedValue) const {
        return -tolerance < value - seedValue && value - seedValue < tolerance;
    }
};

// FillMatches (pixel, seed, tolerance, fill colour, transparent): the
// membership test of a pass that paints, transparent passes being exact.
constexpr bool FillMatches(const FillSample& pixel, const FillSample& seed, int tolerance,
                           const FillSample& fill, bool transparent) {
    return FillRule{.seed = seed, .fill = fill, .tolerance = tolerance, .exact = transparent}
        .belongs(pixel);
}

// Seeds a fill may take: the larger of 10240 and 2 x width x height + 1.
int fillBudget(int width, int height);

// The pixels a walk took: runs of rows in one column each.
struct FillRegion {
    struct Span {
        int x = 0;
        int top = 0;    // first row
        int bottom = 0; // one past the last row
        friend bool operator==(const Span&, const Span&) = default;
    };
    std::vector<Span> spans;
    platform::Rect bounds;   // empty when no pixel was taken
    int seedsTaken = 0;
    bool budgetSpent = false; // the budget cut the walk short
    bool stackFull = false;   // a PushSeed failed; the walk stopped there

    bool complete() const { return !budgetSpent && !stackFull; }
    int pixels() const;
};

// The value a paint writes: colour bytes, alpha (pf32bit only) and mask.
FillSample fillValue(platform::ColorRef colour, std::uint8_t alpha, bool transparent);

// Writes value over every pixel of region (pf24bit or pf32bit colour,
// 8-bit mask; the region lies inside both).
void paintRegion(platform::Bitmap& colour, platform::Bitmap& mask, const FillRegion& region,
                 const FillSample& value);

// What a fill did.
struct FillOutcome {
    bool ran = false;            // false: outside the images, or not a fill at all
    int seedsTaken = 0;          // FillCounter at the end, both passes together
    int pixelsPainted = 0;       // pixels the last pass painted
    bool budgetSpent = false;    // the budget cut a pass short
    bool stackFull = false;      // a PushSeed failed
    platform::Rect changed;      // the image area the fill wrote; empty when none
};

// One fill tool, owning its seed stack for its life (the editor window's).
class FloodFiller {
public:
    FloodFiller() = default;

    // The region of one pass from (x0, y0) under rule, from the images only
    // (same sizes as FloodFill takes). The walk may take at most budget seeds.
    FillRegion findRegion(const platform::Bitmap& colour, const platform::Bitmap& mask, int x0,
                          int y0, const FillRule& rule, int budget);
    // The part of area 4-connected to (x0, y0), by the same walk.
    FillRegion findWithin(const FillRegion& area, int width, int height, int x0, int y0,
                          int budget);

    // FloodFill (M, C, x, y, paint colour, tolerance, transparent): the fill
    // tool's operation on mask and colour (pf24bit or pf32bit, same size).
    // Opaque: one pass with the paint colour and the low byte of its alpha.
    // Transparent: only from an opaque pixel; the marker pass with the
    // tolerance, then the clearing pass. A position outside either image
    // does nothing.
    FillOutcome FloodFill(platform::Bitmap& mask, platform::Bitmap& colour, int x, int y,
                          const PaintChoice& paint, int tolerance);

private:
    // The walk over open_ (1: a member not taken yet), column by column.
    FillRegion walk(int width, int height, int x0, int y0, int budget);

    SeedStack seeds_;
    int FillCounter = 0;
    std::vector<std::uint8_t> open_;
};

} // namespace editor::core
