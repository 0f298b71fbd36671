#include "app/backdrop.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace app {

namespace {

struct Ray {
    double centre; // x of the ray's middle
    double width;  // spread of its soft edges
    double glow;   // 0..1, how much it lightens
};

// Uneven spacing and strength, so the rays look like light through a canopy
// rather than stripes.
constexpr std::array<Ray, 9> kRays{{
    {28, 9, 0.35},
    {71, 16, 0.55},
    {118, 6, 0.30},
    {152, 22, 0.60},
    {204, 10, 0.40},
    {243, 18, 0.50},
    {291, 7, 0.30},
    {333, 20, 0.55},
    {381, 12, 0.40},
}};

struct Shade {
    double red, green, blue;
};
constexpr Shade kTop{46, 172, 88};    // fresh green
constexpr Shade kBottom{24, 64, 178}; // deep blue

// A channel rounded to the nearest whole, halves up, as lround rounds it.
// Every channel lies between its shade (at least 24) and 255, which the
// rays lift it at most 45 % of the way to, so no clamping is needed; for a
// value of at least one half the sum with one half truncates exactly.
// Without a branch the loop below is done a few pixels at a time.
std::uint8_t channel(double value) {
    return static_cast<std::uint8_t>(static_cast<int>(value + 0.5));
}

} // namespace

platform::Bitmap makeBackdrop() {
    platform::Bitmap backdrop(kBackdropSize, kBackdropSize, platform::PixelFormat::pf24bit);
    std::array<double, kBackdropSize> light{};
    for (int x = 0; x < kBackdropSize; ++x) {
        double sum = 0;
        for (const Ray& ray : kRays) {
            const double d = (x - ray.centre) / ray.width;
            sum += ray.glow * std::exp(-d * d);
        }
        light[static_cast<std::size_t>(x)] = std::fmin(1.0, sum);
    }
    for (int y = 0; y < kBackdropSize; ++y) {
        const double t = static_cast<double>(y) / (kBackdropSize - 1);
        // Smooth ease so the middle is a clear blend of both.
        const double s = t * t * (3 - 2 * t);
        const Shade base{kTop.red + (kBottom.red - kTop.red) * s,
                         kTop.green + (kBottom.green - kTop.green) * s,
                         kTop.blue + (kBottom.blue - kTop.blue) * s};
        // The rays come from above and fade on their way down.
        const double strength = 0.45 * (1.0 - 0.6 * t);
        auto row = backdrop.scanLine(y);
        for (int x = 0; x < kBackdropSize; ++x) {
            const double lift = strength * light[static_cast<std::size_t>(x)];
            std::uint8_t* p = row.data() + 3 * static_cast<std::size_t>(x);
            p[0] = channel(base.blue + (255 - base.blue) * lift);
            p[1] = channel(base.green + (255 - base.green) * lift);
            p[2] = channel(base.red + (255 - base.red) * lift);
        }
    }
    return backdrop;
}

} // namespace app
