// The size page's working images checked pixel by pixel against a plain
// computation written here from the rules the editor follows: the mask from
// the alpha, the preview over the canvas colour; for an opaque picture the
// mask shrunk black on white, the colour by area average (smooth) or black
// on white, black where transparent; for a picture with alpha, colour and
// alpha together (the premultiplied area average, or one nearest pixel) and
// the mask from the result's alpha; and the unscaled placement.
#include "editor/core/icon_pipeline.h"
#include "editor/core/mask.h"
#include "editor/core/size_area.h"
#include "editor/core/source_picture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using editor::core::SizeChoice;
using editor::core::WorkingImages;
using platform::Bitmap;
using platform::PixelFormat;
using platform::Rgba;

// A picture of random colours whose alpha has runs of 0, of 255 and of
// partial values, so the mask, the blend and the shrink all have work.
Bitmap randomPicture(int width, int height, PixelFormat format, std::uint32_t seed) {
    // Every pixel of this picture follows from the size, the format and the seed, so a failing
    // case fails the same way on the next run.
    Bitmap picture(width, height, format);
    std::uint32_t state = seed;
    const auto next = [&state] {
        // A linear congruential step: the unsigned 32-bit product wraps modulo 2^32, which is well
        // defined. The low bits of such a generator repeat after short periods, so the byte is
        // taken from the top eight bits.
        state = state * 1664525u + 1013904223u;
        return static_cast<std::uint8_t>(state >> 24);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Cells of 7 by 5 pixels take the bands in turn along both axes. At x = 15, y = 0 the
            // band is 15 / 7 = 2, a random alpha; at x = 15, y = 10 it is (2 + 2) % 4 = 0, fully
            // transparent. Bands 1 and 3 are both opaque.
            const int band = (x / 7 + y / 5) % 4;
            const std::uint8_t alpha = band == 0 ? 0 : band == 1 ? 255 : band == 2 ? next() : 255;
            // The elements of a braced list are evaluated left to right, so the three draws reach
            // blue, green and red in a fixed order. In band 2 the alpha has already taken a draw
            // before them. Clear pixels get random colours too, which shows whether hidden colour
            // leaks into a result.
            picture.setPixel(x, y, Rgba{next(), next(), next(), alpha});
        }
    return picture;
}

// What the preview holds: the picture over the canvas colour by its alpha
// (when it has any), through its mask otherwise.
std::vector<Rgba> referencePreview(const Bitmap& source, const Bitmap& mask, bool blended,
                                   platform::ColorRef canvas) {
    // Filled row by row, so the pixel at x, y is found at y * width + x; the stretched reference
    // reads it by that index.
    std::vector<Rgba> preview;
    // Rgba lists blue first, so the canvas colour is taken apart in that order, not red first.
    const Rgba bg{platform::blueOf(canvas), platform::greenOf(canvas), platform::redOf(canvas), 0};
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const Rgba p = source.pixel(x, y);
            Rgba out;
            if (blended) {
                const auto mix = [&](int s, int d) {
                    // The 127 rounds the division to the nearest value instead of down. For s =
                    // 200, alpha 128 and d = 40: 25600 + 5080 + 127 = 30807, and 30807 / 255 gives
                    // 120. Alpha 255 gives s itself and alpha 0 gives d.
                    return static_cast<std::uint8_t>((s * p.alpha + d * (255 - p.alpha) + 127) / 255);
                };
                out = Rgba{mix(p.blue, bg.blue), mix(p.green, bg.green), mix(p.red, bg.red), 0};
            } else {
                // AND with the mask, XOR with the colour.
                const bool clear = editor::core::maskAt(mask, x, y) == 255;
                // A mask of 255 keeps the canvas through the AND, so the XOR mixes the colour into
                // it and only a black pixel leaves the canvas as it was. A mask of 0 wipes the
                // canvas, and the XOR then leaves the plain picture colour.
                out = clear ? Rgba{static_cast<std::uint8_t>(bg.blue ^ p.blue),
                                   static_cast<std::uint8_t>(bg.green ^ p.green),
                                   static_cast<std::uint8_t>(bg.red ^ p.red), 0}
                            : Rgba{p.blue, p.green, p.red, 0};
            }
            // The blend sets the colour only. The alpha byte of a 32-bit picture is carried
            // through unchanged, and other formats hold 0 there.
            out.alpha = source.pixelFormat() == PixelFormat::pf32bit ? p.alpha : 0;
            preview.push_back(out);
        }
    return preview;
}

// Source indices that fall on each target index of an axis, black on
// white: all of them when shrinking (s * target / source), the nearest one
// (t * source / target) otherwise.
std::vector<std::vector<int>> groupsOf(int source, int target) {
    // When shrinking, each source index lands in exactly one group and no group stays empty. From
    // 47 to 32, sources 0 and 1 give 0 and 32 / 47 = 0, while source 2 gives 64 / 47 = 1. When not
    // shrinking, each group holds one index and indices may repeat: from 20 to 32, targets 0 and 1
    // both take source 0.
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(target));
    if (target < source) {
        for (int s = 0; s < source; ++s)
            groups[static_cast<std::size_t>(s * target / source)].push_back(s);
    } else {
        for (int t = 0; t < target; ++t)
            groups[static_cast<std::size_t>(t)].push_back(t * source / target);
    }
    return groups;
}

// The weights of an axis for the area average (shrinking) or the bilinear
// interpolation around the pixel centre (enlarging).
std::vector<std::vector<std::pair<int, double>>> weightsOf(int source, int target) {
    // For each target index, the source indices it draws on with their shares, which add up to 1.
    // The two axes are worked out apart and multiplied by the callers, so one axis can shrink
    // while the other grows.
    std::vector<std::vector<std::pair<int, double>>> weights(static_cast<std::size_t>(target));
    const double scale = static_cast<double>(source) / target;
    for (int t = 0; t < target; ++t) {
        auto& w = weights[static_cast<std::size_t>(t)];
        // Equal sizes take this branch as well: the scale is then 1 and each target pixel covers
        // just its own source pixel with weight 1.
        if (target <= source) {
            const double begin = t * scale;
            const double end = (t + 1) * scale;
            for (int s = 0; s < source; ++s) {
                // The length that source pixel s, from s to s + 1, shares with the target's span;
                // zero or less means they do not overlap. From 47 to 32 the scale is 1.46875, so
                // target 0 covers all of source 0 and 0.46875 of source 1, giving weights of about
                // 0.681 and 0.319.
                const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
                if (covered > 0)
                    w.emplace_back(s, covered / scale);
            }
        } else {
            // Maps the target pixel's centre to source pixel centres. From 20 to 32, target 1
            // gives 1.5 * 0.625 - 0.5 = 0.4375, so source 0 weighs 0.5625 and source 1 weighs
            // 0.4375. Target 0 would give -0.1875 and is clamped to 0, so the edges repeat the
            // border pixel and do not read outside.
            const double centre = std::clamp((t + 0.5) * scale - 0.5, 0.0, source - 1.0);
            const int low = static_cast<int>(centre);
            const int high = std::min(low + 1, source - 1);
            w.emplace_back(low, 1.0 - (centre - low));
            // At the last source pixel both neighbours are the same index, and the first entry
            // already carries the full weight.
            if (high != low)
                w.emplace_back(high, centre - low);
        }
    }
    return weights;
}

// The expected colour and mask of an unpremultiplied result, both row by row, so that one index y
// * W + x serves the two.
struct Reference {
    std::vector<Rgba> colour; // W x H
    std::vector<std::uint8_t> mask;
};

// Colour comes from the preview, mask from the source mask. Both go through the same groups of
// source pixels, and smoothing then replaces only the colour.
Reference referenceStretched(const Bitmap& source, const Bitmap& sourceMask,
                             const std::vector<Rgba>& preview, int W, int H, bool smooth) {
    const int Ws = source.width();
    const int Hs = source.height();
    Reference ref;
    const auto gx = groupsOf(Ws, W);
    const auto gy = groupsOf(Hs, H);
    const auto wx = weightsOf(Ws, W);
    const auto wy = weightsOf(Hs, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // All bits set is the neutral start for the ANDs below. The mask ends at 255 only when
            // every source pixel of the group is clear; a single opaque 0 makes the target pixel
            // opaque.
            std::uint8_t m = 255;
            Rgba c{255, 255, 255, 255};
            for (int sy : gy[static_cast<std::size_t>(y)])
                for (int sx : gx[static_cast<std::size_t>(x)]) {
                    m &= editor::core::maskAt(sourceMask, sx, sy);
                    const Rgba p = preview[static_cast<std::size_t>(sy * Ws + sx)];
                    // A bitwise AND per channel, so black wins over white. It works on the bits
                    // and is not a minimum: 200 & 100 is 64, darker than either.
                    c = Rgba{static_cast<std::uint8_t>(c.blue & p.blue),
                             static_cast<std::uint8_t>(c.green & p.green),
                             static_cast<std::uint8_t>(c.red & p.red), 0};
                }
            // The average replaces the ANDed colour, while the mask keeps the value found from the
            // groups. Each source pixel counts with the product of its column and row weights, and
            // rounding waits until the whole sum is made.
            if (smooth) {
                double sum[3] = {0, 0, 0};
                for (const auto& [sy, ky] : wy[static_cast<std::size_t>(y)])
                    for (const auto& [sx, kx] : wx[static_cast<std::size_t>(x)]) {
                        const Rgba p = preview[static_cast<std::size_t>(sy * Ws + sx)];
                        sum[0] += p.blue * kx * ky;
                        sum[1] += p.green * kx * ky;
                        sum[2] += p.red * kx * ky;
                    }
                const auto round = [](double v) {
                    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
                };
                c = Rgba{round(sum[0]), round(sum[1]), round(sum[2]), 0};
            }
            // Must come after the smoothing, which would otherwise put colour back into a clear
            // pixel, and before the alpha is set, since this assignment resets the alpha too.
            if (m == 255)
                c = Rgba{};
            if (source.pixelFormat() == PixelFormat::pf32bit)
                c.alpha = source.pixel(Ws * x / W, Hs * y / H).alpha;
            ref.colour.push_back(c);
            ref.mask.push_back(m);
        }
    return ref;
}

// A picture drawn by its alpha: smooth, the area average of the
// premultiplied pixels (kept premultiplied here, in doubles, for the
// comparison); rough, the nearest pixel Ws * x / W, black where clear.
struct AlphaReference {
    // The colour channels are scaled by alpha / 255, while the alpha itself stays on the 0 to 255
    // scale. The values are left unrounded, so that any rounding found by the comparison is the
    // result's own.
    std::vector<std::array<double, 4>> premultiplied; // blue, green, red, alpha
};

// Works from the source pixels and not from the preview, so the canvas colour has no part in the
// expected result.
AlphaReference referenceByAlpha(const Bitmap& source, int W, int H, bool smooth) {
    const int Ws = source.width();
    const int Hs = source.height();
    const auto wx = weightsOf(Ws, W);
    const auto wy = weightsOf(Hs, H);
    AlphaReference ref;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            std::array<double, 4> sum{0, 0, 0, 0};
            if (smooth) {
                for (const auto& [sy, ky] : wy[static_cast<std::size_t>(y)])
                    for (const auto& [sx, kx] : wx[static_cast<std::size_t>(x)]) {
                        const Rgba p = source.pixel(sx, sy);
                        // Weighting by alpha keeps the hidden colour of clear pixels out of the
                        // average. A blue of 200 at alpha 51 contributes 200 * 0.2 = 40 before the
                        // area weights, and at alpha 0 it contributes nothing.
                        const double a = p.alpha / 255.0;
                        sum[0] += p.blue * a * kx * ky;
                        sum[1] += p.green * a * kx * ky;
                        sum[2] += p.red * a * kx * ky;
                        sum[3] += p.alpha * kx * ky;
                    }
            } else {
                // Integer division picks the nearest pixel by rounding down. From 47 to 32, column
                // 1 reads 47 / 32 = 1 and column 31 reads 1457 / 32 = 45, so the index stays below
                // the source width.
                const Rgba p = source.pixel(Ws * x / W, Hs * y / H);
                const double a = p.alpha / 255.0;
                sum = {p.blue * a, p.green * a, p.red * a, double(p.alpha)};
            }
            ref.premultiplied.push_back(sum);
        }
    return ref;
}

// The offsets say where the picture's top left corner lies on the icon, and may be negative. With
// a width of 47 and ox = -20, icon column 0 shows source column 20, and columns 27 to 31 lie past
// the picture's right edge.
Reference referenceUnscaled(const Bitmap& source, const Bitmap& sourceMask, int W, int H, int ox,
                            int oy) {
    Reference ref;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int sx = x - ox;
            const int sy = y - oy;
            const bool inside = sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height();
            // Inside the picture, colour and alpha are copied as they are, even under a clear mask
            // pixel. Outside it the icon is black and transparent.
            ref.colour.push_back(inside ? source.pixel(sx, sy) : Rgba{});
            ref.mask.push_back(inside ? editor::core::maskAt(sourceMask, sx, sy) : 255);
        }
    return ref;
}

// One picture and one size choice. The name also becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct BuildCase {
    std::string name;
    int sourceWidth;
    int sourceHeight;
    PixelFormat format;
    SizeChoice choice;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BuildCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.name; }

class BuildWorkingImagesTest : public ::testing::TestWithParam<BuildCase> {};

// Runs the three pipeline steps on one picture and checks what each leaves behind, in the order it
// was made. 32-bit stretched cases are compared by premultiplied values and return early; the
// others go on to the byte comparison below.
TEST_P(BuildWorkingImagesTest, MatchesThePlainComputation) {
    const BuildCase& c = GetParam();
    // Three different channel values, so that swapped red and blue would show up in the blended
    // preview.
    const platform::ColorRef canvas = platform::rgb(40, 160, 220);
    const Bitmap picture = randomPicture(c.sourceWidth, c.sourceHeight, c.format, 7);

    WorkingImages images;
    images.SourceBitmap = picture;
    // The order matters: this step sets up the source mask, the preview is checked against that
    // mask and the canvas, and the working images are built last.
    const auto prepared = editor::core::prepareSourcePicture(images, true);
    const bool withAlpha = c.format == PixelFormat::pf32bit;
    EXPECT_EQ(prepared.IconMode, withAlpha ? 1 : 0);
    editor::core::BuildPreviewBitmap(images, canvas);
    editor::core::BuildWorkingImages(images, c.choice);

    // The mask from the alpha: 0 transparent, anything else opaque; a
    // picture without alpha is opaque with alpha 255.
    Bitmap source = picture;
    // Only clear pixels are written, so this relies on makeMask giving a mask full of 0, which
    // means opaque.
    Bitmap sourceMask = editor::core::makeMask(c.sourceWidth, c.sourceHeight);
    for (int y = 0; y < c.sourceHeight; ++y)
        for (int x = 0; x < c.sourceWidth; ++x)
            if (withAlpha && picture.pixel(x, y).alpha == 0)
                sourceMask.scanLine(y)[static_cast<std::size_t>(x)] = 255;
    EXPECT_EQ(images.SourceMask, sourceMask);
    const auto preview = referencePreview(source, sourceMask, withAlpha, canvas);
    // ASSERT ends the test at the first wrong pixel. The stretched reference for a picture without
    // alpha is computed from this preview, so going on would only repeat the error.
    for (int y = 0; y < c.sourceHeight; ++y)
        for (int x = 0; x < c.sourceWidth; ++x)
            ASSERT_EQ(images.PreviewBitmap.pixel(x, y),
                      preview[static_cast<std::size_t>(y * c.sourceWidth + x)])
                << x << "," << y;

    const int W = c.choice.width;
    const int H = c.choice.height;
    // Checked with ASSERT because the loops below read pixels up to W and H; an image of another
    // size must stop the test here.
    ASSERT_EQ(images.ColorBitmap.width(), W);
    ASSERT_EQ(images.ColorBitmap.height(), H);
    if (withAlpha && c.choice.stretch) {
        // Colour and alpha resampled together: what is drawn (the
        // premultiplied colour) within a rounding of the reference, the
        // alpha too, the mask clear exactly where the alpha is 0, and black
        // colour there. Without smoothing every byte is the nearest pixel's.
        const AlphaReference ref = referenceByAlpha(source, W, H, c.choice.smooth);
        // Smooth: the premultiplied bytes, their average and the straight
        // bytes made of it each round once.
        const double tolerance = c.choice.smooth ? 1.5 : 0.5;
        int mismatches = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const auto& want = ref.premultiplied[static_cast<std::size_t>(y * W + x)];
                const Rgba got = images.ColorBitmap.pixel(x, y);
                const double a = got.alpha / 255.0;
                // The result holds straight colour, so it is multiplied by its alpha before
                // comparing. Straight bytes would be too strict at low alpha: at alpha 2, a
                // rounding of one premultiplied level moves the straight colour by about 127
                // levels, though what is drawn changes by only 1.
                const std::array<double, 4> drawn{got.blue * a, got.green * a, got.red * a,
                                                  double(got.alpha)};
                // The mask and the black under it allow no tolerance: the mask must be 255 exactly
                // where the result's alpha is 0, and 0 everywhere else.
                bool same = editor::core::maskAt(images.MaskBitmap, x, y) ==
                                (got.alpha == 0 ? 255 : 0) &&
                            (got.alpha != 0 || got.colour() == 0u);
                for (int k = 0; k < 4; ++k)
                    same = same && std::abs(drawn[static_cast<std::size_t>(k)] -
                                            want[static_cast<std::size_t>(k)]) <= tolerance;
                // The counter goes up for each wrong pixel, since the right side runs only when
                // the pixel differs. Only the first five are reported in full, and the total is
                // checked after the loops.
                if (!same && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": got " << int(got.blue) << " "
                                  << int(got.green) << " " << int(got.red) << " a"
                                  << int(got.alpha) << " m"
                                  << int(editor::core::maskAt(images.MaskBitmap, x, y))
                                  << ", want premultiplied " << want[0] << " " << want[1] << " "
                                  << want[2] << " a" << want[3];
            }
        EXPECT_EQ(mismatches, 0);
        return;
    }
    // What arrives here is a stretched picture without alpha or a placement without scaling in
    // either format.
    const Reference ref =
        c.choice.stretch
            ? referenceStretched(source, sourceMask, preview, W, H, c.choice.smooth)
            : referenceUnscaled(source, sourceMask, W, H, c.choice.offsetX, c.choice.offsetY);
    ASSERT_EQ(images.ColorBitmap.width(), W);
    ASSERT_EQ(images.ColorBitmap.height(), H);
    EXPECT_EQ(images.ColorBitmap.pixelFormat(), withAlpha ? PixelFormat::pf32bit : PixelFormat::pf24bit);
    EXPECT_EQ(images.MaskBitmap.pixelFormat(), PixelFormat::pf8bit);
    // The area average may round either way where a sum lies on a half.
    const int tolerance = c.choice.stretch && c.choice.smooth ? 1 : 0;
    int mismatches = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const auto i = static_cast<std::size_t>(y * W + x);
            const Rgba got = images.ColorBitmap.pixel(x, y);
            const Rgba want = ref.colour[i];
            // Colour may differ by the tolerance, but alpha and mask must be equal. For a 24-bit
            // picture the expected alpha is 0, whatever the reference holds.
            const bool same = std::abs(got.blue - want.blue) <= tolerance &&
                              std::abs(got.green - want.green) <= tolerance &&
                              std::abs(got.red - want.red) <= tolerance &&
                              got.alpha == (withAlpha ? want.alpha : 0) &&
                              editor::core::maskAt(images.MaskBitmap, x, y) == ref.mask[i];
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": got " << int(got.blue) << " "
                              << int(got.green) << " " << int(got.red) << " a" << int(got.alpha)
                              << " m" << int(editor::core::maskAt(images.MaskBitmap, x, y))
                              << ", want " << int(want.blue) << " " << int(want.green) << " "
                              << int(want.red) << " a" << int(want.alpha) << " m" << int(ref.mask[i]);
        }
    EXPECT_EQ(mismatches, 0);
    // The two images agree: transparent is black.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Only for stretched results: a placement copies clear source pixels with their
            // colour, and those are random here and need not be black.
            if (c.choice.stretch && editor::core::maskAt(images.MaskBitmap, x, y) == 255) {
                ASSERT_EQ(images.ColorBitmap.pixel(x, y).colour(), 0u);
            }
        }
}

// The values are given by position: width, height, stretch, smooth, then the two offsets.
// Stretching leaves the offsets at 0.
SizeChoice stretchedTo(int w, int h, bool smooth) { return SizeChoice{w, h, true, smooth, 0, 0}; }
// Smooth stays true here, but the unscaled reference does not look at it, so it must make no
// difference to the result.
SizeChoice placedAt(int w, int h, int ox, int oy) { return SizeChoice{w, h, false, true, ox, oy}; }

// The sizes are picked by what each axis does. 47x33 to 16x48 shrinks the width and enlarges the
// height, 1000x200 to 256x200 leaves the height alone, and 20x12 to 32x40 enlarges both. Among the
// placements, 6 and 10 centre 20x12 in 32x32, since (32 - 20) / 2 = 6 and (32 - 12) / 2 = 10, and
// -300 shows source columns 300 to 555.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BuildWorkingImagesTest,
    ::testing::Values(
        BuildCase{"Odd47x33To32Smooth", 47, 33, PixelFormat::pf32bit, stretchedTo(32, 32, true)},
        BuildCase{"Odd47x33To32Rough", 47, 33, PixelFormat::pf32bit, stretchedTo(32, 32, false)},
        BuildCase{"Wide1000x200To256x200Smooth", 1000, 200, PixelFormat::pf32bit,
                  stretchedTo(256, 200, true)},
        BuildCase{"Wide1000x200To256x200Rough", 1000, 200, PixelFormat::pf32bit,
                  stretchedTo(256, 200, false)},
        BuildCase{"Opaque47x33To32Smooth", 47, 33, PixelFormat::pf24bit, stretchedTo(32, 32, true)},
        BuildCase{"Small20x12To32x40Smooth", 20, 12, PixelFormat::pf32bit, stretchedTo(32, 40, true)},
        BuildCase{"Small20x12To32x40Rough", 20, 12, PixelFormat::pf24bit, stretchedTo(32, 40, false)},
        BuildCase{"Mixed47x33To16x48Smooth", 47, 33, PixelFormat::pf32bit, stretchedTo(16, 48, true)},
        BuildCase{"Placed47x33In32", 47, 33, PixelFormat::pf32bit, placedAt(32, 32, 0, 0)},
        BuildCase{"Placed47x33ShiftedLeftUp", 47, 33, PixelFormat::pf32bit, placedAt(32, 32, -20, -9)},
        BuildCase{"Placed20x12InTheMiddle", 20, 12, PixelFormat::pf24bit, placedAt(32, 32, 6, 10)},
        BuildCase{"Placed1000x200In256x200", 1000, 200, PixelFormat::pf32bit,
                  placedAt(256, 200, -300, 0)}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return info.param.name; });

// A zero width is tried on the working images and a zero height on the whole icon. The first
// leaves an empty bitmap, the second returns no value.
TEST(BuildWorkingImagesEdgeTest, ZeroSideBuildsNothing) {
    WorkingImages images;
    images.SourceBitmap = randomPicture(10, 10, PixelFormat::pf24bit, 3);
    editor::core::prepareSourcePicture(images, true);
    editor::core::BuildPreviewBitmap(images, 0xFFFFFF);
    editor::core::BuildWorkingImages(images, stretchedTo(0, 16, true));
    EXPECT_TRUE(images.ColorBitmap.empty());
    editor::core::IconSettings settings;
    settings.size = stretchedTo(16, 0, true);
    EXPECT_FALSE(editor::core::makeIconImage(images.SourceBitmap, settings).has_value());
}

// Each row builds a 3x2 picture of one alpha, except for a clear first pixel, and checks how that
// alpha is understood.
TEST(SourcePictureTest, AlphaDecidesTheMaskAndTheIconMode) {
    struct Row {
        const char* name;
        PixelFormat format;
        std::uint8_t alpha;   // every pixel's alpha but the first
        bool recognition;
        int iconMode;
        bool hasAlpha;
        std::uint8_t alphaAfter;
    };
    // A 32-bit picture whose alpha is 0 throughout counts as having none: it is opaque, and its
    // alpha becomes 255. With recognition off the alpha is still reported as present, but the icon
    // mode is 0 and the alpha is overwritten with 255.
    const Row rows[] = {
        {"AllZeroAlphaIsOpaque", PixelFormat::pf32bit, 0, true, 0, false, 255},
        {"AlphaMakesTheMask", PixelFormat::pf32bit, 200, true, 1, true, 200},
        {"RecognitionOffMakesItOpaque", PixelFormat::pf32bit, 200, false, 0, true, 255},
        {"TwentyFourBitsHasNoAlpha", PixelFormat::pf24bit, 0, true, 0, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WorkingImages images;
        images.SourceBitmap = Bitmap(3, 2, row.format);
        for (int x = 0; x < 3; ++x)
            for (int y = 0; y < 2; ++y)
                images.SourceBitmap.setPixel(x, y, Rgba{1, 2, 3, row.alpha});
        // The one clear pixel among others of alpha 200. It must turn to 255 in the mask when the
        // icon mode is 1, and stay 0 when the picture is taken as opaque.
        images.SourceBitmap.setPixel(0, 0, Rgba{1, 2, 3, 0});
        const auto prepared = editor::core::prepareSourcePicture(images, row.recognition);
        EXPECT_EQ(prepared.IconMode, row.iconMode);
        EXPECT_EQ(prepared.pictureHasAlpha, row.hasAlpha);
        // Pixel 2, 1 is the far corner, so it holds the row's alpha and not the clear pixel set
        // above.
        EXPECT_EQ(images.SourceBitmap.pixel(2, 1).alpha, row.alphaAfter);
        EXPECT_EQ(editor::core::maskAt(images.SourceMask, 0, 0), row.iconMode == 1 ? 255 : 0);
        EXPECT_EQ(editor::core::maskAt(images.SourceMask, 2, 1), 0);
        EXPECT_EQ(images.ColorBitmap.pixelFormat(), row.format);
    }
}

TEST(SourcePictureTest, InitialSizeAndOffsets) {
    // 300 is cut to 256 while 200 is kept, each side on its own without keeping the proportions.
    // The sides then differ, so the equal-sides setting has to be cleared; a 32x32 picture leaves
    // it alone.
    const auto wide = editor::core::initialIconSize(Bitmap(300, 200, PixelFormat::pf24bit));
    EXPECT_EQ(wide.width, 256);
    EXPECT_EQ(wide.height, 200);
    EXPECT_TRUE(wide.clearWidthEqualsHeight);
    EXPECT_FALSE(editor::core::initialIconSize(Bitmap(32, 32, PixelFormat::pf24bit)).clearWidthEqualsHeight);
    // Dragged far to the left and far down: clamped to minus the picture's
    // width and to the icon's height.
    const auto moved = editor::core::movePictureOffset({0, 0}, -500, 900, 47, 33, 32, 32);
    EXPECT_EQ(moved.x, -47);
    EXPECT_EQ(moved.y, 32);
    EXPECT_EQ(editor::core::sizeOfItem(4), 128);
    EXPECT_FALSE(editor::core::sizeOfItem(6));
    EXPECT_EQ(editor::core::sizeText(48, 40), "48x40");
    EXPECT_TRUE(editor::core::sizeKeyAllowed('7'));
    EXPECT_TRUE(editor::core::sizeKeyAllowed('<'));
    EXPECT_FALSE(editor::core::sizeKeyAllowed('a'));
    // Where char is signed, 0xB0 is 176 - 256 = -80, so a check made on the signed value would see
    // a negative number.
    EXPECT_TRUE(editor::core::sizeKeyAllowed(static_cast<char>(0xB0))); // negative as a signed byte
}

// Only what was inserted is filtered; an x that was in the old text stays, even though a pasted x
// is dropped. Each row gives the text before and after the edit and the cursor, from which the
// inserted part is told.
TEST(SizeTextTest, AnEditKeepsTheOldTextAndOnlyTheInsertedCharactersTheKeysAllow) {
    struct Row {
        const char* name;
        std::u16string before;
        std::u16string after;
        std::size_t cursor; // after the edit: the insertion's end
        std::u16string kept;
        // Where the insertion ends in the kept text, counted after the dropped characters are
        // gone.
        std::size_t insertedEnd;
    };
    // In the first row the cursor at 5 leaves "x48" behind it and the old "48" in front, so "a1b"
    // was inserted. Only "1" is kept, and the insertion ends at 2 + 1 = 3. In the row at the end
    // of "16", "<Zz9" shrinks to "<9", which ends at 4. A deletion inserts nothing, so its cursor
    // comes back unchanged.
    const Row rows[] = {
        {.name = "PasteIntoTheMiddle", .before = u"48x48", .after = u"48a1bx48", .cursor = 5,
         .kept = u"481x48", .insertedEnd = 3},
        {.name = "PasteReplacingAll", .before = u"48x48", .after = u"12x34", .cursor = 5,
         .kept = u"1234", .insertedEnd = 4},
        {.name = "PasteAtTheEnd", .before = u"16", .after = u"16<Zz9", .cursor = 6,
         .kept = u"16<9", .insertedEnd = 4},
        // The same text after a paste at the start or at the end: the
        // cursor tells which, and only the pasted "x" goes.
        {.name = "RepeatAtTheStart", .before = u"1x1", .after = u"1x1x1", .cursor = 2,
         .kept = u"11x1", .insertedEnd = 1},
        {.name = "RepeatAtTheEnd", .before = u"1x1", .after = u"1x1x1", .cursor = 5,
         .kept = u"1x11", .insertedEnd = 4},
        {.name = "BeyondAsciiPasses", .before = u"", .after = u"3\u5bbd4", .cursor = 3,
         .kept = u"3\u5bbd4", .insertedEnd = 3},
        {.name = "DeletionOnly", .before = u"48x48", .after = u"4848", .cursor = 2,
         .kept = u"4848", .insertedEnd = 2},
        {.name = "Unchanged", .before = u"48x48", .after = u"48x48", .cursor = 5,
         .kept = u"48x48", .insertedEnd = 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const editor::core::SizeTextEdit edit =
            editor::core::keptSizeText(row.before, row.after, row.cursor);
        EXPECT_TRUE(edit.text == row.kept);
        EXPECT_EQ(edit.insertedEnd, row.insertedEnd);
    }
}

} // namespace
