// Any bytes given to the BMP reader: an error or a bitmap, never a fault.
// A decoded bitmap must also survive our writer and come back the same.

#include "platform/core/codecs/bmp/bmp_codec.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto decoded = platform::decodeBmp({data, size});
    if (!decoded)
        return 0;
    const auto again = platform::decodeBmp(platform::encodeBmp(*decoded));
    if (!again || again->width() != decoded->width() || again->height() != decoded->height() ||
        !std::ranges::equal(again->bits(), decoded->bits()))
        std::abort();
    return 0;
}
