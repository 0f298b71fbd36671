#pragma once
// The pictures create reads, known by their first bytes: BMP, PNG, JPEG,
// GIF (one frame), WMF (drawn as the program's import draws it) and the
// first image of an ICO or CUR file, which brings its own mask.

#include "cli/console.h"
#include "platform/core/imaging/bitmap.h"

#include <optional>
#include <string>
#include <variant>

namespace cli {

struct Picture {
    platform::Bitmap colour;
    // The mask of an icon image (8 bits, 255 transparent); none for a
    // picture, whose alpha (if any) decides.
    std::optional<platform::Bitmap> mask;
};

// frame: the GIF frame to take, from 0, in the form the program's frame
// picker gives it: with a transparent colour 32 bits (alpha 0 there, 255
// elsewhere), without one 24 bits. largestSide: when above 0,
// the largest square the picture will be made into; a JPEG is then read at
// the reduced scale that the import reads it at for that size
// (platform::decodeJpegFor), so both give the same picture.
std::variant<Picture, Failure> readPicture(const std::string& path, int frame,
                                           int largestSide = 0);

} // namespace cli
