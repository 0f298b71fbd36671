/*
 * Composes the preview from backdrop, frame and icon, and paints the gradient that can serve as
 * the backdrop. previewPicture works on a bitmap of its own and leaves the backdrop unchanged,
 * while paintBackdropGradient draws straight into the bitmap it is given.
 */
#include "app/preview_picture.h"

#include "platform/core/imaging/canvas.h"

namespace app {

platform::Bitmap previewPicture(const platform::Bitmap& backdrop, const platform::IconHandle& icon,
                                int width, int height) {
    platform::Bitmap picture(kPreviewWidth, kPreviewHeight, platform::PixelFormat::pfDevice);
    platform::bitBlt(picture, 0, 0, kPreviewWidth, kPreviewHeight, backdrop, 0, 0);
    // The frame comes before the icon, so an icon larger than the area is drawn over it.
    platform::drawRectangle(picture, platform::boundsOf(picture), platform::PenMode::pmCopy,
                            platform::rgb(0, 0, 0));
    // A width or height of 0 would make the drawing take the icon's own;
    // the preview draws at the size the file describes or not at all.
    if (!icon.empty() && width > 0 && height > 0)
        platform::drawIconEx(picture, previewLeft(width), previewTop(height), icon, width, height);
    return picture;
}

void paintBackdropGradient(platform::Bitmap& backdrop, platform::ColorRef start,
                           platform::ColorRef end) {
    constexpr int kBandHeight = 10;
    const int bands = backdrop.height() / kBandHeight;
    // Fewer than 10 rows make no band, and the steps below would divide by 0.
    if (bands <= 0)
        return;
    int red = platform::redOf(start);
    int green = platform::greenOf(start);
    int blue = platform::blueOf(start);
    // A height of 400 makes 40 bands; red from 0 to 255 then steps by 6 and ends at 234 in the
    // last band, short of the end colour. A height of 405 also makes 40, and its last 5 rows keep
    // what they had.
    const int redStep = (platform::redOf(end) - red) / bands;
    const int greenStep = (platform::greenOf(end) - green) / bands;
    const int blueStep = (platform::blueOf(end) - blue) / bands;
    const auto component = [](int value) { return static_cast<std::uint8_t>(value & 0xFF); };
    for (int i = 0; i < bands; ++i) {
        platform::fillRect(
            backdrop,
            platform::Rect{-10, kBandHeight * i, backdrop.width() + 10, kBandHeight * (i + 1)},
            platform::rgb(component(red), component(green), component(blue)));
        red += redStep;
        green += greenStep;
        blue += blueStep;
    }
}

} // namespace app
