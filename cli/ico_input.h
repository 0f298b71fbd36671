#pragma once
// Reading the files the commands are given. Every check is made before a
// command writes anything, so a bad input never leads to a half-done
// output.

#include "iconfile/ico_reader.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/base/result.h"
#include "platform/core/files/file_bytes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace cli {

// Inputs larger than this are refused before they are read into memory:
// an ICO file of 65535 images of 256 x 256 pixels stays well below it.
inline constexpr std::size_t kMaxInputBytes = std::size_t{1} << 30;

// The name that stands for standard input (or output, for an output).
inline constexpr const char* kStandardStream = "-";

// The whole file ("-": standard input). Fails, naming what is wrong, for a missing or unreadable
// file, a directory, or a file larger than kMaxInputBytes.
platform::Expected<std::vector<std::uint8_t>> readInputFile(const std::string& path);
// The same, read into memory that is not cleared first, for inputs that
// are only looked at.
platform::Expected<platform::files::FileBytes> readInputBytes(const std::string& path);

// An ICO or CUR file whose every image was found inside it.
struct IcoFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
    iconfile::IcoHeader header;
    std::vector<iconfile::IcoImage> images; // views into bytes

    IcoFile() = default;
    IcoFile(IcoFile&&) = default; // moving the vector keeps the views valid
    IcoFile& operator=(IcoFile&&) = default;
    IcoFile(const IcoFile&) = delete;
    IcoFile& operator=(const IcoFile&) = delete;
};

// Reads path and checks all of it: an ICO or CUR header, at least one
// image, a directory that fits the file, and every block inside the file
// with a readable bitmap or PNG header.
platform::Expected<IcoFile> readIcoFile(const std::string& path);

// One image of an ICO or CUR file, decoded as an icon. Only the chosen
// image has to be sound; the rest of the directory only has to fit.
struct IconImage {
    platform::IconHandle icon;
    iconfile::IcoImageInfo info;
    // The bit count to convert at: the block header's for a BMP-form
    // image; 32 for a PNG-form image, whose decoded picture always carries
    // its alpha.
    int conversionBitCount = 0;
};
platform::Expected<IconImage> readIconImage(const std::string& path, std::size_t index);
// The same from the bytes of a file already read.
platform::Expected<IconImage> iconImageOf(std::span<const std::uint8_t> bytes, std::size_t index);

} // namespace cli
