#pragma once
// The colour depth page: the depth list, the conversions of the working
// images to a depth, the preview on copies and the finish on the images.

#include "platform/core/base/messages.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/imaging/icon_image.h"

#include <array>
#include <optional>
#include <string_view>

namespace editor::core {

// Items of the depth list ComboBox2, in order: 1, 4, 8, 16, 24, 32 bits.
inline constexpr std::array<std::string_view, 6> kDepthItemTexts = {
    MORVANE_TEXT("TIconEditor", "1 位  ( 2    色)"), MORVANE_TEXT("TIconEditor", "4 位 ( 16   色)"),
    MORVANE_TEXT("TIconEditor", "8 位 ( 256  色)"),  MORVANE_TEXT("TIconEditor", "16位 ( 真色彩)"),
    MORVANE_TEXT("TIconEditor", "24位 ( 真色彩)"),   MORVANE_TEXT("TIconEditor", "32位 ( 真色彩)")};
inline constexpr std::array<int, 6> kDepthItemBits = {1, 4, 8, 16, 24, 32};

// The item preselected for a colour image (BitBtn6Click): its bit count's
// item, or nothing for a depth outside the list (the choice then stays).
std::optional<int> depthItemFor(const platform::Bitmap& colour);
// The item for a bit count, or nothing.
std::optional<int> depthItemForBits(int bits);

// cbRemovealpha and TBAlpha are shown exactly when the colour image is
// pf32bit and the item is not the 32-bit one.
bool alphaControlsVisible(const platform::Bitmap& colour, std::optional<int> item);

// Alpha threshold of TBAlpha: 255 with cbRemovealpha checked, -1 without.
inline constexpr int kAlphaThresholdOn = 255;
inline constexpr int kAlphaThresholdOff = -1;

// What the depth page's controls say, and the size page's canvas colour
// that alpha is flattened over.
struct DepthChoice {
    std::optional<int> item;                       // ComboBox2; nothing chosen
    int alphaThreshold = kAlphaThresholdOn;        // TBAlpha, -1 .. 255
    platform::ColorRef canvasColour = 0x00FFFFFF;  // white
};

// FlattenAlpha (D, S, a, DM): D to pf24bit, DM to 8 bits; then, if S is
// pf32bit with some alpha, a != -1: alpha below a becomes black and
// transparent, the rest opaque and blended over the canvas colour
// (c * alpha / 255 + bg * (255 - alpha) / 255, each quotient rounded down).
void FlattenAlpha(platform::Bitmap& D, const platform::Bitmap& S, int alphaThreshold,
                  platform::Bitmap& DM, platform::ColorRef canvasColour);
// ToMonochrome (D, S): D becomes pf1bit, black exactly where S's blue,
// green and red are all 0, white elsewhere.
void ToMonochrome(platform::Bitmap& D, const platform::Bitmap& S);
// ToRgb565 (D, S): D's pixels (D pf16bit) become (b >> 3) + ((g >> 2) << 5)
// + ((r >> 3) << 11) of S's pixels.
void ToRgb565(platform::Bitmap& D, const platform::Bitmap& S);
// AlphaFromMask (D, S, DM, SM): unless S is pf32bit with alpha, D becomes
// pf32bit with alpha 0 where SM is 255 and 255 elsewhere; DM 8 bits. An S
// with alpha keeps it and DM follows it (255 exactly where alpha is 0).
void AlphaFromMask(platform::Bitmap& D, const platform::Bitmap& S, platform::Bitmap& DM,
                   const platform::Bitmap& SM);

// Whether ConvertToDepth works for the page's preview or for the finish:
// they differ only in the 32-bit item (the finish takes alpha from the mask).
enum class ConversionUse { preview, finish };

// ConvertToDepth: the chosen item's steps on colour C and mask M. S and SM
// are the working colour image and mask as they were before (copies for
// the finish). No item: nothing changes.
void ConvertToDepth(platform::Bitmap& C, platform::Bitmap& M, const platform::Bitmap& S,
                    const platform::Bitmap& SM, const DepthChoice& choice, ConversionUse use);

// ComboBox2Change: the converted copies the preview draws (Image6); the
// working images stay as they are.
platform::IconImage previewDepth(const platform::Bitmap& ColorBitmap,
                             const platform::Bitmap& MaskBitmap, const DepthChoice& choice);

// BitBtn3Click ("完成"): converts the working images themselves. ColorBitmap
// ends at the chosen depth, MaskBitmap a mask by platform::IconImage's rule.
void FinishImages(platform::Bitmap& ColorBitmap, platform::Bitmap& MaskBitmap,
                  const DepthChoice& choice);

} // namespace editor::core
