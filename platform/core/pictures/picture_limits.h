#pragma once
// The most a picture may cost once decoded. Every picture reader checks the
// buffers it will allocate for a picture (at the scale it reads it at)
// against these before it allocates them, so a small file cannot make the
// program take gigabytes.

#include <cstdint>
#include <string>

namespace platform {

// The pixel cap of the most used Python imaging library: a quarter of a
// gigabyte at 3 bytes per pixel, far beyond any photo worth an icon.
inline constexpr std::uint64_t kMaxPicturePixels = 89'478'485;
// No reader takes a picture with a longer side, whatever it would cost.
inline constexpr std::uint64_t kMaxPictureSide = 32768;
// No single buffer of a decoded picture is larger than this.
inline constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{128} << 20;

struct PictureSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// What reading a picture allocates at once, told by its headers.
struct PictureCost {
    PictureSize picture;   // the picture's own size, for the messages
    PictureSize buffer;    // the largest buffer the reading holds
    int bitsPerPixel = 32; // of that buffer
};

// True when a width x height picture at bitsPerPixel (rows padded to 4
// bytes) stays within both caps. Zero sides fit (they cost nothing).
bool fitsPictureLimits(std::uint64_t width, std::uint64_t height, int bitsPerPixel);

// "W x H", the size as the messages give it.
std::string pictureSizeText(std::uint64_t width, std::uint64_t height);

} // namespace platform
