#pragma once
// The current icon's two images as the editor takes them for the modify
// command: a 24- or 32-bit colour image and its mask.
//
// The form is decided by the loaded icon itself (the first image of the
// file, the one the handle holds), never by a description of another image:
//   - no colour bitmap (a monochrome icon): the colour image is the XOR half
//     of its double mask, so white pixels stay white; 24 bits;
//   - a 32-bit colour bitmap: 32 bits; its alpha is rebuilt from the mask
//     (255 opaque, 0 transparent) unless it already says both where the
//     icon is seen (some alpha not 0) and where not (some alpha 0): an
//     all-opaque alpha carries no transparency, an all-zero one would make
//     the whole icon vanish once it is drawn by alpha;
//   - any other colour bitmap: 24 bits.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/imaging/icon_image.h"

#include <optional>

namespace app {

// nullopt for an empty handle.
std::optional<platform::IconImage> editorImagesOf(const platform::IconHandle& icon);

} // namespace app
