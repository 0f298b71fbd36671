#pragma once
// The transparent colour page's step: every pixel within the similarity of
// the key colour becomes transparent, every other pixel opaque.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"

namespace editor::core {

struct TransparencyChoice {
    bool enabled = false;                 // CheckBox1
    platform::ColorRef keyColour = 0;     // KeyColour, 0x00BBGGRR
    int similarity = 1;                   // TrackBar5, 1 .. 255
};

// -t < p.c - k.c < t for blue, green and red (signed); alpha not compared.
// With t = 1 only the key colour itself matches.
constexpr bool ColourMatchesKey(platform::Rgba pixel, platform::ColorRef key, int similarity) {
    const auto within = [similarity](int value, int keyValue) {
        return -similarity < value - keyValue && value - keyValue < similarity;
    };
    return within(pixel.blue, platform::blueOf(key)) &&
           within(pixel.green, platform::greenOf(key)) && within(pixel.red, platform::redOf(key));
}

// ApplyTransparentColour: rebuilds colour and mask at picture's size from
// picture (Image2, as BuildWorkingImages left it). colour stays pf32bit if
// it is, otherwise it becomes pf24bit. Matching pixels (only while enabled):
// mask 255, colour 0, 0, 0, alpha 0; every other pixel: mask 0, its own
// blue, green, red and alpha 255. The caller redraws the preview (Image3)
// with DrawIconOnPatternCentred.
void ApplyTransparentColour(const platform::Bitmap& picture, const TransparencyChoice& choice,
                            platform::Bitmap& colour, platform::Bitmap& mask);

// The key colour on images that keep their own transparency (a picture
// with alpha, an icon with its mask): only while enabled, every pixel still
// shown whose colour matches becomes transparent (mask 255, colour black,
// alpha 0); every other pixel is left as it is.
void ClearKeyColour(const TransparencyChoice& choice, platform::Bitmap& colour,
                    platform::Bitmap& mask);

} // namespace editor::core
