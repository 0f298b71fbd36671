#pragma once
// What the editor's pages share: the caller's picture file and mode, the
// working images, the undo history of the pixel page, the background
// pattern, the canvas background colour and the page flow. Each page keeps
// its own state with its controller; this is the rest.

#include "editor/core/page_flow.h"
#include "editor/core/undo_history.h"
#include "editor/core/working_images.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"

#include <string>

namespace editor::core {

struct EditorSession {
    // The caller's fields: the picture file (the base of the undo file
    // names) and 1 when the picture brings its own transparency.
    std::string PictureFile;
    int IconMode = 0;

    WorkingImages Images;
    UndoHistory Undo;
    // Tiled behind transparent pixels on the transparency, pixel and depth
    // pages (24 bits).
    platform::Bitmap BackgroundPattern;
    // The size page's preview background, which the depth page flattens
    // partial alpha over too.
    platform::ColorRef CanvasColour = platform::rgb(255, 255, 255);
    PageFlow flow;

    // The snapshots go with the picture the caller named: a new name starts
    // the history again.
    void followPictureFile() {
        if (Undo.pictureFile() != PictureFile)
            Undo.setPictureFile(PictureFile);
    }
};

} // namespace editor::core
