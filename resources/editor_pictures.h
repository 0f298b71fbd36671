#pragma once
// The icon editor's pictures (drawn by make_editor_pictures.py, built into
// the program as Qt resources): the six background patterns, the two
// cursors, the eyedropper and the tool glyphs.

#include <QCursor>
#include <QIcon>
#include <QImage>

namespace resources {

// The background patterns in the order of the editor's status strip.
enum class Pattern {
    BlueTexture,   // 79 x 79
    TanTexture,    // 79 x 79
    PeachChecker8, // 32 x 32, 8-pixel squares
    PeachChecker4, // 16 x 16, 4-pixel squares, softened edges
    GreyChecker4,  // 16 x 16, 4-pixel squares, softened edges
    GreyChecker8,  // 32 x 32, 8-pixel squares, white and (204, 204, 204)
};
QImage patternPicture(Pattern pattern);

// The two monochrome 32 x 32 cursors: "GETC" picks a colour (hot spot 8, 23),
// "FillC" fills (hot spot 8, 22).
enum class EditorCursor { GETC, FillC };
QCursor editorCursor(EditorCursor cursor);
QImage editorCursorPicture(EditorCursor cursor);
QPoint editorCursorHotSpot(EditorCursor cursor);

// The 26 x 29 eyedropper of the pixel page.
QImage eyedropperPicture();

// 20 x 20 glyphs (with 40 x 40 twins) of the pixel page's buttons.
enum class EditorGlyph { Fill, Pen, Undo, Redo };
QIcon editorGlyph(EditorGlyph glyph);

} // namespace resources
