#pragma once
// The editor's layout is the design's, in pixels at 96 per inch; ScaleBy
// sets the ratio every page and the status strip apply to it.

#include "platform/ui/window_scale.h"

namespace editor {

struct DesignScale {
    int multiplier = 1;
    int divisor = 1;

    // A design length at this scale, rounded to the nearest pixel.
    int operator()(int designLength) const {
        return platform::ui::scaledLength(designLength, multiplier, divisor);
    }
};

} // namespace editor
