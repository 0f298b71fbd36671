/*
 * Works out where the frames of a GIF lie when stacked in one tall strip, and draws the parts of
 * it that are on view. Each frame gets a slot as high as the logical screen, so slot height times
 * frame number links strip coordinates to frames for both hit testing and drawing.
 */
#include "gifpicker/strip_geometry.h"

#include "platform/core/imaging/canvas.h"

#include <algorithm>

namespace gifpicker {

StripSize stripSize(const GifPicture& picture) {
    // Widened before multiplying: 40000 frames of 65535 rows make 2621400000, more than an int
    // holds.
    return {picture.Width(), std::int64_t{picture.Height()} * picture.Count()};
}

StripPosition stripPosition(StripSize strip, int boxWidth, int boxHeight) {
    StripPosition position;
    // The 4 is the box's border, 2 on each side. In a box 220 high, a strip of 100 is centred at
    // 60, while one of 216 or more keeps the default position.
    if (strip.width < boxWidth - 4)
        position.left = static_cast<int>((boxWidth - strip.width) / 2);
    if (strip.height < boxHeight - 4)
        position.top = static_cast<int>((boxHeight - strip.height) / 2);
    return position;
}

std::optional<std::int64_t> frameNumberAt(const GifPicture& picture, std::int64_t y) {
    if (picture.Height() < 1)
        return std::nullopt;
    // Not limited to Count(): with slots of 50, y 120 gives 2 even if there are two frames, which
    // frameAt then rejects.
    return y / picture.Height();
}

std::optional<int> frameAt(const GifPicture& picture, std::int64_t y) {
    const auto number = frameNumberAt(picture, y);
    if (!number || *number < 0 || *number >= picture.Count())
        return std::nullopt;
    return static_cast<int>(*number);
}

StripPosition previewOffset(const GifPicture& picture, int previewWidth, int previewHeight) {
    return {(previewWidth - picture.Width()) / 2, (previewHeight - picture.Height()) / 2};
}

platform::Bitmap stripPart(const GifPicture& picture, std::int64_t left, std::int64_t top,
                           int width, int height) {
    platform::Bitmap part(std::max(width, 0), std::max(height, 0), platform::PixelFormat::pfDevice);
    part.fill(platform::rgb(255, 255, 255));
    const std::int64_t slot = picture.Height();
    for (int i = 0; i < picture.Count(); ++i) {
        // A frame taller than its slot reaches into the next ones; later
        // frames are drawn over it, as drawing them in order would. Only
        // the frame's rows in view are decoded.
        const std::int64_t frameTop = slot * i;
        if (frameTop >= top + height || frameTop + picture.frameHeight(i) <= top ||
            picture.frameWidth(i) <= left)
            continue;
        // With slots and frames of 50, top 120 and height 100, frame 2 starts at 100: rows 20 to
        // 49 are decoded and land at y 0. The test above keeps both values within the frame's
        // height, so the casts fit.
        const int firstRow = static_cast<int>(std::max<std::int64_t>(0, top - frameTop));
        const int endRow =
            static_cast<int>(std::min<std::int64_t>(picture.frameHeight(i), top + height - frameTop));
        platform::bitBlt(part, static_cast<int>(-left), static_cast<int>(frameTop + firstRow - top),
                         picture.frameWidth(i), endRow - firstRow,
                         picture.Rows(i, firstRow, endRow - firstRow), 0, 0);
    }
    return part;
}

platform::Bitmap previewPicture(const GifPicture& picture, int frame, int width, int height) {
    platform::Bitmap preview(width, height, platform::PixelFormat::pfDevice);
    preview.fill(platform::rgb(255, 255, 255));
    platform::drawRectangle(preview, platform::Rect{0, 0, width, height}, platform::PenMode::pmCopy,
                            0);
    if (frame >= 0 && frame < picture.Count()) {
        // Only the rows that land in the box are decoded.
        const StripPosition at = previewOffset(picture, width, height);
        // The offset is negative when the screen is larger than the box: height 100 in a box of 68
        // gives -16, so rows 16 to 83 show.
        const int firstRow = std::max(0, -at.top);
        const int endRow = static_cast<int>(
            std::min<std::int64_t>(picture.frameHeight(frame), std::int64_t{height} - at.top));
        // A frame much shorter than the screen can end above the visible rows, leaving nothing to
        // draw.
        if (endRow > firstRow)
            platform::bitBlt(preview, at.left, at.top + firstRow, picture.frameWidth(frame),
                             endRow - firstRow, picture.Rows(frame, firstRow, endRow - firstRow), 0,
                             0);
    }
    return preview;
}

} // namespace gifpicker
