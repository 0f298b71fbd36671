// Untrusted ICO bytes through the directory reader, the image information
// and the icon loader; a loaded icon is drawn and written back, so every
// size the loader lets through is one the rest of the program can take.
#include "iconfile/ico_reader.h"
#include "iconfile/icon_loading.h"
#include "iconfile/icon_writer.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    if (auto directory = iconfile::readIcoDirectory(file); directory.ok())
        for (const auto& entry : directory->entries)
            if (auto block = iconfile::imageBlock(file, entry); block.ok()) {
                (void)iconfile::readImageInfo(*block);
                (void)iconfile::makePartFileEntry(*block);
            }
    (void)iconfile::readIcoImages(file);
    (void)iconfile::sniffContent(file);

    auto icon = iconfile::loadIconFromMemory(file);
    if (!icon.ok())
        return 0;
    platform::Bitmap target(40, 30, platform::PixelFormat::pf24bit);
    platform::drawIconEx(target, -3, -2, *icon, 0, 0);
    platform::drawIconEx(target, 5, 5, *icon, 17, 9);
    if (icon->width() * icon->height() <= 256 * 256)
        (void)iconfile::singleImageIcoBytes(*icon, 0);
    return 0;
}
