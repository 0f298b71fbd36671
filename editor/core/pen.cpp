/*
 * Paints square pen marks into a colour image and its mask together, strings them into lines, and
 * converts between image pixels and zoomed view positions. PaintPenLine calls PaintPen once per
 * step, and PaintPen clips each mark to the area both images share; the rectangles returned are
 * not clipped.
 */
#include "editor/core/pen.h"

#include "editor/core/mask.h"

#include <algorithm>
#include <cstdlib>

namespace editor::core {

void PaintPen(platform::Bitmap& colour, platform::Bitmap& mask, int px, int py,
              const PaintChoice& paint, int r) {
    const int width = std::min(colour.width(), mask.width());
    const int height = std::min(colour.height(), mask.height());
    // The mark runs from px - r to px + r inclusive, 2r + 1 pixels a side. One wholly outside
    // leaves left above right or top above bottom, and the loops do nothing.
    const int left = std::max(px - r, 0);
    const int right = std::min(px + r, width - 1);
    const int top = std::max(py - r, 0);
    const int bottom = std::min(py + r, height - 1);
    const bool fourBytes = colour.pixelFormat() == platform::PixelFormat::pf32bit;
    for (int y = top; y <= bottom; ++y) {
        auto maskRow = mask.scanLine(y);
        for (int x = left; x <= right; ++x) {
            maskRow[static_cast<std::size_t>(x)] = paint.transparent ? kTransparent : kOpaque;
            if (paint.transparent)
                colour.setPixel(x, y, platform::Rgba{});
            else
                colour.setPixel(x, y,
                                platform::Rgba{platform::blueOf(paint.colour),
                                               platform::greenOf(paint.colour),
                                               platform::redOf(paint.colour),
                                               fourBytes ? static_cast<std::uint8_t>(paint.alpha & 0xFF)
                                                         : std::uint8_t{0}});
        }
    }
}

namespace {

// numerator / denominator rounded to the nearest integer, halves away from
// zero (denominator above 0).
int roundedQuotient(int numerator, int denominator) {
    // Doubling keeps the half in integers: 3 / 2 gives (6 + 2) / 4 = 2, and -3 / 2 gives -2.
    const int magnitude = (2 * std::abs(numerator) + denominator) / (2 * denominator);
    return numerator < 0 ? -magnitude : magnitude;
}

} // namespace

platform::Rect PaintPenLine(platform::Bitmap& colour, platform::Bitmap& mask, ImagePosition from,
                            ImagePosition to, const PaintChoice& paint, int r) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    // One step per pixel of the longer axis leaves no gaps: dx 4 and dy 2 give y offsets 1, 1, 2,
    // 2.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return {};
    // Starting at 1 means from gets no mark of its own; a caller that wants one paints it with
    // PaintPen.
    for (int i = 1; i <= steps; ++i)
        PaintPen(colour, mask, from.x + roundedQuotient(i * dx, steps),
                 from.y + roundedQuotient(i * dy, steps), paint, r);
    // Right and bottom are one past the last pixel, hence the + 1.
    return platform::Rect{std::min(from.x, to.x) - r, std::min(from.y, to.y) - r,
                          std::max(from.x, to.x) + r + 1, std::max(from.y, to.y) + r + 1};
}

platform::Rect penFootprint(int px, int py, int penSize, float zoom) {
    const auto at = [zoom](int v) { return static_cast<int>(static_cast<float>(v) * zoom); };
    // penSize counts from 1, unlike r: size 1 at px 3 and zoom 8 spans 24 to 32, one pixel.
    return platform::Rect{at(px - penSize + 1), at(py - penSize + 1), at(px + penSize),
                          at(py + penSize)};
}

ImagePosition imagePositionAt(int viewX, int viewY, float zoom) {
    // Truncation goes toward zero: at zoom 8, 24 to 31 give pixel 3, but -7 to -1 also give pixel
    // 0. zoom must not be 0.
    return ImagePosition{static_cast<int>(static_cast<float>(viewX) / zoom),
                         static_cast<int>(static_cast<float>(viewY) / zoom)};
}

} // namespace editor::core
