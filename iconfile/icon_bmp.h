#pragma once
// An icon as a plain BMP picture painted over a background colour: what the
// save command writes for a BMP target, and what the command-line tool's
// "tobmp" writes.

#include "iconfile/write_failure.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <vector>

namespace iconfile {

// A width x height bitmap in the display's format, filled with background
// and the icon drawn over it at (0, 0) with its mask and alpha
// (drawIconEx, DI_NORMAL): transparent pixels show the background, partly
// transparent ones are blended with it. An empty icon leaves the plain fill.
platform::Bitmap renderIconOverColour(const platform::IconHandle& icon, int width, int height,
                                      platform::ColorRef background);

// The BMP file of that picture at the icon's own size, written at 24 bits
// per pixel: a picture without transparency, so no reader can mistake the
// display format's unused fourth byte for alpha. Fails (NoIcon) for an
// empty icon.
platform::Expected<std::vector<std::uint8_t>, WriteFailure>
iconOverColourBmp(const platform::IconHandle& icon, platform::ColorRef background);

} // namespace iconfile
