#pragma once
// The program's fonts: heights in its own terms (platform/ui/font_height.h),
// and stand-ins for the Song face its windows ask for
// (platform/ui/song_faces.h).

#include "platform/ui/font_height.h"
#include "platform/ui/song_faces.h"

namespace app {

using platform::ui::setFontHeight;

inline void installFontSubstitutes() {
    platform::ui::installSongFaceSubstitutes();
}

} // namespace app
