#pragma once
// The pixel page's tools, each a small object that takes the view's press,
// move and release at an image position and says what it changed: the pen
// (a whole stroke is one undo step), the fill, and no tool at all.

#include "editor/core/flood_fill.h"
#include "editor/core/pen.h"
#include "editor/core/pixel_edits.h"
#include "editor/core/undo_history.h"
#include "editor/core/working_images.h"
#include "platform/core/imaging/canvas.h"

#include <optional>

namespace editor::core {

// The page's controls as a press reads them.
struct ToolSettings {
    PaintChoice paint;
    int penSize = 1;   // TBPenSize
    int tolerance = 1; // TBAllowance
};

// What one input did.
struct ToolStep {
    // A snapshot was taken (done) or could not be written (unwritable),
    // numbered snapshotNumber; nothing when no snapshot was asked for.
    UndoOutcome snapshot = UndoOutcome::nothing;
    int snapshotNumber = 0;
    // The image area written, to be drawn again.
    platform::Rect changed;
    // The whole view is to be drawn again.
    bool redrawAll = false;
    // The image square to show as the pen's footprint while hovering.
    std::optional<platform::Rect> footprint;
};

class PixelTool {
public:
    virtual ~PixelTool() = default;
    virtual ToolStep press(WorkingImages& images, UndoHistory& history, ImagePosition at,
                           const ToolSettings& settings) = 0;
    virtual ToolStep move(WorkingImages& images, ImagePosition at, const ToolSettings& settings) = 0;
    virtual void release() {}
};

// SBFill2, the no-tool state: a press only draws the view again.
class NoTool final : public PixelTool {
public:
    ToolStep press(WorkingImages&, UndoHistory&, ImagePosition, const ToolSettings&) override {
        ToolStep step;
        step.redrawAll = true;
        return step;
    }
    ToolStep move(WorkingImages&, ImagePosition, const ToolSettings&) override { return {}; }
};

// The square pen: PushUndo and PaintPen on the press, PaintPen on moves
// while the button is down, the footprint while hovering.
class PenTool final : public PixelTool {
public:
    ToolStep press(WorkingImages& images, UndoHistory& history, ImagePosition at,
                   const ToolSettings& settings) override;
    ToolStep move(WorkingImages& images, ImagePosition at, const ToolSettings& settings) override;
    void release() override { stroke_.release(); }
    bool penDown() const { return stroke_.penDown(); }

private:
    PenStroke stroke_;
};

// The flood fill: PushUndo and FloodFill on the press; moves do nothing.
class FillTool final : public PixelTool {
public:
    ToolStep press(WorkingImages& images, UndoHistory& history, ImagePosition at,
                   const ToolSettings& settings) override;
    ToolStep move(WorkingImages&, ImagePosition, const ToolSettings&) override { return {}; }

private:
    FloodFiller filler_;
};

// The pen's square for a pen size s centred on (px, py), in image pixels:
// (px - s + 1, py - s + 1) to (px + s, py + s), exclusive.
constexpr platform::Rect penSquare(ImagePosition at, int penSize) {
    return platform::Rect{at.x - penSize + 1, at.y - penSize + 1, at.x + penSize, at.y + penSize};
}

} // namespace editor::core
