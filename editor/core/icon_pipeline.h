#pragma once
// The whole wizard without a window: a picture (or an icon image) through
// the size page, the transparency page and the depth page to a finished
// colour image and mask, as the editor makes them when nothing is retouched
// on the pixel page. morvane-cli runs it.

#include "editor/core/depth_conversion.h"
#include "editor/core/size_area.h"
#include "editor/core/transparent_colour.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon_image.h"

#include <optional>

namespace editor::core {

struct IconSettings {
    bool automaticRecognition = true;             // cbRemoveTrans
    platform::ColorRef canvasColour = 0x00FFFFFF; // the size page's canvas colour
    SizeChoice size;
    // The transparency page with IconMode 0; with IconMode 1 the key colour
    // clears what matches and the rest keeps its own transparency.
    TransparencyChoice transparency;
    DepthChoice depth;                            // its canvasColour is overridden
};

struct FinishedIcon {
    platform::IconImage image; // the colour at the chosen depth
    int IconMode = 0;
};

// A picture as loaded from its file (IconMode 0, the import road). Nothing
// for an empty picture or a side of 0 in the settings. A picture at least
// as large as the icon both ways is only read; a smaller one is copied into
// the working images.
std::optional<FinishedIcon> makeIconImage(const platform::Bitmap& picture,
                                          const IconSettings& settings);

// An icon image with its own mask (IconMode 1, the modify road): the
// transparency page is skipped.
std::optional<FinishedIcon> remakeIconImage(platform::Bitmap colour, platform::Bitmap mask,
                                            const IconSettings& settings);

} // namespace editor::core
