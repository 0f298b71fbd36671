/*
 * Holds the background colour choices as one constant table built at compile time, and hands it
 * out as a read-only view. Two small builders fill the rows: one for entries with a stored value,
 * one for system colours, which carry a role to be looked up later. A row's position is its
 * identity for callers, so the order matters as much as the contents.
 */
#include "app/colour_list.h"

#include <array>

namespace app {

namespace {

using platform::rgb;
using K = ColourKind;
using S = SystemColour;

// The role is a filler here, because the struct has no empty state for it; read it just when kind
// is System.
constexpr ListedColour fixed(const char* name, ColourKind kind, platform::ColorRef value) {
    return ListedColour{name, kind, value, S::Window};
}
// The value 0 is likewise a filler and equals rgb(0, 0, 0), so check kind before using it, or a
// system colour would come out black.
constexpr ListedColour system(const char* name, SystemColour role) {
    return ListedColour{name, K::System, 0, role};
}

// The array's size is deduced from the rows: 1 + 16 + 4 + 25 = 46. The black in the custom row is
// a placeholder, as a constant table cannot keep a colour picked at run time.
constexpr std::array kColours{
    fixed("Custom...", K::Custom, rgb(0, 0, 0)),
    fixed("Black", K::Standard, rgb(0, 0, 0)),
    fixed("Maroon", K::Standard, rgb(128, 0, 0)),
    fixed("Green", K::Standard, rgb(0, 128, 0)),
    fixed("Olive", K::Standard, rgb(128, 128, 0)),
    fixed("Navy", K::Standard, rgb(0, 0, 128)),
    fixed("Purple", K::Standard, rgb(128, 0, 128)),
    fixed("Teal", K::Standard, rgb(0, 128, 128)),
    fixed("Gray", K::Standard, rgb(128, 128, 128)),
    fixed("Silver", K::Standard, rgb(192, 192, 192)),
    fixed("Red", K::Standard, rgb(255, 0, 0)),
    fixed("Lime", K::Standard, rgb(0, 255, 0)),
    fixed("Yellow", K::Standard, rgb(255, 255, 0)),
    fixed("Blue", K::Standard, rgb(0, 0, 255)),
    fixed("Fuchsia", K::Standard, rgb(255, 0, 255)),
    fixed("Aqua", K::Standard, rgb(0, 255, 255)),
    fixed("White", K::Standard, rgb(255, 255, 255)),
    fixed("Money Green", K::Extended, rgb(192, 220, 192)),
    fixed("Sky Blue", K::Extended, rgb(166, 202, 240)),
    fixed("Cream", K::Extended, rgb(255, 251, 240)),
    fixed("Medium Gray", K::Extended, rgb(160, 160, 164)),
    system("Scroll Bar", S::ScrollBar),
    system("Background", S::Background),
    system("Active Caption", S::ActiveCaption),
    system("Inactive Caption", S::InactiveCaption),
    system("Menu", S::Menu),
    system("Window", S::Window),
    system("Window Frame", S::WindowFrame),
    system("Menu Text", S::MenuText),
    system("Window Text", S::WindowText),
    system("Caption Text", S::CaptionText),
    system("Active Border", S::ActiveBorder),
    system("Inactive Border", S::InactiveBorder),
    system("Application Workspace", S::AppWorkSpace),
    system("Highlight", S::Highlight),
    system("Highlight Text", S::HighlightText),
    system("Button Face", S::BtnFace),
    system("Button Shadow", S::BtnShadow),
    system("Gray Text", S::GrayText),
    system("Button Text", S::BtnText),
    system("Inactive Caption Text", S::InactiveCaptionText),
    system("Button Highlight", S::BtnHighlight),
    system("3D Dark Shadow", S::DarkShadow3D),
    system("3D Light", S::Light3D),
    system("Info Text", S::InfoText),
    system("Info Background", S::InfoBk),
};

} // namespace

// The view points into static storage, so it stays valid for the whole run and needs no copy.
std::span<const ListedColour> backgroundColourList() {
    return kColours;
}

// Position of "Black", after "Custom..." at 0. A row inserted above it must raise this number.
int defaultBackgroundColourIndex() {
    return 1;
}

} // namespace app
