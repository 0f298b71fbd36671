#pragma once
// Icon files as icon handles: the whole-file loading the windows do
// (LoadImageA with LR_LOADFROMFILE takes the first image), read through the
// one ICO reader. Turning one block into a handle is the platform's
// (platform::iconFromImageBlock).

#include "iconfile/ico_reader.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace iconfile {

// The first image of an ICO or CUR file at its own size. BMP-form images of
// 1, 4, 8, 16, 24 and 32 bits (1 bit gives a monochrome icon); PNG-form
// images give a pf32bit colour bitmap with the PNG's alpha and a mask set
// where alpha is 0. Any fault in the file is an error, never a read outside
// it.
platform::Expected<platform::IconHandle> loadIconFromMemory(std::span<const std::uint8_t> file);
platform::Expected<platform::IconHandle> loadIconFromFile(const std::string& path);
// The same for a directory already read.
platform::Expected<platform::IconHandle> loadFirstIcon(std::span<const std::uint8_t> file,
                                                       const IcoDirectory& directory);

// Image index of a directory already read, as an icon with what the file
// says of it. Fails, naming the image, when its block or header is bad.
struct LoadedIcoImage {
    platform::IconHandle icon;
    IcoImageInfo info;
};
platform::Expected<LoadedIcoImage> loadIcoImage(std::span<const std::uint8_t> file,
                                                const IcoDirectory& directory, std::size_t index);

} // namespace iconfile
