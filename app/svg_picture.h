#pragma once
// An SVG or SVGZ picture on the import road: drawn by librsvg at the
// editor's largest size, its aspect kept and centred on a transparent
// square, so it enters the editor as a 32-bit picture with alpha, as a PNG
// with alpha does.

#include "app/picture_conversion.h"

#include <string>

namespace app {

inline constexpr int kSvgImportSide = 256;

// The SVG file drawn at kSvgImportSide square (pad fit); unreadable for a
// file that is no SVG or that librsvg cannot read, tooLarge beyond the
// document caps of the SVG reader.
DecodedPicture readSvgPicture(const std::string& path);

} // namespace app
