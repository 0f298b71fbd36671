#include "editor/core/flood_fill.h"

#include "editor/core/mask.h"

#include <algorithm>

namespace editor::core {

namespace {

constexpr int kMinimumBudget = 10240;
// Seeds pack x and y into 16 bits each.
constexpr int kLargestSide = 65536;

// Steps 1, 2 and 5 of the membership test: the mask decides, then the
// tolerance around the seed.
bool withinRegion(const FillSample& p, const FillSample& seed, int t) {
    if (p.mask == kTransparent && seed.mask == kTransparent)
        return true;
    if (p.mask != seed.mask)
        return false;
    const auto near = [t](int value, int seedValue) {
        return -t < value - seedValue && value - seedValue < t;
    };
    return near(p.blue, seed.blue) && near(p.green, seed.green) && near(p.red, seed.red);
}

// The colour image and mask a pass works on, by row address.
class FillImages {
public:
    FillImages(platform::Bitmap& colour, platform::Bitmap& mask, int width, int height)
        : width_(width), bytes_(colour.pixelFormat() == platform::PixelFormat::pf32bit ? 4 : 3) {
        colourRows_.reserve(static_cast<std::size_t>(height));
        maskRows_.reserve(static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            colourRows_.push_back(colour.scanLine(y).data());
            maskRows_.push_back(mask.scanLine(y).data());
        }
    }

    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(x);
    }
    FillSample sample(int x, int y) const {
        const std::uint8_t* p = colourRows_[static_cast<std::size_t>(y)] +
                                bytes_ * static_cast<std::size_t>(x);
        return FillSample{p[0], p[1], p[2], bytes_ == 4 ? p[3] : std::uint8_t{0},
                          maskRows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]};
    }
    void paint(int x, int y, const FillSample& fill) {
        std::uint8_t* p =
            colourRows_[static_cast<std::size_t>(y)] + bytes_ * static_cast<std::size_t>(x);
        p[0] = fill.blue;
        p[1] = fill.green;
        p[2] = fill.red;
        if (bytes_ == 4)
            p[3] = fill.alpha;
        maskRows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = fill.mask;
    }

private:
    int width_;
    std::size_t bytes_;
    std::vector<std::uint8_t*> colourRows_;
    std::vector<std::uint8_t*> maskRows_;
};

bool fillable(const platform::Bitmap& colour, const platform::Bitmap& mask) {
    const auto format = colour.pixelFormat();
    return (format == platform::PixelFormat::pf24bit || format == platform::PixelFormat::pf32bit) &&
           mask.pixelFormat() == platform::PixelFormat::pf8bit;
}

} // namespace

bool FillMatches(const FillSample& pixel, const FillSample& seed, int tolerance,
                 const FillSample& fill, bool transparent) {
    if (pixel.mask == kTransparent && seed.mask == kTransparent)
        return true;
    if (pixel.mask != seed.mask)
        return false;
    if (pixel.blue == fill.blue && pixel.green == fill.green && pixel.red == fill.red &&
        pixel.alpha == fill.alpha)
        return false;
    if (transparent)
        return pixel.blue == seed.blue && pixel.green == seed.green && pixel.red == seed.red &&
               pixel.alpha == seed.alpha;
    return withinRegion(pixel, seed, tolerance);
}

int fillBudget(int width, int height) {
    const long long area = static_cast<long long>(std::max(width, 0)) * std::max(height, 0);
    return static_cast<int>(std::max<long long>(kMinimumBudget, 2 * area + 1));
}

FloodFiller::PassResult FloodFiller::FillPass(int x0, int y0, platform::ColorRef fillColour,
                                              int tolerance, bool transparent,
                                              std::uint8_t fillAlpha, PassKind kind) {
    PassResult result;
    seeds_.ClearSeeds();
    const int w = std::min(colour_->width(), mask_->width());
    const int h = std::min(colour_->height(), mask_->height());
    FillImages images(*colour_, *mask_, w, h);
    const FillSample seed = images.sample(x0, y0);
    const FillSample fill{platform::blueOf(fillColour), platform::greenOf(fillColour),
                          platform::redOf(fillColour), fillAlpha,
                          transparent ? kTransparent : kOpaque};
    painted_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);

    // A painted pixel never belongs again, whatever it now holds. The marker
    // pass marks every pixel of the region, also those that held the marker
    // colour before; the clearing pass takes exactly what the marker pass
    // painted.
    const auto belongs = [&](int x, int y) {
        const std::size_t i = images.index(x, y);
        if (painted_[i])
            return false;
        switch (kind) {
        case PassKind::paint:
            return FillMatches(images.sample(x, y), seed, tolerance, fill, transparent);
        case PassKind::marker:
            return withinRegion(images.sample(x, y), seed, tolerance);
        case PassKind::clear:
            return marked_[i] != 0;
        }
        return false;
    };

    if (!seeds_.PushSeed(x0, y0)) {
        stackFull_ = true;
        result.stopped = true;
        return result;
    }
    if (kind == PassKind::paint && fill.red == seed.red && fill.green == seed.green &&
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
            images.paint(x, i, fill);
            painted_[images.index(x, i)] = 1;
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
        marked_.swap(painted_);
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
