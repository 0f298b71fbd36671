/*
 * Does the capture dialog's sums in whole numbers and paints its two small bitmaps, the preview
 * and the cross. The frame takes its corner from the same two functions that place the grabbed
 * area, so the two cannot drift apart. Nothing is kept between calls, so they may come in any
 * order.
 */
#include "capture/capture_geometry.h"

#include <algorithm>

namespace capture {

int areaLeft(int centreX, int width) {
    return centreX - width / 2;
}

int areaTop(int centreY, int height) {
    return centreY - height / 2;
}

// Centre 100 and width 32 give an area of columns 84 to 115; the frame's left is 83 and its
// exclusive right 116, so its last line is on column 115.
platform::Rect frameAround(int centreX, int centreY, int width, int height) {
    const int left = areaLeft(centreX, width);
    const int top = areaTop(centreY, height);
    return {left - 1, top - 1, left + width, top + height};
}

// An index outside the list, such as QComboBox's -1 for no item, gives no size. The order must
// match listItemText.
std::optional<int> listItemSize(int itemIndex) {
    static constexpr int sizes[kListItems] = {16, 32, 48, 64, 128, 256};
    if (itemIndex < 0 || itemIndex >= kListItems)
        return std::nullopt;
    return sizes[itemIndex];
}

const char* listItemText(int itemIndex) {
    static constexpr const char* texts[kListItems] = {"16 x 16",   "32 x 32",   "48 x 48",
                                                      "64 x 64",   "128 x 128", "256 x 256"};
    if (itemIndex < 0 || itemIndex >= kListItems)
        return "";
    return texts[itemIndex];
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

int clampOffset(int offset, int pictureSide, int previewSide) {
    // Not std::clamp: the bounds cross when the preview has a side of 0
    // and the picture none, and then the upper one wins, as it is applied
    // last.
    return std::min(std::max(offset, -pictureSide), previewSide);
}

platform::Bitmap composePreview(int width, int height, platform::PixelFormat format,
                                platform::ColorRef fill, const platform::Bitmap& picture,
                                int offsetX, int offsetY) {
    // Negative sides become 0. The fill comes before the picture, which it would otherwise cover.
    platform::Bitmap preview(std::max(width, 0), std::max(height, 0), format);
    platform::fillRect(preview, kClearRect, fill);
    platform::bitBlt(preview, offsetX, offsetY, picture.width(), picture.height(), picture, 0, 0);
    return preview;
}

// The 31 rows cannot be split evenly: 14 lie above the bar and 15 below.
platform::Bitmap crossGlyph() {
    platform::Bitmap glyph(32, 31, platform::PixelFormat::pf1bit);
    glyph.fill(platform::rgb(255, 255, 255));
    for (int y = 0; y < glyph.height(); ++y)
        for (int x = 0; x < glyph.width(); ++x)
            if (x == 15 || x == 16 || y == 14 || y == 15)
                glyph.setColour(x, y, platform::rgb(0, 0, 0));
    return glyph;
}

} // namespace capture
