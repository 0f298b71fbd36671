#pragma once
// The program's fonts: heights in its own terms (platform/ui/font_height.h),
// and stand-ins for the Song face its windows ask for.

#include "platform/ui/font_height.h"

#include <QFont>

namespace app {

using platform::ui::setFontHeight;

// Where the Song face the windows ask for ("宋体", SimSun) is missing, the
// closest installed Song/Ming face stands in for it.
void installFontSubstitutes();

} // namespace app
