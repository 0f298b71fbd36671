#pragma once
// Font heights in the program's own terms: a negative height is the size of
// the characters in pixels, a positive one the height of the whole character
// cell (characters plus their internal leading).

#include <QFont>

namespace platform::ui {

void setFontHeight(QFont& font, int height);

} // namespace platform::ui
