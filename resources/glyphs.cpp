/*
 * Ties each main-window button glyph to its PNG in the Qt resources and makes an icon from that
 * picture and its "@2x" twin, both read only when first drawn.
 */
#include "resources/glyphs.h"

#include "resources/png_icon.h"

namespace resources {

namespace {
// pngIconWithDense doubles this for the dense twin, giving 96.
constexpr int kGlyphSide = 48;
}

QString glyphPath(Glyph glyph) {
    switch (glyph) {
    case Glyph::Load:
        return QStringLiteral(":/glyphs/load.png");
    case Glyph::Capture:
        return QStringLiteral(":/glyphs/capture.png");
    case Glyph::Modify:
        return QStringLiteral(":/glyphs/modify.png");
    case Glyph::Save:
        return QStringLiteral(":/glyphs/save.png");
    case Glyph::Help:
        return QStringLiteral(":/glyphs/help.png");
    case Glyph::About:
        return QStringLiteral(":/glyphs/about.png");
    case Glyph::HomePage:
        return QStringLiteral(":/glyphs/home.png");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

QIcon glyph(Glyph which) {
    return pngIconWithDense(glyphPath(which), kGlyphSide);
}

} // namespace resources
