#include "cli/fit_geometry.h"

#include <algorithm>

namespace cli {

namespace {

// The pixel of the drawing's box (length pixels from start) that holds the
// centre of pixel at of the picture's from pixels, kept inside the box.
// The smooth resampling (and librsvg) draws a pixel of the picture
// around its centre, so this is the pixel that takes most from it,
// enlarged or reduced, at whole ratios or broken ones.
int placed(int at, int from, int start, int length) {
    const long long centre = (2LL * at + 1) * length / (2LL * from);
    return static_cast<int>(std::clamp<long long>(start + centre, start, start + length - 1));
}

} // namespace

PixelBox paddedBox(int width, int height, int side) {
    const long long w = width;
    const long long h = height;
    const int inner = w >= h ? side : std::max(1, static_cast<int>((side * w + h / 2) / h));
    const int high = h >= w ? side : std::max(1, static_cast<int>((side * h + w / 2) / w));
    return PixelBox{(side - inner) / 2, (side - high) / 2, inner, high};
}

PixelBox centreSquareOf(int width, int height) {
    const int side = std::min(width, height);
    return PixelBox{(width - side) / 2, (height - side) / 2, side, side};
}

HotSpot hotSpotAt(HotSpot spot, int width, int height, int side, Fit fit) {
    if (width < 1 || height < 1 || side < 1)
        return HotSpot{};
    switch (fit) {
    case Fit::stretch:
        break;
    case Fit::pad: {
        const PixelBox box = paddedBox(width, height, side);
        return HotSpot{placed(spot.x, width, box.left, box.width),
                       placed(spot.y, height, box.top, box.height)};
    }
    case Fit::crop: {
        const PixelBox square = centreSquareOf(width, height);
        return HotSpot{placed(spot.x - square.left, square.width, 0, side),
                       placed(spot.y - square.top, square.height, 0, side)};
    }
    }
    return HotSpot{placed(spot.x, width, 0, side), placed(spot.y, height, 0, side)};
}

} // namespace cli
