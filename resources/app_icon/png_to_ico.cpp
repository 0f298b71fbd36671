// Turns one PNG picture into a single-image ICO file with the icon engine's
// own writer: a 32-bit image with the picture's alpha and a mask set where
// it is fully transparent. The build joins these with morvane-cli pack.
//   morvane-png-to-ico INPUT.png OUTPUT.ico

#include "iconfile/icon_writer.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/files/files.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/codecs/png/png_codec.h"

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
    auto ico = iconfile::singleImageIcoBytes(icon, 32);
    if (!ico)
        return platform::makeError(ico.error().message);
    return std::move(*ico);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: morvane-png-to-ico INPUT.png OUTPUT.ico\n";
        return 2;
    }
    auto ico = singleImageIco(argv[1]);
    if (!ico) {
        std::cerr << argv[1] << ": " << ico.error().message << '\n';
        return 1;
    }
    if (auto written = platform::files::writeFileAtomically(argv[2], *ico); !written) {
        std::cerr << argv[2] << ": " << written.error().message << '\n';
        return 1;
    }
    return 0;
}
