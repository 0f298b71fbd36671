#pragma once
// Pictures that come from the display (screen grabs, the clipboard) in the
// program's display format: blue, green, red and a fourth byte of 0.

#include "platform/core/imaging/bitmap.h"

#include <QImage>

namespace platform::ui {

Bitmap displayBitmapOf(const QImage& image);

} // namespace platform::ui
