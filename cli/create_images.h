#pragma once
// The images create makes: each size through the editor's own pipeline
// (resampling, key colour, depth), from the picture best suited to it.

#include "cli/fit_geometry.h"
#include "editor/core/icon_pipeline.h"
#include "iconfile/write_failure.h"
#include "platform/core/base/result.h"
#include "platform/core/pictures/picture_request.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cli {

// A picture create makes images from, and the size of the pixels a hot
// spot is given in: the picture's own, which a picture read or drawn at
// another size (a JPEG read at a reduced scale, an SVG drawn at each side)
// does not show.
struct CreateInput {
    platform::Picture picture;
    int spotWidth = 0;
    int spotHeight = 0;
};

// A cursor's hot spot: the pixel of the pictures --hotspot names, in each
// input's spot pixels and placed on each image as its picture is
// (hotSpotAt); without one, the corner 0,0 of every image.
struct CursorChoice {
    std::optional<HotSpot> spot;
};

struct CreateChoice {
    int bits = 32; // the depth makeIconAt makes
    // Every size is stored at each of these depths (deepest first); sides
    // of pngFrom pixels and more once, PNG-form.
    std::vector<int> depths = {32};
    bool smooth = true;
    std::optional<platform::ColorRef> transparent; // the key colour, for pictures
    int similarity = 1;
    Fit fit = Fit::stretch;
    int pngFrom = 256; // sides of at least this many pixels are stored PNG-form
    // A cursor file (type 2).
    std::optional<CursorChoice> cursor;
};

// pngFrom when nothing is stored PNG-form.
inline constexpr int kNoPngForm = 257;

// The input whose picture is the smallest at least as large as side both
// ways, or the largest when none is.
const CreateInput& inputFor(std::span<const CreateInput> inputs, int side);

// The icon image of side x side pixels at the chosen depth; nothing for a
// side outside 1 to 256 or an empty picture.
std::optional<editor::core::FinishedIcon> makeIconAt(const platform::Picture& picture, int side,
                                                     const CreateChoice& choice);

// Why an icon file could not be made: the side whose image failed, or the
// writer's failure.
struct CreateFailure {
    int side = 0; // 0 when the writer failed
    iconfile::WriteFailure write;
};

// The ICO file of all sizes (each once, largest first, as readers that
// take the first image they can read expect), each from the picture
// inputFor gives: BMP-form at each chosen depth, or once PNG-form with
// alpha from choice.pngFrom pixels up.
platform::Expected<std::vector<std::uint8_t>, CreateFailure>
makeIcoFile(std::span<const CreateInput> inputs, std::span<const int> sizes,
            const CreateChoice& choice);

} // namespace cli
