#pragma once
// The ICO file layout: a 6-byte header, 16-byte directory entries from
// offset 6, and image data blocks (a bitmap info header, a colour table,
// colour rows and mask rows, bottom row first; or a whole PNG file).
// All numbers little-endian.

#include "platform/core/base/byte_reader.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/codecs/bmp/dib.h"
#include "platform/core/base/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace iconfile {

// Directory entries (and an executable's icon resources) may all point at
// one block, so a small file could make a thousand copies of itself. What is
// made of one source (its part files, its images in a joined file) holds at
// most this many times its size; the blocks of a real file never overlap,
// so all its images hold its size at most.
inline constexpr std::uint64_t kMaxCopiesOfSource = 4;

inline constexpr std::size_t kIcoHeaderSize = 6;
inline constexpr std::size_t kIcoEntrySize = 16;
inline constexpr std::uint16_t kIcoTypeIcon = 1;
inline constexpr std::uint16_t kIcoTypeCursor = 2;
// Where the single block of a one-image file starts.
inline constexpr std::uint32_t kSingleImageOffset = kIcoHeaderSize + kIcoEntrySize; // 22

constexpr std::size_t icoEntryOffset(std::size_t index) {
    return kIcoHeaderSize + kIcoEntrySize * index;
}

struct IcoHeader {
    std::uint16_t reserved = 0;
    std::uint16_t type = kIcoTypeIcon;
    std::uint16_t count = 0;

    std::array<std::uint8_t, kIcoHeaderSize> toBytes() const;
    void writeTo(platform::ByteWriter& writer) const;
    static platform::Expected<IcoHeader> parse(std::span<const std::uint8_t> file);

    friend bool operator==(const IcoHeader&, const IcoHeader&) = default;
};

struct IcoDirEntry {
    std::uint8_t width = 0;       // low 8 bits; 256 is stored as 0
    std::uint8_t height = 0;      // low 8 bits
    std::uint8_t colourCount = 0; // low 8 bits of 2^bits in part files
    std::uint8_t reserved = 0;
    std::uint16_t planes = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t bytesInRes = 0;  // size of the image data block
    std::uint32_t imageOffset = 0; // file offset of the block

    std::array<std::uint8_t, kIcoEntrySize> toBytes() const;
    void writeTo(platform::ByteWriter& writer) const;
    // Entry index of file; fails when the entry does not lie inside the file.
    static platform::Expected<IcoDirEntry> parseAt(std::span<const std::uint8_t> file,
                                                   std::size_t index);
    static IcoDirEntry fromBytes(std::span<const std::uint8_t, kIcoEntrySize> bytes);

    friend bool operator==(const IcoDirEntry&, const IcoDirEntry&) = default;
};

// Low 8 bits of 2 to the power of bitCount: 2 for 1 bit, 16 for 4 bits, 0
// for 8 bits and more (and 1 for 0 bits).
std::uint8_t colourCountByte(unsigned bitCount);

// The bit counts an icon image may have: 1, 4, 8, 16, 24 and 32, and 0 where
// a header leaves it unstated (to a writer: keep the colour bitmap's own).
bool isIconBitCount(int bitCount);

// The directory entry the icon part-file writer puts in front of a block
// copied from a source: width = low 8 bits of the header's width, height =
// low 8 bits of the header's height / 2 (toward zero), colour count = low 8
// bits of 2^bits, reserved 0, planes and bit count from the header, the
// given block size, and offset 22.
IcoDirEntry makePartFileEntry(const platform::BitmapInfoHeader& header, std::uint32_t blockSize,
                              std::uint32_t offset = kSingleImageOffset);

// The same for any block as it stands: a BMP-form block goes through its
// bitmap info header as above; a PNG-form block (a PNG file) takes width
// and height from the PNG header (not halved), bit count = bit depth x
// channels and planes 1. A block that starts with the PNG signature but
// whose header does not read is taken as a BMP-form block (its first bytes
// read as a bitmap header), so it is still copied. Fails only for a block
// too short for the fields a bitmap header gives (16 bytes).
platform::Expected<IcoDirEntry> makePartFileEntry(std::span<const std::uint8_t> block,
                                                  std::uint32_t offset = kSingleImageOffset);

} // namespace iconfile
