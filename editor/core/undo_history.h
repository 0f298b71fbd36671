#pragma once
// The pixel page's undo and redo: snapshots of the working images as pairs
// of BMP files next to the picture file, numbered from 0:
//   PictureFile + "_tempxor_" + n   the colour image, at its own depth
//   PictureFile + "_tempand_" + n   the mask, as an 8-bit palette image
//
// UndoPos is the number the next snapshot is written as; UndoTop the
// highest number that may hold a snapshot of this run. An undo from the
// newest state (UndoPos == UndoTop) first saves that state as snapshot
// UndoTop, so a redo brings it back; redo only moves below UndoTop, so a
// file left by a discarded branch is never loaded. A snapshot is loaded
// only as a readable pair of the same size; anything else leaves the
// images as they are. The snapshots of the picture name are deleted when
// the name is set and when the history ends; nothing is deleted for an
// empty name.

#include "platform/core/imaging/bitmap.h"

#include <string>

namespace editor::core {

enum class UndoOutcome {
    done,        // written, or a snapshot loaded into the images
    nothing,     // nothing to undo or redo
    unwritable,  // a snapshot could not be written: the images are unchanged
    unreadable,  // the snapshot pair is missing, damaged or of two sizes
};

class UndoHistory {
public:
    UndoHistory() = default;
    explicit UndoHistory(std::string pictureFile);
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // PictureFile: deletes the snapshots of the old and of the new name
    // and starts again at UndoPos 0, UndoTop 0.
    void setPictureFile(std::string pictureFile);
    const std::string& pictureFile() const { return PictureFile; }

    std::string colourFileName(int number) const;
    std::string maskFileName(int number) const;

    // PushUndo: snapshot UndoPos of the images before an edit; the redo
    // chain above it is discarded. On failure nothing changes.
    UndoOutcome PushUndo(const platform::Bitmap& colour, const platform::Bitmap& mask);
    // UndoStep and RedoStep load the neighbouring snapshot into the images.
    UndoOutcome UndoStep(platform::Bitmap& colour, platform::Bitmap& mask);
    UndoOutcome RedoStep(platform::Bitmap& colour, platform::Bitmap& mask);

    // Whether MyUndo and MyRedo are enabled.
    bool canUndo() const { return UndoPos > 0; }
    bool canRedo() const { return UndoPos < UndoTop; }
    int undoPos() const { return UndoPos; }
    int undoTop() const { return UndoTop; }

private:
    UndoOutcome save(int number, const platform::Bitmap& colour, const platform::Bitmap& mask) const;
    UndoOutcome load(int number, platform::Bitmap& colour, platform::Bitmap& mask) const;
    void deleteSnapshots() const;

    std::string PictureFile;
    int UndoPos = 0;
    int UndoTop = 0;
};

} // namespace editor::core
