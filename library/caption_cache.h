#pragma once
// The sheet's captions, drawn once per description line and kept from one
// full drawing to the next: laying out and painting a thousand lines of
// text is much of a redraw, and a line's picture depends on its text alone.

#include "platform/core/bitmap.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace library {

struct Caption {
    int textWidth = 0;       // the text's width, at most 126
    platform::Bitmap pixels; // pfDevice, the caption rectangle's size: black text on white
};

class CaptionCache {
public:
    const Caption& captionOf(const std::string& description);
    // Forgets every line not in the list.
    void keepOnly(const std::vector<std::string>& descriptions);

private:
    std::unordered_map<std::string, Caption> captions_;
};

} // namespace library
