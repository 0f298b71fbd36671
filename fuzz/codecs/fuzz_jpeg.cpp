// Any bytes given to the JPEG reader: an error or a bitmap, never a fault.

#include "platform/core/jpeg_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)platform::decodeJpeg({data, size});
    return 0;
}
