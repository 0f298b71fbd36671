/*
 * Runs each edit as a snapshot followed by painting, so that the history holds the images as they
 * were before the edit. A fill is complete in one call, while a stroke keeps its paint, radius and
 * last position between press and the moves that follow.
 */
#include "editor/core/pixel_edits.h"

#include <algorithm>

namespace editor::core {

FillEdit fillAt(UndoHistory& history, FloodFiller& filler, platform::Bitmap& colour,
                platform::Bitmap& mask, ImagePosition at, const PaintChoice& paint,
                int tolerance) {
    FillEdit edit;
    // The position must lie in both images: with widths 32 and 16, x = 16 is already outside.
    const int width = std::min(colour.width(), mask.width());
    const int height = std::min(colour.height(), mask.height());
    if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height)
        return edit;
    edit.snapshot = history.PushUndo(colour, mask);
    if (edit.snapshot != UndoOutcome::done)
        return edit;
    edit.fill = filler.FloodFill(mask, colour, at.x, at.y, paint, tolerance);
    edit.changed = edit.fill.changed;
    return edit;
}

UndoOutcome PenStroke::press(UndoHistory& history, platform::Bitmap& colour,
                             platform::Bitmap& mask, ImagePosition at, const PaintChoice& paint,
                             int radius) {
    const UndoOutcome snapshot = history.PushUndo(colour, mask);
    if (snapshot != UndoOutcome::done)
        return snapshot;
    PenDown = true;
    paint_ = paint;
    radius_ = radius;
    // The position is not checked, so a stroke may start outside the images and enter them on a
    // later move.
    last_ = at;
    PaintPen(colour, mask, at.x, at.y, paint_, radius_);
    return snapshot;
}

platform::Rect PenStroke::move(platform::Bitmap& colour, platform::Bitmap& mask, ImagePosition at) {
    if (!PenDown)
        return {};
    // last_ must still hold the previous position here; set earlier, it would make the line empty.
    const platform::Rect painted = PaintPenLine(colour, mask, last_, at, paint_, radius_);
    last_ = at;
    return painted;
}

} // namespace editor::core
