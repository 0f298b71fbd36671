#pragma once
// Whether a PNG file is whole, told from its chunks alone: the signature,
// IHDR first, every chunk's length inside the bytes and its CRC right, at
// least one IDAT and an IEND. Far cheaper than decoding (no inflating), for
// a checker that looks at thousands of images; a PNG that passes can still
// hold a damaged compressed stream, which only decoding finds.

#include "platform/core/base/result.h"

#include <cstdint>
#include <span>

namespace platform {

Expected<void> checkPngChunks(std::span<const std::uint8_t> bytes);

} // namespace platform
