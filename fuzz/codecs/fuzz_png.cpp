// Any bytes given to the PNG reader: an error or a bitmap, never a fault.
// A decoded picture must also survive our writer and come back the same.

#include "platform/core/png_codec.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)platform::readPngHeader(bytes);
    auto decoded = platform::decodePng(bytes);
    if (!decoded)
        return 0;
    auto encoded = platform::encodePng(*decoded);
    if (!encoded)
        std::abort();
    const auto again = platform::decodePng(*encoded);
    if (!again || !std::ranges::equal(again->bits(), decoded->bits()))
        std::abort();
    return 0;
}
