/*
 * Makes pixels near a key colour transparent in a colour image and its mask, in two ways that
 * share one colour test. ApplyTransparentColour rebuilds both images from a separate picture, so a
 * second run with another key starts afresh. ClearKeyColour edits them in place and only takes
 * pixels away, so running it again cannot bring back what an earlier key cleared.
 */
#include "editor/core/transparent_colour.h"

#include "editor/core/mask.h"

#include <algorithm>
#include <vector>

namespace editor::core {

void ApplyTransparentColour(const platform::Bitmap& picture, const TransparencyChoice& choice,
                            platform::Bitmap& colour, platform::Bitmap& mask) {
    const int width = picture.width();
    const int height = picture.height();
    const bool fourBytes = colour.pixelFormat() == platform::PixelFormat::pf32bit;
    // Replaces colour before any row of picture is read, so the two must not be the same bitmap.
    colour = platform::Bitmap(width, height,
                              fourBytes ? platform::PixelFormat::pf32bit
                                        : platform::PixelFormat::pf24bit);
    mask = makeMask(width, height);
    const std::size_t bytes = fourBytes ? 4 : 3;
    // A negative width cast straight to size_t would ask for an enormous buffer, hence the max.
    std::vector<platform::Rgba> row(static_cast<std::size_t>(std::max(width, 0)));
    for (int y = 0; y < height; ++y) {
        picture.readPixels(0, y, row);
        auto to = colour.scanLine(y);
        auto maskRow = mask.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const platform::Rgba p = row[static_cast<std::size_t>(x)];
            std::uint8_t* out = &to[bytes * static_cast<std::size_t>(x)];
            // With similarity 10 and a key blue of 100, blues 91 to 109 match; green and red must
            // pass as well.
            if (choice.enabled && ColourMatchesKey(p, choice.keyColour, choice.similarity)) {
                // A fresh bitmap is black with alpha 0 already.
                maskRow[static_cast<std::size_t>(x)] = kTransparent;
                continue;
            }
            out[0] = p.blue;
            out[1] = p.green;
            out[2] = p.red;
            if (fourBytes)
                out[3] = 255;
        }
    }
}

void ClearKeyColour(const TransparencyChoice& choice, platform::Bitmap& colour,
                    platform::Bitmap& mask) {
    if (!choice.enabled)
        return;
    const bool fourBytes = colour.pixelFormat() == platform::PixelFormat::pf32bit;
    const std::size_t bytes = fourBytes ? 4 : 3;
    for (int y = 0; y < colour.height(); ++y) {
        std::uint8_t* row = colour.scanLine(y).data();
        std::uint8_t* maskRow = mask.scanLine(y).data();
        for (int x = 0; x < colour.width(); ++x) {
            std::uint8_t* p = row + bytes * static_cast<std::size_t>(x);
            // At 32 bits the alpha alone decides and the mask is not consulted; at 24 bits there
            // is only the mask to go by.
            const bool shown = fourBytes ? p[3] != 0 : maskRow[x] != kTransparent;
            if (!shown || !ColourMatchesKey(platform::Rgba{p[0], p[1], p[2], 0}, choice.keyColour,
                                            choice.similarity))
                continue;
            // Clears the alpha too when bytes is 4, so a later pass counts the pixel as no longer
            // shown.
            std::fill(p, p + bytes, std::uint8_t{0});
            maskRow[x] = kTransparent;
        }
    }
}

} // namespace editor::core
