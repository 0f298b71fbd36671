// Any bytes taken the SVG road: recognised or not, parsed within the
// document caps, drawn with each fit; an error is fine, a fault is not,
// nor a drawing of another size or one with colour where it is clear.

#include "platform/core/codecs/svg/svg_codec.h"

#include <cstdlib>

namespace {

void check(const platform::Bitmap& bitmap, int width, int height) {
    if (bitmap.width() != width || bitmap.height() != height ||
        bitmap.pixelFormat() != platform::PixelFormat::pf32bit)
        std::abort();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const platform::Rgba pixel = bitmap.pixel(x, y);
            if (pixel.alpha == 0 && (pixel.red | pixel.green | pixel.blue) != 0)
                std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const bool recognised = platform::isSvgDocument(bytes);
    auto document = platform::SvgDocument::parse(bytes);
    if (!document)
        return 0;
    if (!recognised)
        std::abort(); // parsed what was not told as an SVG
    const struct {
        int width, height;
        platform::SvgFit fit;
    } draws[] = {{16, 16, platform::SvgFit::pad},
                 {24, 9, platform::SvgFit::stretch},
                 {7, 20, platform::SvgFit::crop}};
    for (const auto& d : draws)
        if (auto bitmap = document->draw(d.width, d.height, d.fit))
            check(*bitmap, d.width, d.height);
    return 0;
}
