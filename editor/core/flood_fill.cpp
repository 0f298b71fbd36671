#include "editor/core/flood_fill.h"

#include "editor/core/mask.h"

#include <algorithm>

namespace editor::core {

namespace {

constexpr int kMinimumBudget = 10240;
// Seeds pack x and y into 16 bits each.
constexpr int kLargestSide = 65536;

bool fillable(const platform::Bitmap& colour, const platform::Bitmap& mask) {
    const auto format = colour.pixelFormat();
    return (format == platform::PixelFormat::pf24bit || format == platform::PixelFormat::pf32bit) &&
           mask.pixelFormat() == platform::PixelFormat::pf8bit;
}

} // namespace

int fillBudget(int width, int height) {
    const long long area = static_cast<long long>(std::max(width, 0)) * std::max(height, 0);
    return static_cast<int>(std::max<long long>(kMinimumBudget, 2 * area + 1));
}

// One pass, for a pixel size and a kind of pass known at compile time.
// Until a pixel is painted its membership cannot change (the pass writes
// only the pixels it paints), so it is worked out once for every pixel
// first; the walk then asks a byte, three times for each pixel it paints.
template <std::size_t Bytes, FloodFiller::PassKind Kind>
FloodFiller::PassResult FloodFiller::scanPass(int x0, int y0, const FillSample& fill,
                                              int tolerance, bool transparent) {
    PassResult result;
    const int w = std::min(colour_->width(), mask_->width());
    const int h = std::min(colour_->height(), mask_->height());
    std::vector<std::uint8_t*> colourRows(static_cast<std::size_t>(h));
    std::vector<std::uint8_t*> maskRows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        colourRows[static_cast<std::size_t>(y)] = colour_->scanLine(y).data();
        maskRows[static_cast<std::size_t>(y)] = mask_->scanLine(y).data();
    }
    const auto sample = [&](int x, int y) {
        const std::uint8_t* p =
            colourRows[static_cast<std::size_t>(y)] + Bytes * static_cast<std::size_t>(x);
        return FillSample{p[0], p[1], p[2], Bytes == 4 ? p[3] : std::uint8_t{0},
                          maskRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]};
    };
    // Column by column, as the pass walks down columns.
    const auto at = [h](int x, int y) {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(h) +
               static_cast<std::size_t>(y);
    };
    const FillSample seed = sample(x0, y0);

    // open_: a member not painted yet. A painted pixel never belongs again,
    // whatever it now holds. The marker pass marks every pixel of the
    // region, also those that held the marker colour before; the clearing
    // pass takes exactly what the marker pass painted.
    if constexpr (Kind == PassKind::clear) {
        open_ = marked_;
    } else {
        open_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        // The tests of withinFillRegion and FillMatches on the row bytes:
        // -t < v - s < t is v - s + t - 1 < 2t - 1 taken unsigned.
        const unsigned span = tolerance >= 1 ? 2u * static_cast<unsigned>(tolerance) - 1u : 0u;
        const auto near = [&](unsigned value, unsigned seedValue) {
            return value - seedValue + static_cast<unsigned>(tolerance) - 1u < span;
        };
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = colourRows[static_cast<std::size_t>(y)];
            const std::uint8_t* maskRow = maskRows[static_cast<std::size_t>(y)];
            for (int x = 0; x < w; ++x, row += Bytes) {
                const std::uint8_t m = maskRow[x];
                const unsigned blue = row[0], green = row[1], red = row[2];
                const unsigned alpha = Bytes == 4 ? row[3] : 0u;
                bool member;
                if (m == kTransparent && seed.mask == kTransparent)
                    member = true;
                else if (m != seed.mask)
                    member = false;
                else if (Kind == PassKind::paint && blue == fill.blue && green == fill.green &&
                         red == fill.red && alpha == fill.alpha)
                    member = false;
                else if (Kind == PassKind::paint && transparent)
                    member = blue == seed.blue && green == seed.green && red == seed.red &&
                             alpha == seed.alpha;
                else
                    member = near(blue, seed.blue) && near(green, seed.green) && near(red, seed.red);
                open_[at(x, y)] = member ? 1 : 0;
            }
        }
    }
    if constexpr (Kind == PassKind::marker)
        marked_.assign(open_.size(), 0);
    // Plain pointers and strides held by value: stores of bytes into the
    // images may alias anything reached through a reference, and the walk
    // would reload every address after every store.
    std::uint8_t* const open = open_.data();
    std::uint8_t* const marked = marked_.data();
    std::uint8_t* const colourBase = colour_->bits().data();
    std::uint8_t* const maskBase = mask_->bits().data();
    const std::size_t colourStride = colour_->bytesPerRow();
    const std::size_t maskStride = mask_->bytesPerRow();
    const std::size_t column = static_cast<std::size_t>(h);
    const std::uint8_t fillBlue = fill.blue, fillGreen = fill.green, fillRed = fill.red;
    const std::uint8_t fillAlpha = fill.alpha, fillMask = fill.mask;
    const auto belongs = [open, column](int x, int y) {
        return open[static_cast<std::size_t>(x) * column + static_cast<std::size_t>(y)] != 0;
    };
    const auto paint = [=](int x, int y) {
        std::uint8_t* p = colourBase + static_cast<std::size_t>(y) * colourStride +
                          Bytes * static_cast<std::size_t>(x);
        p[0] = fillBlue;
        p[1] = fillGreen;
        p[2] = fillRed;
        if constexpr (Bytes == 4)
            p[3] = fillAlpha;
        maskBase[static_cast<std::size_t>(y) * maskStride + static_cast<std::size_t>(x)] = fillMask;
        const std::size_t i = static_cast<std::size_t>(x) * column + static_cast<std::size_t>(y);
        open[i] = 0;
        if constexpr (Kind == PassKind::marker)
            marked[i] = 1;
    };

    seeds_.ClearSeeds();
    if (!seeds_.PushSeed(x0, y0)) {
        stackFull_ = true;
        result.stopped = true;
        return result;
    }
    if (Kind == PassKind::paint && fill.red == seed.red && fill.green == seed.green &&
        fill.blue == seed.blue && fill.alpha == seed.alpha)
        return result; // the region has the fill colour already

    while (const auto popped = seeds_.PopSeed()) {
        if (++FillCounter > budget_) {
            seeds_.ClearSeeds();
            budgetSpent_ = true;
            result.stopped = true;
            break;
        }
        const int x = popped->x;
        int i = popped->y;
        while (i >= 0 && belongs(x, i))
            --i;
        ++i;
        bool spanLeft = false;
        bool spanRight = false;
        while (i < h && belongs(x, i)) {
            paint(x, i);
            ++result.painted;
            bool pushed = true;
            if (x > 0) {
                const bool member = belongs(x - 1, i);
                if (!spanLeft && member) {
                    pushed = seeds_.PushSeed(x - 1, i);
                    spanLeft = true;
                } else if (spanLeft && !member) {
                    spanLeft = false;
                }
            }
            if (pushed && x < w - 1) {
                const bool member = belongs(x + 1, i);
                if (!spanRight && member) {
                    pushed = seeds_.PushSeed(x + 1, i);
                    spanRight = true;
                } else if (spanRight && !member) {
                    spanRight = false;
                }
            }
            if (!pushed) {
                // The pixels painted so far stay painted.
                stackFull_ = true;
                result.stopped = true;
                return result;
            }
            ++i;
        }
    }
    return result;
}

FloodFiller::PassResult FloodFiller::FillPass(int x0, int y0, platform::ColorRef fillColour,
                                              int tolerance, bool transparent,
                                              std::uint8_t fillAlpha, PassKind kind) {
    const FillSample fill{platform::blueOf(fillColour), platform::greenOf(fillColour),
                          platform::redOf(fillColour), fillAlpha,
                          transparent ? kTransparent : kOpaque};
    const bool fourBytes = colour_->pixelFormat() == platform::PixelFormat::pf32bit;
    switch (kind) {
    case PassKind::paint:
        return fourBytes ? scanPass<4, PassKind::paint>(x0, y0, fill, tolerance, transparent)
                         : scanPass<3, PassKind::paint>(x0, y0, fill, tolerance, transparent);
    case PassKind::marker:
        return fourBytes ? scanPass<4, PassKind::marker>(x0, y0, fill, tolerance, transparent)
                         : scanPass<3, PassKind::marker>(x0, y0, fill, tolerance, transparent);
    case PassKind::clear:
        return fourBytes ? scanPass<4, PassKind::clear>(x0, y0, fill, tolerance, transparent)
                         : scanPass<3, PassKind::clear>(x0, y0, fill, tolerance, transparent);
    }
    return {};
}

FillOutcome FloodFiller::FloodFill(platform::Bitmap& mask, platform::Bitmap& colour, int x, int y,
                                   const PaintChoice& paint, int tolerance) {
    FillOutcome outcome;
    if (FillCounter > 0 || !fillable(colour, mask))
        return outcome;
    const int w = std::min(colour.width(), mask.width());
    const int h = std::min(colour.height(), mask.height());
    if (x < 0 || y < 0 || x >= w || y >= h || w > kLargestSide || h > kLargestSide)
        return outcome;
    if (paint.transparent && maskAt(mask, x, y) != kOpaque)
        return outcome; // a click on a transparent pixel does nothing

    colour_ = &colour;
    mask_ = &mask;
    FillCounter = 0;
    budget_ = fillBudget(w, h);
    budgetSpent_ = false;
    stackFull_ = false;
    outcome.ran = true;
    if (!paint.transparent) {
        outcome.pixelsPainted =
            FillPass(x, y, paint.colour, tolerance, false,
                     static_cast<std::uint8_t>(paint.alpha & 0xFF), PassKind::paint)
                .painted;
    } else {
        const PassResult marking = FillPass(x, y, platform::rgb(1, 0, 0), tolerance, false, 255,
                                            PassKind::marker);
        outcome.pixelsPainted = marking.painted;
        if (!marking.stopped)
            outcome.pixelsPainted =
                FillPass(x, y, platform::rgb(0, 0, 0), 1, true, 0, PassKind::clear).painted;
    }
    outcome.seedsTaken = FillCounter;
    outcome.budgetSpent = budgetSpent_;
    outcome.stackFull = stackFull_;
    FillCounter = 0;
    colour_ = nullptr;
    mask_ = nullptr;
    return outcome;
}

} // namespace editor::core
