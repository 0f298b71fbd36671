/*
 * Fills a swatch pixel by pixel, with the plain paint colour or with that colour blended over a
 * checker repeated across it.
 */
#include "editor/core/paint_swatch.h"

#include <cstdint>

namespace editor::core {

namespace {

// The grey checker's level at a pixel of the swatch (its red byte; the
// checker is grey).
int greyLevel(const platform::Bitmap& checker, int x, int y) {
    // Returning here also keeps the remainders below from dividing by a zero side.
    if (checker.empty())
        return 255;
    return checker.pixel(x % checker.width(), y % checker.height()).red;
}

} // namespace

void drawPaintSwatch(platform::Bitmap& swatch, platform::ColorRef colour, int alpha,
                     bool withAlpha, const platform::Bitmap& checker) {
    for (int y = 0; y < swatch.height(); ++y) {
        for (int x = 0; x < swatch.width(); ++x) {
            if (!withAlpha || alpha >= 255) {
                swatch.setColour(x, y, colour);
                continue;
            }
            const int grey = greyLevel(checker, x, y);
            // The division truncates: channel 200 at alpha 128 over grey 255 gives (25600 + 32385)
            // / 255 = 227. For alpha 0 to 254 the result fits a byte.
            const auto mix = [&](int channel) {
                return static_cast<std::uint8_t>((channel * alpha + grey * (255 - alpha)) / 255);
            };
            swatch.setColour(x, y, platform::rgb(mix(platform::redOf(colour)),
                                                 mix(platform::greenOf(colour)),
                                                 mix(platform::blueOf(colour))));
        }
    }
}

} // namespace editor::core
