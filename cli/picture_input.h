#pragma once
// The pictures create reads, known by their bytes through the picture
// registry: BMP, PNG, JPEG, GIF (one frame), WMF (drawn as the program's
// import draws it) and the first image of an ICO or CUR file, which brings
// its own mask.

#include "cli/console.h"
#include "cli/create_images.h"
#include "platform/core/pictures/picture_request.h"

#include <string>
#include <variant>

namespace cli {

// How create asks for a picture: every PNG as it decodes (its alpha, or 255
// where it has none; never flattened as the program's import does), the
// GIF frame from 0 as the program's frame picker gives it, and, with
// largestSide above 0 (the largest square the picture will be made into),
// a JPEG at the reduced scale the import reads it at for that size.
platform::PictureRequest createRequest(int frame, int largestSide);

// The picture read with createRequest; an icon's mask made 8 bits (255
// transparent).
std::variant<platform::Picture, Failure> readCreatePicture(const std::string& path, int frame,
                                                           int largestSide = 0);

// The same picture as an input of create, its hot spot given in the
// picture's own pixels (those of the whole JPEG, whatever scale it is read
// at).
std::variant<CreateInput, Failure> readCreateInput(const std::string& path, int frame,
                                                   int largestSide = 0);

} // namespace cli
