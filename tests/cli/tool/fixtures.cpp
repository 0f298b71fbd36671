/*
 * Builds the icon files the tool tests run on, finds real ones on the machine, and reads images
 * back for comparison. Single images are painted into a colour bitmap and a mask, turned into an
 * icon and serialised; larger, damaged and cursor files are derived from those bytes. Building and
 * reading go through the iconfile library, and its failures come back as empty bytes or a zero
 * count instead of an error, so tests should check counts as well as blocks.
 */
#include "tests/cli/tool/fixtures.h"

#include "iconfile/ico_reader.h"
#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"

#include <glob.h>
#include <set>

namespace clitest {

namespace fs = std::filesystem;
using platform::Bitmap;
using platform::PixelFormat;

Bytes makeIconFile(int size, int bits) {
    const bool alpha = bits == 32;
    // Depths below 32 are all painted at 24 bits; the requested depth is only applied when the
    // icon is serialised below.
    Bitmap colour(size, size, alpha ? PixelFormat::pf32bit : PixelFormat::pf24bit);
    Bitmap mask(size, size, PixelFormat::pf1bit);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The top-left triangle is transparent; under the mask the colour
            // is black, as icon painters leave it.
            const bool transparent = x + y < size / 2;
            // A mask bit of 1 means transparent. At size 16 the pixels with x + y below 8 are cut
            // out.
            mask.setIndex(x, y, transparent ? 1 : 0);
            platform::Rgba pixel{};
            if (!transparent) {
                // Squares of 4 x 4 pixels alternate between a flat colour and a gradient, so
                // shifted or flipped rows change the picture.
                const bool light = ((x / 4) + (y / 4)) % 2 == 0;
                pixel = light ? platform::Rgba{40, 200, 240, 255}
                              : platform::Rgba{static_cast<std::uint8_t>(x * 255 / size), 30,
                                               static_cast<std::uint8_t>(y * 255 / size), 255};
                // Alpha falls from left to right but never reaches 0: at size 32 it runs from 255
                // down to 255 - 193 = 62.
                if (alpha)
                    pixel.alpha = static_cast<std::uint8_t>(255 - (x * 200 / size));
            }
            colour.setPixel(x, y, pixel);
        }
    }
    const platform::IconHandle icon = platform::createIconIndirect(colour, mask);
    auto bytes = iconfile::singleImageIcoBytes(icon, bits);
    return bytes ? *bytes : Bytes{};
}

Bytes joinIconFiles(const std::vector<Bytes>& files) {
    std::vector<iconfile::IcoSource> sources;
    for (std::size_t i = 0; i < files.size(); ++i)
        sources.push_back(iconfile::IcoSource{"fixture " + std::to_string(i), files[i]});
    // Sources keep their order, so image k of the result is files[k].
    auto joined = iconfile::buildMultiImageIco(sources);
    return joined ? *joined : Bytes{};
}

Bytes damagedIcon() {
    Bytes ico = joinIconFiles({makeIconFile(16, 32), makeIconFile(32, 32), makeIconFile(48, 8)});
    // An entry's data offset is its last field, 12 bytes in: 6 + 16 + 12 = 34 for the second
    // entry. Setting its high byte, at 37, moves the offset beyond 0x7f000000, far past the end,
    // while the other two entries stay intact.
    const std::size_t offsetField = icoEntryOffsetForTest(1) + 12;
    ico[offsetField + 3] = 0x7f;
    return ico;
}

Bytes asCursor(Bytes ico) {
    // The type is a little-endian word at offset 2, so changing its low byte is enough. The size
    // check lets empty bytes from a failed build pass through.
    if (ico.size() >= 4)
        ico[2] = 2;
    return ico;
}

std::vector<FixtureFile> generatedIcons() {
    std::vector<FixtureFile> icons{
        {"mono16.ico", makeIconFile(16, 1)},    {"vga32.ico", makeIconFile(32, 4)},
        {"palette48.ico", makeIconFile(48, 8)}, {"true24.ico", makeIconFile(24, 24)},
        {"alpha32.ico", makeIconFile(32, 32)},
    };
    // The 256-pixel image covers the largest size, which an ICO directory entry stores as 0.
    icons.push_back({"several.ico", joinIconFiles({makeIconFile(16, 32), makeIconFile(32, 8),
                                                   makeIconFile(256, 32)})});
    return icons;
}

namespace {

std::vector<fs::path> globAll(const std::vector<std::string>& patterns) {
    std::vector<fs::path> found;
    // Holds whole file contents, not paths, so copies of one file in several Python installations
    // are tested once, under the first path found.
    std::set<Bytes> seen;
    for (const std::string& pattern : patterns) {
        glob_t matches{};
        // A pattern without matches makes glob return nonzero and simply adds nothing.
        if (::glob(pattern.c_str(), 0, nullptr, &matches) == 0) {
            for (std::size_t i = 0; i < matches.gl_pathc; ++i) {
                const fs::path path = matches.gl_pathv[i];
                if (seen.insert(readFile(path)).second)
                    found.push_back(path);
            }
        }
        ::globfree(&matches);
    }
    return found;
}

} // namespace

std::vector<fs::path> realIcoFiles() {
    return globAll({"/usr/share/clang/scan-view-*/share/bugcatcher.ico",
                    "/root/.pyenv/versions/*/lib/python*/idlelib/Icons/idle.ico",
                    "/usr/lib/python3*/idlelib/Icons/idle.ico"});
}

std::vector<fs::path> realLaunchers() {
    std::vector<std::string> patterns;
    // Each root gives six patterns: four fixed distlib names and two wildcards for the setuptools
    // launchers.
    for (const std::string root :
         {"/root/.pyenv/versions/*/lib/python*/site-packages", "/usr/lib/python3/dist-packages"}) {
        for (const char* name : {"t32", "t64", "w32", "w64"})
            patterns.push_back(root + "/pip/_vendor/distlib/" + name + ".exe");
        patterns.push_back(root + "/setuptools/cli*.exe");
        patterns.push_back(root + "/setuptools/gui*.exe");
    }
    return globAll(patterns);
}

Bytes imageBlockOf(const Bytes& ico, std::size_t index) {
    auto images = iconfile::readIcoImages(ico);
    // Unreadable files and indexes past the end both give empty bytes.
    if (!images || index >= images->size())
        return {};
    const auto block = (*images)[index].block;
    return Bytes(block.begin(), block.end());
}

std::size_t imageCountOf(const Bytes& ico) {
    auto images = iconfile::readIcoImages(ico);
    return images ? images->size() : 0;
}

} // namespace clitest
