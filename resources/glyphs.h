#pragma once
// The button glyphs of the main window (drawn by make_glyphs.py, built into
// the program as Qt resources).

#include <QIcon>
#include <QString>

namespace resources {

enum class Glyph { Load, Capture, Modify, Save, Help, About, HomePage };

// The resource path of the glyph's 48 x 48 picture (a 96 x 96 one sits
// beside it for high-density screens).
QString glyphPath(Glyph glyph);
QIcon glyph(Glyph glyph);

} // namespace resources
