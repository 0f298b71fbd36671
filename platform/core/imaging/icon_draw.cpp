// DrawIconEx (DI_NORMAL): an icon blended by its alpha, or ANDed with its
// mask and XORed with its colour, onto a bitmap.
#include "platform/core/imaging/icon.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Where an icon goes on the target, at what size, and the part of the
// target it covers; each covered target pixel shows the nearest icon pixel.
struct IconPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int iconWidth = 0;
    int iconHeight = 0;
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;

    int sourceRow(long ty) const { return static_cast<int>((ty - y) * iconHeight / height); }
    int sourceColumn(long tx) const { return static_cast<int>((tx - x) * iconWidth / width); }
};

// (value + 127) / 255 done right for every value up to 255 * 255, without
// a division: the blends below never sum to more.
unsigned divideBy255(unsigned value) {
    return (value + 1 + (value >> 8)) >> 8;
}

std::uint8_t blendChannel(unsigned over, unsigned under, unsigned alpha) {
    return static_cast<std::uint8_t>(divideBy255(over * alpha + under * (255 - alpha) + 127));
}

std::uint8_t blendAlpha(unsigned alpha, unsigned under) {
    return static_cast<std::uint8_t>(alpha + divideBy255(under * (255 - alpha) + 127));
}

// Any target format, through Bitmap::pixel and setPixel.
void drawIconPerPixel(Bitmap& target, const IconPlacement& at, const Bitmap* colour,
                      const Bitmap& mask, bool alphaBlend) {
    for (long ty = at.top; ty < at.bottom; ++ty) {
        const int sy = at.sourceRow(ty);
        for (long tx = at.left; tx < at.right; ++tx) {
            const int sx = at.sourceColumn(tx);
            const Rgba below = target.pixel(static_cast<int>(tx), static_cast<int>(ty));
            Rgba result = below;
            if (alphaBlend) {
                const Rgba p = colour->pixel(sx, sy);
                result =
                    Rgba{blendChannel(p.blue, below.blue, p.alpha),
                         blendChannel(p.green, below.green, p.alpha),
                         blendChannel(p.red, below.red, p.alpha), blendAlpha(p.alpha, below.alpha)};
            } else {
                const bool keep = mask.index(sx, sy) != 0;
                const Rgba xorValue =
                    colour ? colour->pixel(sx, sy)
                           : (mask.index(sx, sy + at.iconHeight) ? Rgba{255, 255, 255, 0}
                                                                 : Rgba{0, 0, 0, 0});
                const Rgba anded = keep ? below : Rgba{0, 0, 0, below.alpha};
                result = Rgba{static_cast<std::uint8_t>(anded.blue ^ xorValue.blue),
                              static_cast<std::uint8_t>(anded.green ^ xorValue.green),
                              static_cast<std::uint8_t>(anded.red ^ xorValue.red), below.alpha};
            }
            target.setPixel(static_cast<int>(tx), static_cast<int>(ty), result);
        }
    }
}

bool maskBit(std::span<const std::uint8_t> row, int x) {
    return ((row[static_cast<std::size_t>(x / 8)] >> (7 - x % 8)) & 1) != 0;
}

// The icon pixels of one row as the covered target columns show them: the
// colour bitmap's (or, for a monochrome icon, its XOR half in black and
// white) and whether the AND mask keeps the target there.
class ShownRow {
public:
    ShownRow(const IconPlacement& at, const Bitmap* colour, const Bitmap& mask)
        : colour_(colour), mask_(mask), iconHeight_(at.iconHeight),
          columns_(static_cast<std::size_t>(at.right - at.left)),
          contiguous_(at.width == at.iconWidth), pixels_(columns_.size()), keep_(columns_.size()) {
        for (std::size_t i = 0; i < columns_.size(); ++i)
            columns_[i] = at.sourceColumn(at.left + static_cast<long>(i));
        if (colour && !contiguous_)
            wholeRow_.resize(static_cast<std::size_t>(at.iconWidth));
    }

    void readPixels(int sy) {
        if (!colour_) {
            const auto xorRow = mask_.scanLine(sy + iconHeight_);
            for (std::size_t i = 0; i < columns_.size(); ++i)
                pixels_[i] =
                    maskBit(xorRow, columns_[i]) ? Rgba{255, 255, 255, 0} : Rgba{0, 0, 0, 0};
        } else if (contiguous_) {
            // At the icon's own width the shown pixels are one stretch of the row.
            colour_->readPixels(columns_.front(), sy, pixels_);
        } else {
            colour_->readPixels(0, sy, wholeRow_);
            for (std::size_t i = 0; i < columns_.size(); ++i)
                pixels_[i] = wholeRow_[static_cast<std::size_t>(columns_[i])];
        }
    }

    void readMask(int sy) {
        const auto andRow = mask_.scanLine(sy);
        for (std::size_t i = 0; i < columns_.size(); ++i)
            keep_[i] = maskBit(andRow, columns_[i]);
    }

    std::span<const Rgba> pixels() const { return pixels_; }
    std::span<const std::uint8_t> keep() const { return keep_; }

private:
    const Bitmap* colour_;
    const Bitmap& mask_;
    int iconHeight_;
    std::vector<int> columns_;
    bool contiguous_;
    std::vector<Rgba> wholeRow_;
    std::vector<Rgba> pixels_;
    std::vector<std::uint8_t> keep_;
};

// One target row of a 32-bit target blended with the shown icon pixels.
// Only pf32bit keeps the fourth byte; the other 32-bit formats store 0
// there, as setPixel does. Most pixels of an icon are opaque or clear, and
// blending gives exactly the icon pixel or the target there (alpha 255 or
// the target's alpha), so only the pixels in between are worked out.
template <bool KeepsAlpha> void blendRow(std::uint8_t* out, std::span<const Rgba> icon) {
    for (const Rgba p : icon) {
        if (p.alpha == 255) {
            out[0] = p.blue;
            out[1] = p.green;
            out[2] = p.red;
            out[3] = KeepsAlpha ? 255 : 0;
        } else if (p.alpha != 0) {
            out[0] = blendChannel(p.blue, out[0], p.alpha);
            out[1] = blendChannel(p.green, out[1], p.alpha);
            out[2] = blendChannel(p.red, out[2], p.alpha);
            out[3] = KeepsAlpha ? blendAlpha(p.alpha, out[3]) : 0;
        } else if (!KeepsAlpha) {
            out[3] = 0;
        }
        out += 4;
    }
}

// One target row of a 32-bit target ANDed with the mask and XORed with
// the shown icon pixels.
void maskedRow(std::uint8_t* out, std::span<const Rgba> icon, std::span<const std::uint8_t> keep,
               bool keepsAlpha) {
    for (std::size_t i = 0; i < icon.size(); ++i, out += 4) {
        const auto kept = static_cast<std::uint8_t>(keep[i] ? 0xFF : 0);
        out[0] = static_cast<std::uint8_t>((out[0] & kept) ^ icon[i].blue);
        out[1] = static_cast<std::uint8_t>((out[1] & kept) ^ icon[i].green);
        out[2] = static_cast<std::uint8_t>((out[2] & kept) ^ icon[i].red);
        if (!keepsAlpha)
            out[3] = 0;
    }
}

// Drawing on a 32-bit target (the library sheet, the editor's views) works
// on whole rows: the source column of each target column is worked out
// once, and each icon row is read once however often it is repeated.
void drawIconByRows(Bitmap& target, const IconPlacement& at, const Bitmap* colour,
                    const Bitmap& mask, bool alphaBlend) {
    const bool keepsAlpha = target.pixelFormat() == PixelFormat::pf32bit;
    ShownRow shown(at, colour, mask);
    int rowRead = -1;
    for (long ty = at.top; ty < at.bottom; ++ty) {
        const int sy = at.sourceRow(ty);
        if (sy != rowRead) {
            shown.readPixels(sy);
            if (!alphaBlend)
                shown.readMask(sy);
            rowRead = sy;
        }
        std::uint8_t* out =
            target.scanLine(static_cast<int>(ty)).data() + 4 * static_cast<std::size_t>(at.left);
        if (alphaBlend && keepsAlpha)
            blendRow<true>(out, shown.pixels());
        else if (alphaBlend)
            blendRow<false>(out, shown.pixels());
        else
            maskedRow(out, shown.pixels(), shown.keep(), keepsAlpha);
    }
}

} // namespace

void drawIconEx(Bitmap& target, int x, int y, const IconHandle& icon, int width, int height) {
    if (icon.empty())
        return;
    IconPlacement at;
    at.iconWidth = icon.width();
    at.iconHeight = icon.height();
    if (at.iconWidth <= 0 || at.iconHeight <= 0)
        return;
    at.x = x;
    at.y = y;
    at.width = width <= 0 ? at.iconWidth : width;
    at.height = height <= 0 ? at.iconHeight : height;
    at.left = std::max<long>(x, 0);
    at.top = std::max<long>(y, 0);
    at.right = std::min<long>(static_cast<long>(x) + at.width, target.width());
    at.bottom = std::min<long>(static_cast<long>(y) + at.height, target.height());
    if (at.right <= at.left || at.bottom <= at.top)
        return;

    const Bitmap* colour = icon.colourBitmap();
    const Bitmap& mask = *icon.maskBitmap();
    const bool alphaBlend = colour && colour->hasAlpha();
    // The mask is always a 1-bit bitmap of the icon's size (twice as high
    // for a monochrome icon); the row loops rely on that.
    const bool maskFits = mask.pixelFormat() == PixelFormat::pf1bit &&
                          mask.width() >= at.iconWidth &&
                          mask.height() >= (colour ? 1 : 2) * at.iconHeight;
    if (isFourByteFormat(target.pixelFormat()) && maskFits)
        drawIconByRows(target, at, colour, mask, alphaBlend);
    else
        drawIconPerPixel(target, at, colour, mask, alphaBlend);
}

} // namespace platform
