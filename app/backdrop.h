#pragma once
// The built-in picture behind the preview: 400 x 400, 24 bits per pixel,
// green at the top shading to blue at the bottom, crossed by light vertical
// rays. Made in code at start-up, so it needs no file and tests can check it.

#include "platform/core/imaging/bitmap.h"

namespace app {

constexpr int kBackdropSize = 400;

platform::Bitmap makeBackdrop();

} // namespace app
