#pragma once
// The images a thumbnail is chosen from: those of the first icon group of a
// Windows executable or library (the icon the desktop of its own platform
// shows for it), every image of an ICO or CUR file, or the one image of a
// PNG file (favicons named .ico often are one). Only images whose
// block lies inside the file, whose header reads, and whose sides are at
// most kMaxThumbnailSourceSide are offered, so no choice can make the
// thumbnailer decode a huge picture.

#include "iconfile/ico_reader.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace cli {

inline constexpr int kMaxThumbnailSourceSide = 1024;

struct ThumbnailImage {
    iconfile::IcoImageInfo info;
    std::span<const std::uint8_t> block; // a view into the file's bytes
};

// The first icon group that holds a usable image. Fails with a message fit
// for the user when there is none (also for a file that is neither an icon
// file nor a Windows program).
platform::Expected<std::vector<ThumbnailImage>> thumbnailImages(std::span<const std::uint8_t> file);

// The image to draw at size: the smallest one whose larger side is at
// least size, else the largest; between images of the same size the one
// with the most bits per pixel, then the first. images must not be empty.
std::size_t chooseThumbnailImage(std::span<const ThumbnailImage> images, int size);

} // namespace cli
