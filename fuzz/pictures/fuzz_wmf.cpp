// Any bytes given to the metafile player: a picture or an error, never a
// fault. Large pictures are played onto a small bitmap (the records map
// onto whatever they are played on), so every input stays quick.

#include "platform/core/metafiles/metafile.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    auto header = platform::readMetafileHeader(bytes);
    if (!header)
        return 0;
    platform::Bitmap target(std::min(header->width, 300), std::min(header->height, 300),
                            platform::PixelFormat::pfDevice);
    int texts = 0;
    (void)platform::playMetafile(bytes, *header, target,
                                 [&texts](platform::Bitmap&, const platform::MetafileText& text) {
                                     texts += static_cast<int>(text.text.size() > 0);
                                 });
    return 0;
}
