/*
 * Turns each enum value into a resource path and loads the picture from it anew on every call,
 * with no cache or shared state. Pixel pictures come back in one fixed format, RGB32 for patterns
 * and ARGB32 where alpha matters, so code that reads their pixels need not know how the PNG stores
 * them. A cursor is put together from its picture and its hot spot, which are looked up
 * separately.
 */
#include "resources/editor_pictures.h"

namespace resources {

namespace {

QString patternPath(Pattern pattern) {
    switch (pattern) {
    case Pattern::BlueTexture:
        return QStringLiteral(":/editor/pattern_blue.png");
    case Pattern::TanTexture:
        return QStringLiteral(":/editor/pattern_tan.png");
    case Pattern::PeachChecker8:
        return QStringLiteral(":/editor/pattern_peach8.png");
    case Pattern::PeachChecker4:
        return QStringLiteral(":/editor/pattern_peach4.png");
    case Pattern::GreyChecker4:
        return QStringLiteral(":/editor/pattern_grey4.png");
    case Pattern::GreyChecker8:
        return QStringLiteral(":/editor/pattern_grey8.png");
    }
    // Reached only by a value outside the enum; the empty path then loads as a null image.
    return {};
}

QString glyphPath(EditorGlyph glyph) {
    switch (glyph) {
    case EditorGlyph::Fill:
        return QStringLiteral(":/editor/tool_fill.png");
    case EditorGlyph::Pen:
        return QStringLiteral(":/editor/tool_pen.png");
    case EditorGlyph::Undo:
        return QStringLiteral(":/editor/undo.png");
    case EditorGlyph::Redo:
        return QStringLiteral(":/editor/redo.png");
    }
    return {};
}

} // namespace

QImage patternPicture(Pattern pattern) {
    return QImage(patternPath(pattern)).convertToFormat(QImage::Format_RGB32);
}

QImage editorCursorPicture(EditorCursor cursor) {
    return QImage(cursor == EditorCursor::GETC ? QStringLiteral(":/editor/cursor_getc.png")
                                               : QStringLiteral(":/editor/cursor_fillc.png"))
        .convertToFormat(QImage::Format_ARGB32);
}

// Counted in picture pixels from the top left, so it must change whenever the drawn tip moves.
QPoint editorCursorHotSpot(EditorCursor cursor) {
    return cursor == EditorCursor::GETC ? QPoint(8, 23) : QPoint(8, 22);
}

QCursor editorCursor(EditorCursor cursor) {
    const QPoint hotSpot = editorCursorHotSpot(cursor);
    return QCursor(QPixmap::fromImage(editorCursorPicture(cursor)), hotSpot.x(), hotSpot.y());
}

QImage eyedropperPicture() {
    return QImage(QStringLiteral(":/editor/eyedropper.png")).convertToFormat(QImage::Format_ARGB32);
}

QIcon editorGlyph(EditorGlyph glyph) {
    // QIcon picks up the "@2x" file next to the plain one by itself.
    return QIcon(glyphPath(glyph));
}

} // namespace resources
