/*
 * Turns a colour image and its mask into the form one item of the depth list asks for.
 * ConvertToDepth picks the steps: items below 32 bits first go through FlattenAlpha, which settles
 * alpha into colour and mask at 24 bits, and are then reduced further; the 32-bit item keeps alpha
 * or, for the finish, builds it from the mask. Targets are rewritten while sources are still read,
 * so C and M must start as separate copies of S and SM. previewDepth converts copies and reads the
 * originals, while FinishImages copies the originals and converts them in place.
 */
#include "editor/core/depth_conversion.h"

#include "editor/core/mask.h"
#include "editor/core/picture_alpha.h"

#include <algorithm>

namespace editor::core {

namespace {

using platform::PixelFormat;

// Any format but pf32bit counts as 3 bytes, so a source must be pf24bit or pf32bit. ConvertToDepth
// passes a T that FlattenAlpha has just made pf24bit.
std::size_t bytesOf(const platform::Bitmap& bitmap) {
    return bitmap.pixelFormat() == PixelFormat::pf32bit ? 4 : 3;
}

} // namespace

std::optional<int> depthItemForBits(int bits) {
    const auto found = std::find(kDepthItemBits.begin(), kDepthItemBits.end(), bits);
    if (found == kDepthItemBits.end())
        return std::nullopt;
    // The position in the table is the item number: 16 bits gives 3, while 15 bits is not in the
    // table and gives nothing.
    return static_cast<int>(found - kDepthItemBits.begin());
}

std::optional<int> depthItemFor(const platform::Bitmap& colour) {
    switch (colour.pixelFormat()) {
    case PixelFormat::pf1bit:
    case PixelFormat::pf4bit:
    case PixelFormat::pf8bit:
    case PixelFormat::pf16bit:
    case PixelFormat::pf24bit:
    case PixelFormat::pf32bit:
        return depthItemForBits(colour.bitsPerPixel());
    default:
        return std::nullopt;
    }
}

bool alphaControlsVisible(const platform::Bitmap& colour, std::optional<int> item) {
    // An empty item also compares unequal to 5, so a pf32bit image shows the controls while
    // nothing is chosen.
    return colour.pixelFormat() == PixelFormat::pf32bit && item != 5;
}

// D must come in holding S's picture and DM its mask: the early returns leave both with their
// contents, changed in format only.
void FlattenAlpha(platform::Bitmap& D, const platform::Bitmap& S, int alphaThreshold,
                  platform::Bitmap& DM, platform::ColorRef canvasColour) {
    D.setPixelFormat(PixelFormat::pf24bit);
    ensureEightBitMask(DM);
    if (S.pixelFormat() != PixelFormat::pf32bit || alphaThreshold == kAlphaThresholdOff)
        return;
    // With alpha 0 in every pixel the mask alone says what is transparent; any threshold above 0
    // would turn the whole picture black and transparent here.
    if (!S.hasAlpha())
        return;
    // Blue, green, red, the byte order of the pixels, so that one index c serves source, target
    // and background.
    const int background[3] = {platform::blueOf(canvasColour), platform::greenOf(canvasColour),
                               platform::redOf(canvasColour)};
    const int width = std::min({D.width(), S.width(), DM.width()});
    const int height = std::min({D.height(), S.height(), DM.height()});
    for (int y = 0; y < height; ++y) {
        const auto from = S.scanLine(y);
        auto to = D.scanLine(y);
        auto maskRow = DM.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* s = &from[4 * static_cast<std::size_t>(x)];
            std::uint8_t* d = &to[3 * static_cast<std::size_t>(x)];
            const int alpha = s[3];
            // At threshold 255 only alpha 255 survives, so nothing is really blended. At 128,
            // alpha 127 is cut out and 128 is blended.
            if (alpha < alphaThreshold) {
                d[0] = d[1] = d[2] = 0;
                maskRow[static_cast<std::size_t>(x)] = kTransparent;
                continue;
            }
            // With colour 200, alpha 128 and background 255 this gives 100 + 127 = 227. The two
            // weights add up to 255, so the sum cannot pass 255.
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>(s[c] * alpha / 255 +
                                                 background[c] * (255 - alpha) / 255);
            maskRow[static_cast<std::size_t>(x)] = kOpaque;
        }
    }
}

void ToMonochrome(platform::Bitmap& D, const platform::Bitmap& S) {
    // D gives only its size; its pixels are never read. The picture is built apart and replaces D
    // at the end, in pf1bit whatever format D had.
    platform::Bitmap result(D.width(), D.height(), PixelFormat::pf1bit);
    const std::size_t bytes = bytesOf(S);
    const int width = std::min(D.width(), S.width());
    const int height = std::min(D.height(), S.height());
    for (int y = 0; y < height; ++y) {
        const auto from = S.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* s = &from[bytes * static_cast<std::size_t>(x)];
            // Only pure black stays black (so every transparent pixel).
            result.setIndex(x, y, (s[0] | s[1] | s[2]) != 0 ? 1 : 0);
        }
    }
    D = std::move(result);
}

void ToRgb565(platform::Bitmap& D, const platform::Bitmap& S) {
    const std::size_t bytes = bytesOf(S);
    const int width = std::min(D.width(), S.width());
    const int height = std::min(D.height(), S.height());
    for (int y = 0; y < height; ++y) {
        const auto from = S.scanLine(y);
        auto to = D.scanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* s = &from[bytes * static_cast<std::size_t>(x)];
            // The three fields do not overlap, so adding joins them. Blue 255, green 128, red 64
            // give 31 + 1024 + 16384 = 17439 (0x441F), stored low byte first as 1F, 44.
            const unsigned word = (s[0] >> 3) + ((s[1] >> 2) << 5) + ((s[2] >> 3) << 11);
            to[2 * static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(word & 0xFF);
            to[2 * static_cast<std::size_t>(x) + 1] = static_cast<std::uint8_t>(word >> 8);
        }
    }
}

void AlphaFromMask(platform::Bitmap& D, const platform::Bitmap& S, platform::Bitmap& DM,
                   const platform::Bitmap& SM) {
    // An image with alpha keeps it, and its mask is made to agree: 255
    // exactly where the alpha is 0. One whose alpha bytes are all 0 is drawn
    // through its mask, so it takes its alpha from the mask like the others.
    if (S.pixelFormat() == PixelFormat::pf32bit && S.hasAlpha()) {
        ensureEightBitMask(DM);
        // The mask takes D's size before it is filled from S. D itself is left alone on this path,
        // since it already holds the same picture with its alpha.
        DM.setSize(D.width(), D.height());
        maskFromAlpha(S, DM);
        return;
    }
    D.setPixelFormat(PixelFormat::pf32bit);
    ensureEightBitMask(DM);
    // SM is only read, so a copy is brought to the 8-bit form that maskAt is used on below.
    platform::Bitmap sourceMask = SM;
    ensureEightBitMask(sourceMask);
    const int width = std::min(D.width(), sourceMask.width());
    const int height = std::min(D.height(), sourceMask.height());
    for (int y = 0; y < D.height(); ++y) {
        auto to = D.scanLine(y);
        for (int x = 0; x < D.width(); ++x) {
            // The range test must come before maskAt. Pixels beyond a smaller mask become opaque:
            // with D 32 wide and a mask 16 wide, columns 16 to 31 get alpha 255.
            const bool transparent =
                x < width && y < height && maskAt(sourceMask, x, y) == kTransparent;
            to[4 * static_cast<std::size_t>(x) + 3] = transparent ? 0 : 255;
        }
    }
}

void ConvertToDepth(platform::Bitmap& C, platform::Bitmap& M, const platform::Bitmap& S,
                    const platform::Bitmap& SM, const DepthChoice& choice, ConversionUse use) {
    if (!choice.item)
        return;
    const int a = choice.alphaThreshold;
    switch (*choice.item) {
    case 0: {
        FlattenAlpha(C, S, a, M, choice.canvasColour);
        const platform::Bitmap T = C;
        ToMonochrome(C, T);
        return;
    }
    case 1:
        FlattenAlpha(C, S, a, M, choice.canvasColour);
        C.setPixelFormat(PixelFormat::pf4bit);
        return;
    case 2:
        FlattenAlpha(C, S, a, M, choice.canvasColour);
        C.setPixelFormat(PixelFormat::pf8bit);
        return;
    case 3: {
        FlattenAlpha(C, S, a, M, choice.canvasColour);
        // The 24-bit pixels are kept before C changes format. The format change supplies the
        // two-byte layout, and ToRgb565 then overwrites its pixels with values worked out from T.
        const platform::Bitmap T = C;
        C.setPixelFormat(PixelFormat::pf16bit);
        ToRgb565(C, T);
        return;
    }
    case 4:
        FlattenAlpha(C, S, a, M, choice.canvasColour);
        C.setPixelFormat(PixelFormat::pf24bit);
        return;
    case 5:
        if (use == ConversionUse::finish)
            AlphaFromMask(C, S, M, SM);
        C.setPixelFormat(PixelFormat::pf32bit);
        return;
    default:
        return;
    }
}

platform::IconImage previewDepth(const platform::Bitmap& ColorBitmap,
                                 const platform::Bitmap& MaskBitmap, const DepthChoice& choice) {
    platform::Bitmap colour = ColorBitmap;
    platform::Bitmap mask = MaskBitmap;
    ConvertToDepth(colour, mask, ColorBitmap, MaskBitmap, choice, ConversionUse::preview);
    return platform::IconImage(std::move(colour), std::move(mask));
}

void FinishImages(platform::Bitmap& ColorBitmap, platform::Bitmap& MaskBitmap,
                  const DepthChoice& choice) {
    // Without these copies the first format change on ColorBitmap would destroy the alpha that
    // FlattenAlpha still has to read.
    const platform::Bitmap S = ColorBitmap;
    const platform::Bitmap SM = MaskBitmap;
    ConvertToDepth(ColorBitmap, MaskBitmap, S, SM, choice, ConversionUse::finish);
    // ConvertToDepth returns at once when no item is chosen, so the mask is brought to 8 bits here
    // for that case too.
    ensureEightBitMask(MaskBitmap);
}

} // namespace editor::core
