#pragma once
// The most a picture may cost once decoded. Every picture reader checks a
// picture's declared size against these before it allocates anything for
// it, so a small file cannot make the program take gigabytes.

#include <cstdint>
#include <string>

namespace platform {

// The pixel cap of the most used Python imaging library: a quarter of a
// gigabyte at 3 bytes per pixel, far beyond any photo worth an icon.
inline constexpr std::uint64_t kMaxPicturePixels = 89'478'485;
// No single buffer of a decoded picture is larger than this.
inline constexpr std::uint64_t kMaxPictureBytes = std::uint64_t{128} << 20;

struct PictureSize {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// True when a width x height picture at bitsPerPixel (rows padded to 4
// bytes) stays within both caps. Zero sides fit (they cost nothing).
bool fitsPictureLimits(std::uint64_t width, std::uint64_t height, int bitsPerPixel);

// "W x H", the size as the messages give it.
std::string pictureSizeText(std::uint64_t width, std::uint64_t height);

} // namespace platform
