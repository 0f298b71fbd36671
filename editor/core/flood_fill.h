#pragma once
// The fill tool's algorithm: a scan-line fill of the 4-connected region
// around a pixel of the colour image and mask, walking down columns with
// its seeds on a SeedStack, within a budget of seeds per fill.
//
// Each pass keeps a mask of the members it has not painted yet: a painted
// pixel is never a member again, so a pass paints each pixel at most once and always ends,
// also when the fill colour lies within the tolerance of the seed. A
// transparent fill paints its region in the marker colour (red 1) first,
// and its second pass makes exactly the pixels the first pass painted
// transparent: pixels that held the marker colour before are left alone.

#include "editor/core/pen.h"
#include "editor/core/seed_stack.h"
#include "platform/core/imaging/bitmap.h"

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

// Steps 1, 2 and 5 of the membership test: both transparent: member;
// masks differ: not; otherwise within the tolerance of the seed in blue,
// green and red (-t < p - s < t, signed), alpha not compared.
constexpr bool withinFillRegion(const FillSample& pixel, const FillSample& seed, int tolerance) {
    if (pixel.mask == 255 && seed.mask == 255)
        return true;
    if (pixel.mask != seed.mask)
        return false;
    const auto near = [tolerance](int value, int seedValue) {
        return -tolerance < value - seedValue && value - seedValue < tolerance;
    };
    return near(pixel.blue, seed.blue) && near(pixel.green, seed.green) &&
           near(pixel.red, seed.red);
}

// FillMatches (pixel, seed, tolerance, fill colour, transparent), in order:
// both transparent: member; masks differ: not; the pixel holds the fill
// colour and fill alpha: not; a transparent pass: exactly the seed's
// colour and alpha; otherwise within the tolerance of the seed.
constexpr bool FillMatches(const FillSample& pixel, const FillSample& seed, int tolerance,
                           const FillSample& fill, bool transparent) {
    if (pixel.mask == 255 && seed.mask == 255)
        return true;
    if (pixel.mask != seed.mask)
        return false;
    if (pixel.blue == fill.blue && pixel.green == fill.green && pixel.red == fill.red &&
        pixel.alpha == fill.alpha)
        return false;
    if (transparent)
        return pixel.blue == seed.blue && pixel.green == seed.green && pixel.red == seed.red &&
               pixel.alpha == seed.alpha;
    return withinFillRegion(pixel, seed, tolerance);
}

// Seeds a fill may take: the larger of 10240 and 2 x width x height + 1.
int fillBudget(int width, int height);

// What a fill did.
struct FillOutcome {
    bool ran = false;            // false: outside the images, or not a fill at all
    int seedsTaken = 0;          // FillCounter at the end, both passes together
    int pixelsPainted = 0;       // pixels the last pass painted
    bool budgetSpent = false;    // the budget cut a pass short
    bool stackFull = false;      // a PushSeed failed
};

// One fill tool, owning its seed stack for its life (the editor window's).
class FloodFiller {
public:
    FloodFiller() = default;

    // FloodFill (M, C, x, y, paint colour, tolerance, transparent): the fill
    // tool's operation on mask and colour (pf24bit or pf32bit, same size).
    // Opaque: one pass with the paint colour and the low byte of its alpha.
    // Transparent: only from an opaque pixel; the marker pass with the
    // tolerance, then the clearing pass. A position outside either image
    // does nothing.
    FillOutcome FloodFill(platform::Bitmap& mask, platform::Bitmap& colour, int x, int y,
                          const PaintChoice& paint, int tolerance);

private:
    enum class PassKind { paint, marker, clear };
    struct PassResult {
        int painted = 0;
        bool stopped = false;
    };
    PassResult FillPass(int x0, int y0, platform::ColorRef fillColour, int tolerance,
                        bool transparent, std::uint8_t fillAlpha, PassKind kind);
    template <std::size_t Bytes, PassKind Kind>
    PassResult scanPass(int x0, int y0, const FillSample& fill, int tolerance, bool transparent);

    SeedStack seeds_;
    int FillCounter = 0;
    int budget_ = 0;
    bool budgetSpent_ = false;
    bool stackFull_ = false;
    platform::Bitmap* colour_ = nullptr;
    platform::Bitmap* mask_ = nullptr;
    // The running pass's members not painted yet, and the pixels the marker
    // pass painted; both column by column.
    std::vector<std::uint8_t> open_;
    std::vector<std::uint8_t> marked_;
};

} // namespace editor::core
