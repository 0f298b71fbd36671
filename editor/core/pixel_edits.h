#pragma once
// The pixel page's edits as undoable commands: an undo snapshot, then the
// pen or the fill. A whole pen stroke, press to release, is one undo step.

#include "editor/core/flood_fill.h"
#include "editor/core/pen.h"
#include "editor/core/undo_history.h"
#include "platform/core/imaging/bitmap.h"

namespace editor::core {

struct FillEdit {
    UndoOutcome snapshot = UndoOutcome::nothing;  // nothing: no fill was run
    FillOutcome fill;
    // The image area the fill changed (empty when none): all the view has
    // to draw again.
    platform::Rect changed;
};

// A press with the fill tool at image position (px, py): PushUndo, then
// FloodFill. A position outside the images takes no snapshot and fills
// nothing; a snapshot that cannot be written stops the fill.
FillEdit fillAt(UndoHistory& history, FloodFiller& filler, platform::Bitmap& colour,
                platform::Bitmap& mask, ImagePosition at, const PaintChoice& paint,
                int tolerance);

// One stroke of the pen tool (PenDown from press to release).
class PenStroke {
public:
    // The press: PushUndo, then PaintPen at the press position. A snapshot
    // that cannot be written paints nothing and starts no stroke.
    UndoOutcome press(UndoHistory& history, platform::Bitmap& colour, platform::Bitmap& mask,
                      ImagePosition at, const PaintChoice& paint, int radius);
    // A move while the pen is down: the pen's square along the line from
    // the last position to this one (PaintPenLine) with the press's paint
    // and radius, no further snapshot. Gives the image area painted; does
    // nothing while the pen is up.
    platform::Rect move(platform::Bitmap& colour, platform::Bitmap& mask, ImagePosition at);
    void release() { PenDown = false; }
    bool penDown() const { return PenDown; }

private:
    bool PenDown = false;
    PaintChoice paint_;
    int radius_ = 0;
    ImagePosition last_;
};

} // namespace editor::core
