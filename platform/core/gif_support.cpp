// Helpers of the GIF readers over giflib.

#include "platform/core/gif_support.h"

#include <algorithm>
#include <cstring>

namespace platform::gif {

// The read callback given to DGifOpen. Near the end it returns fewer bytes than asked, which
// giflib takes as a read error; a position at or past the end gives 0, so gifFrameRows may set any
// offset.
int readFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    const std::size_t available =
        source->position < source->bytes.size() ? source->bytes.size() - source->position : 0;
    const std::size_t taken = std::min<std::size_t>(available, count > 0 ? count : 0);
    if (taken > 0)
        std::memcpy(out, source->bytes.data() + source->position, taken);
    source->position += taken;
    return static_cast<int>(taken);
}

GifOwner::~GifOwner() {
    if (gif_) {
        // A destructor has nobody to report a close error to, so the code is dropped.
        int ignored = 0;
        DGifCloseFile(gif_, &ignored);
    }
}

Error fail(const std::string& message) {
    return makeError("GIF: " + message);
}

Error failGif(int code) {
    // GifErrorString returns null for codes it does not know.
    const char* text = GifErrorString(code);
    return fail(text ? text : "unreadable file");
}

std::vector<PaletteEntry> paletteOf(const ColorMapObject* map) {
    // Always 256 entries, whatever the map's size, so any 8-bit index has a colour; entries the
    // map lacks keep their default value.
    std::vector<PaletteEntry> palette(256);
    if (!map || !map->Colors)
        return palette;
    const int count = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < count; ++i)
        palette[static_cast<std::size_t>(i)] =
            PaletteEntry{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    return palette;
}

std::vector<Rgba> frameColours(const std::vector<PaletteEntry>& palette, int transparentIndex) {
    std::vector<Rgba> colours(256);
    for (std::size_t i = 0; i < colours.size() && i < palette.size(); ++i)
        colours[i] = Rgba{palette[i].blue, palette[i].green, palette[i].red, 255};
    // Only alpha changes: the transparent entry keeps its colour. An index outside 0..255, such as
    // NO_TRANSPARENT_COLOR, leaves all entries opaque.
    if (transparentIndex >= 0 && transparentIndex < 256)
        colours[static_cast<std::size_t>(transparentIndex)].alpha = 0;
    return colours;
}

std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max(height, 0)));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    // The four interlace passes together visit each row once: for a height of 8 they give 0, then
    // 4, then 2 and 6, then 1, 3, 5 and 7.
    constexpr int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

} // namespace platform::gif
