#pragma once
// Icon handles: an icon image held as a colour bitmap and a 1-bit mask.
//
// An IconHandle is a cheap, shared, immutable value; an empty handle is the
// "no icon" of the platform (drawing it draws nothing). DestroyIcon is
// dropping the last copy, or reset().
//
// A monochrome icon has no colour bitmap; its mask is twice as high: the
// AND mask on top, the XOR mask below. Loading a 1-bit image from a file
// gives such an icon; createIconIndirect without a colour bitmap expects
// such a mask.
//
// Drawing (drawIconEx, DI_NORMAL): when the colour bitmap is pf32bit and
// any alpha byte is not 0, every pixel is blended over the target by its
// alpha (straight alpha; the mask is not used); otherwise the target is
// ANDed with the mask (a set bit keeps the target) and XORed with the
// colour. A monochrome icon draws its XOR half through its AND half.
// Drawing at another size picks the nearest icon pixel (one icon pixel
// becomes a block when enlarging).

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon_image.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace platform {

class IconHandle {
public:
    IconHandle() = default;

    bool empty() const { return !data_; }
    explicit operator bool() const { return !empty(); }
    void reset() { data_.reset(); }

    // Size of the icon image (half the mask's height for a monochrome icon).
    int width() const;
    int height() const;
    bool isMonochrome() const { return data_ && !data_->colour; }
    bool isIcon() const { return data_ ? data_->isIcon : true; }
    int xHotspot() const { return data_ ? data_->xHotspot : 0; }
    int yHotspot() const { return data_ ? data_->yHotspot : 0; }

    // The stored bitmaps (nullptr for the colour bitmap of a monochrome
    // icon). The mask is always pf1bit, a set bit marking transparency.
    const Bitmap* colourBitmap() const {
        return data_ && data_->colour ? &*data_->colour : nullptr;
    }
    const Bitmap* maskBitmap() const { return data_ ? &data_->mask : nullptr; }

    friend bool operator==(const IconHandle& a, const IconHandle& b) { return a.data_ == b.data_; }

private:
    struct Data {
        bool isIcon = true;
        int xHotspot = 0;
        int yHotspot = 0;
        std::optional<Bitmap> colour;
        Bitmap mask;
    };
    explicit IconHandle(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
    std::shared_ptr<const Data> data_;

    friend IconHandle makeIconHandle(bool, int, int, std::optional<Bitmap>, Bitmap);
};

// ICONINFO.
struct IconInfo {
    bool fIcon = true;
    int xHotspot = 0;
    int yHotspot = 0;
    Bitmap mask;                  // hbmMask
    std::optional<Bitmap> colour; // hbmColor; none for a monochrome icon
};

// CreateIconIndirect: copies both bitmaps. The mask is converted to 1 bit
// (white, or an 8-bit mask value of 255, becomes a set bit) and cut or
// widened to the colour bitmap's size (new mask pixels opaque). Gives an
// empty handle for an empty mask or colour bitmap, or a monochrome mask
// whose height is odd.
IconHandle createIconIndirect(const IconInfo& info);
// The same, from a colour bitmap and a mask (the usual call).
IconHandle createIconIndirect(const Bitmap& colour, const Bitmap& mask);

// GetIconInfo: copies of the bitmaps (colour in its own format, mask pf1bit);
// nullopt for an empty handle.
std::optional<IconInfo> getIconInfo(const IconHandle& icon);

// An icon's image with its mask made 8-bit (a set bit becomes 255) and of
// the colour's size (new mask pixels opaque). A monochrome icon keeps its
// picture in the XOR half of its double mask: that half becomes the colour
// (pf1bit, black and white) and the AND half the mask. Any other icon gives
// a copy of its own colour bitmap.
IconImage splitIconImage(const IconInfo& info);

// DrawIconEx with DI_NORMAL at (x, y), width x height (0 for the icon's own
// width or height), clipped to the target. Draws nothing for an empty handle.
void drawIconEx(Bitmap& target, int x, int y, const IconHandle& icon, int width = 0,
                int height = 0);

// One image data block of an icon file (BMP- or PNG-form) as an icon:
// BMP-form images of 1, 4, 8, 16, 24 and 32 bits (1 bit gives a monochrome
// icon); a PNG-form image gives a pf32bit colour bitmap with the PNG's
// alpha and a mask set where alpha is 0. Loading a whole icon file is the
// icon file engine's (iconfile/icon_loading.h).
Expected<IconHandle> iconFromImageBlock(std::span<const std::uint8_t> block);

} // namespace platform
