#pragma once
// The multi-image ICO writer: the images of a list of ICO files (icon part
// files, one image each) in list order, each block copied byte for byte,
// every entry copied unchanged but for its offset. Layout: header (0, 1,
// count), the directory, then the blocks; with three one-image files the
// first block starts at 54.

#include "iconfile/ico_format.h"
#include "iconfile/write_failure.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace iconfile {

struct IcoSource {
    std::string name; // used in error messages
    std::span<const std::uint8_t> bytes;
};

// One image to be joined: its directory entry (the offset is set by the
// writer) and its block.
struct IcoImageBlock {
    IcoDirEntry entry;
    std::span<const std::uint8_t> block;
};

// The images, in order, in one file of the given type (kIcoTypeCursor: a
// cursor, whose entries carry each image's hot spot in place of planes and
// bit count). Fails when they add up to more than an ICO file can count
// (TooManyImages) or address (TooLarge).
platform::Expected<std::vector<std::uint8_t>, WriteFailure>
assembleMultiImageIco(std::span<const IcoImageBlock> images,
                      std::uint16_t type = kIcoTypeIcon);

// Fails, naming the file, when its directory or an entry's block lies
// outside it (SourceDamaged), when the images add up to more than an ICO
// file can count (TooManyImages), or to more bytes than it can address
// (TooLarge).
platform::Expected<std::vector<std::uint8_t>, WriteFailure>
buildMultiImageIco(std::span<const IcoSource> sources);

// Reads the files (an unreadable file is SourceUnreadable, naming it) and
// builds as above.
platform::Expected<std::vector<std::uint8_t>, WriteFailure>
buildMultiImageIcoFromFiles(const std::vector<std::string>& fileNames);

// Builds from the files and writes target atomically: on any failure the
// old target is left as it was (CannotWrite when the writing failed).
platform::Expected<void, WriteFailure> writeMultiImageIco(const std::vector<std::string>& fileNames,
                                                          const std::string& target);

} // namespace iconfile
