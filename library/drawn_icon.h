#pragma once
// An icon as a cell of the sheet shows it: over the cell's white, at its own
// size, or shrunk by the halftone stretch so that its larger side is 118.
// Qt-free.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"

namespace library {

// A pfDevice bitmap of the icon's drawn size (library::drawnIconSize).
platform::Bitmap drawnIcon(const platform::IconHandle& icon);

} // namespace library
