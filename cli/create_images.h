#pragma once
// The images create makes: each size through the editor's own pipeline
// (resampling, key colour, depth), from the picture best suited to it.

#include "editor/core/icon_pipeline.h"
#include "iconfile/write_failure.h"
#include "platform/core/base/result.h"
#include "platform/core/pictures/picture_request.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cli {

// How a picture that is not square meets the square icon.
enum class Fit {
    stretch, // squeezed to the square
    pad,     // its aspect kept, centred on a transparent square
    crop,    // the centre square of it, stretched
};

// A cursor's hot spot, in the picture's pixels.
struct HotSpot {
    int x = 0;
    int y = 0;
};

// The hot spot of a picture of pictureWidth x pictureHeight pixels on an
// image of side x side: scaled, rounded down, inside the image.
HotSpot hotSpotAt(HotSpot spot, int pictureWidth, int pictureHeight, int side);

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
    // A cursor file (type 2) with this hot spot, scaled to each image.
    std::optional<HotSpot> cursor;
};

// pngFrom when nothing is stored PNG-form.
inline constexpr int kNoPngForm = 257;

// The smallest picture at least as large as side both ways, or the largest
// when none is.
const platform::Picture& pictureFor(std::span<const platform::Picture> pictures, int side);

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
// pictureFor gives: BMP-form at each chosen depth, or once PNG-form with
// alpha from choice.pngFrom pixels up.
platform::Expected<std::vector<std::uint8_t>, CreateFailure>
makeIcoFile(std::span<const platform::Picture> pictures, std::span<const int> sizes,
            const CreateChoice& choice);

} // namespace cli
