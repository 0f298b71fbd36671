// Any bytes given to the GIF reader: an error or whole frames, never a fault.

#include "platform/core/gif_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto frames = platform::decodeGifFrames({data, size});
    if (frames && frames->empty())
        std::abort(); // success means at least one frame
    return 0;
}
