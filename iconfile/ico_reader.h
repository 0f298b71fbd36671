#pragma once
// The one reader of ICO (and CUR) files in the program: the 6-byte header
// with an unsigned 16-bit count (reserved and type not checked), entry k at
// 6 + 16 k of which only the block size and offset are used, and each
// image's width, height and bit count from its block: the bitmap info
// header (height halved, toward zero) for a BMP-form block, the PNG header
// (bit count = bit depth x channels) for a PNG-form block. Loading an icon
// handle, the extraction, the information line and the command-line tool
// all read through here.
//
// Nothing is trusted: a count larger than the file can hold gives only
// the entries that fit (IcoDirectory::truncated tells), and a block is
// only handed out once its range lies inside the file.

#include "iconfile/ico_format.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace iconfile {

// ---- What a file is, by its bytes ---------------------------------------

// The header of an icon or cursor file: reserved 0, type 1 or 2.
bool hasIcoHeader(std::span<const std::uint8_t> bytes);

// An icon or cursor file by its bytes: the header above and a plausible
// count (at least one image, and a directory that fits in the file).
bool looksLikeIconFile(std::span<const std::uint8_t> bytes);

enum class ContentKind { IconFile, Png, Other };

// What the bytes hold, whatever the file's name says: an icon file (see
// above), a PNG file by its signature, or something else. A PNG saved
// under the name .ico, as many favicons are, is Png.
ContentKind sniffContent(std::span<const std::uint8_t> bytes);

// ---- The directory and its blocks ----------------------------------------

struct IcoDirectory {
    IcoHeader header;
    std::vector<IcoDirEntry> entries; // at most what fits in the file
    bool truncated = false;           // the header's count promised more
};

// Fails only for a file shorter than the 6-byte header.
platform::Expected<IcoDirectory> readIcoDirectory(std::span<const std::uint8_t> file);

// The entry's block, once its size and offset are checked against the file.
platform::Expected<std::span<const std::uint8_t>> imageBlock(std::span<const std::uint8_t> file,
                                                             const IcoDirEntry& entry);

// As much of the entry's block as the file holds: a block that runs past
// the end of the file is cut at the end. Fails for a block that starts at
// or past the end.
platform::Expected<std::span<const std::uint8_t>>
imageBlockWithinFile(std::span<const std::uint8_t> file, const IcoDirEntry& entry);

struct IcoImageInfo {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    bool pngForm = false;
    friend bool operator==(const IcoImageInfo&, const IcoImageInfo&) = default;
};

// Width, height and bit count of one block. A BMP-form block needs at
// least the first 16 bytes of its header; a PNG-form block its IHDR.
platform::Expected<IcoImageInfo> readImageInfo(std::span<const std::uint8_t> block);

struct IcoImage {
    IcoDirEntry entry;
    IcoImageInfo info;
    std::span<const std::uint8_t> block; // a view into the file given
};

// Image index of the directory: its block checked against the file and its
// information read. Fails (naming the image) when either cannot be done.
platform::Expected<IcoImage> readIcoImage(std::span<const std::uint8_t> file,
                                          const IcoDirectory& directory, std::size_t index);

// Every image of the file, in directory order. Fails (naming the entry)
// when a block lies outside the file or its header cannot be read, and
// for a truncated directory.
platform::Expected<std::vector<IcoImage>> readIcoImages(std::span<const std::uint8_t> file);

} // namespace iconfile
