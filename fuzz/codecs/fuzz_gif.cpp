// Any bytes given to the GIF readers: an error or whole frames, never a
// fault; the index's frames decode from the same bytes whatever they hold.

#include "platform/core/codecs/gif/gif_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto frames = platform::decodeGifFrames({data, size});
    if (frames && frames->empty())
        std::abort(); // success means at least one frame
    auto index = platform::indexGifFrames({data, size});
    if (index && index->frames.empty())
        std::abort();
    if (index) {
        // The first frame whole and a few rows of the last, as the picker asks.
        const auto& first = index->frames.front();
        const auto& last = index->frames.back();
        if (platform::gifFrameRows({data, size}, first, 0, first.height).height() != first.height)
            std::abort();
        (void)platform::gifFrameRows({data, size}, last, last.height / 2, 3);
    }
    return 0;
}
