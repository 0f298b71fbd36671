// Builds the program's icon as one multi-image ICO file with the icon
// engine's own writers: each PNG becomes a 32-bit image with its alpha and
// a mask set where it is fully transparent, in the order given.
//   morvane-make-app-ico OUTPUT.ico INPUT.png...

#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "platform/core/bitmap.h"
#include "platform/core/files.h"
#include "platform/core/icon.h"
#include "platform/core/png_codec.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

platform::Expected<std::vector<std::uint8_t>> singleImageIco(const std::string& pngPath) {
    MORVANE_TRY(const auto png, platform::files::readFile(pngPath));
    MORVANE_TRY(const platform::Bitmap colour, platform::decodePng(png));
    platform::Bitmap mask(colour.width(), colour.height(), platform::PixelFormat::pf1bit);
    mask.setPalette(platform::monochromePalette());
    for (int y = 0; y < colour.height(); ++y)
        for (int x = 0; x < colour.width(); ++x)
            mask.setIndex(x, y, colour.pixel(x, y).alpha == 0 ? 1 : 0);
    const platform::IconHandle icon = platform::createIconIndirect(colour, mask);
    return iconfile::singleImageIcoBytes(icon, 32);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: morvane-make-app-ico OUTPUT.ico INPUT.png...\n";
        return 2;
    }
    std::vector<std::vector<std::uint8_t>> images;
    std::vector<iconfile::IcoSource> sources;
    for (int i = 2; i < argc; ++i) {
        auto image = singleImageIco(argv[i]);
        if (!image) {
            std::cerr << argv[i] << ": " << image.error().message << '\n';
            return 1;
        }
        images.push_back(std::move(*image));
    }
    for (int i = 2; i < argc; ++i)
        sources.push_back({argv[i], images[static_cast<std::size_t>(i - 2)]});
    auto ico = iconfile::buildMultiImageIco(sources);
    if (!ico) {
        std::cerr << argv[1] << ": " << ico.error().message << '\n';
        return 1;
    }
    if (auto written = platform::files::writeFileAtomically(argv[1], *ico); !written) {
        std::cerr << argv[1] << ": " << written.error().message << '\n';
        return 1;
    }
    return 0;
}
