#pragma once
// What kind of picture a file holds, by its first bytes: a name can lie (a
// PNG saved as .ico, a JPEG named .png), the bytes cannot.

#include <cstdint>
#include <span>

namespace platform {

enum class PictureFormat { unknown, bmp, jpeg, png, gif, wmf };

// The picture format whose signature starts bytes, or unknown. A metafile
// is recognised by its placeable key or by a standard header (type 1 or 2,
// 9 words, version 0x100 or 0x300); a BMP by "BM" and a known header size.
PictureFormat sniffPictureFormat(std::span<const std::uint8_t> bytes);

} // namespace platform
