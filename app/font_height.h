#pragma once
// Font heights in the program's own terms: a negative height is the size of
// the characters in pixels, a positive one the height of the whole character
// cell (characters plus their internal leading).

#include <QFont>

namespace app {

void setFontHeight(QFont& font, int height);

// Where the Song face the windows ask for ("宋体", SimSun) is missing, the
// closest installed Song/Ming face stands in for it.
void installFontSubstitutes();

} // namespace app
