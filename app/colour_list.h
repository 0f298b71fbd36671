#pragma once
// The colours the BMP background chooser lists, in its order: the custom
// entry on top (it opens the colour dialog), the 16 standard colours, the
// 4 extended ones and the system colours, whose values the desktop gives
// only when one is used.

#include "platform/core/imaging/colour.h"

#include <span>

namespace app {

enum class ColourKind { Custom, Standard, Extended, System };

// The system colours by role; the window turns each into its current value.
enum class SystemColour {
    ScrollBar,
    Background,
    ActiveCaption,
    InactiveCaption,
    Menu,
    Window,
    WindowFrame,
    MenuText,
    WindowText,
    CaptionText,
    ActiveBorder,
    InactiveBorder,
    AppWorkSpace,
    Highlight,
    HighlightText,
    BtnFace,
    BtnShadow,
    GrayText,
    BtnText,
    InactiveCaptionText,
    BtnHighlight,
    DarkShadow3D,
    Light3D,
    InfoText,
    InfoBk,
};

struct ListedColour {
    const char* name;
    ColourKind kind;
    platform::ColorRef value; // standard and extended colours
    SystemColour role;        // system colours
};

std::span<const ListedColour> backgroundColourList();

// The entry selected at start: black.
int defaultBackgroundColourIndex();

} // namespace app
