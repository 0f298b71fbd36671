#include "resources/glyphs.h"

namespace resources {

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
    return {};
}

QIcon glyph(Glyph which) {
    // QIcon picks up the "@2x" file next to the plain one by itself.
    return QIcon(glyphPath(which));
}

} // namespace resources
