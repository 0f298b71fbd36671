/*
 * Passes a press or move at an image position on to the stroke or the fill and reports the outcome
 * as a step, which tells the caller what to redraw. The pen's moves depend on an earlier press,
 * whose stroke lives in the tool.
 */
#include "editor/core/pixel_tools.h"

namespace editor::core {

ToolStep PenTool::press(WorkingImages& images, UndoHistory& history, ImagePosition at,
                        const ToolSettings& settings) {
    ToolStep step;
    // Read before the press, since taking the snapshot may move the position.
    step.snapshotNumber = history.undoPos();
    step.snapshot = stroke_.press(history, images.ColorBitmap, images.MaskBitmap, at,
                                  settings.paint, penRadius(settings.penSize));
    // Size 3 at x = 10 gives 8 to 13 exclusive, the five columns that radius 2 paints.
    step.changed = penSquare(at, settings.penSize);
    return step;
}

ToolStep PenTool::move(WorkingImages& images, ImagePosition at, const ToolSettings& settings) {
    ToolStep step;
    if (stroke_.penDown()) {
        step.changed = stroke_.move(images.ColorBitmap, images.MaskBitmap, at);
    } else {
        step.footprint = penSquare(at, settings.penSize);
    }
    return step;
}

ToolStep FillTool::press(WorkingImages& images, UndoHistory& history, ImagePosition at,
                         const ToolSettings& settings) {
    ToolStep step;
    step.snapshotNumber = history.undoPos();
    const FillEdit edit = fillAt(history, filler_, images.ColorBitmap, images.MaskBitmap, at,
                                 settings.paint, settings.tolerance);
    step.snapshot = edit.snapshot;
    step.changed = edit.changed;
    return step;
}

} // namespace editor::core
