#pragma once
// The Song face the program's windows ask for ("宋体", SimSun), or where it
// is missing the closest installed Song/Ming face standing in for it.

namespace platform::ui {

void installSongFaceSubstitutes();

} // namespace platform::ui
