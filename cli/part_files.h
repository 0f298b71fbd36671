#pragma once
// Icon sources split into icon part files by the engine's extractor, the
// same way the windows split them: an ICO or CUR file image by image, an
// executable by its icon resources.

#include "cli/console.h"
#include "cli/work_folder.h"
#include "iconfile/extraction.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace cli {

struct PartFile {
    std::string path;        // in the work folder
    std::size_t number = 0;  // the image's index in an ICO source, the order found in an executable
    std::string description; // " 0# 32x32x32bits"
};

struct SplitSource {
    bool iconFile = false; // taken as an ICO or CUR file (else as an executable)
    std::vector<PartFile> parts;
    std::vector<iconfile::SkippedImage> skipped;
};

// Splits the source (its path and the bytes already read from it) into
// part files in folder. An ICO or CUR file is split as an icon file
// whatever its name; anything else as an executable. An empty result is
// not a failure here; an executable without a PE header is.
std::variant<SplitSource, Failure> splitIntoParts(const WorkFolder& folder,
                                                  const std::string& sourcePath,
                                                  std::span<const std::uint8_t> bytes);

// The same for an ICO or CUR file of which every image must be kept: fails,
// naming the first image left out and why, so that no image is dropped
// silently.
std::variant<std::vector<PartFile>, Failure>
splitKeepingEveryImage(const WorkFolder& folder, const std::string& sourcePath,
                       std::span<const std::uint8_t> bytes, std::size_t imageCount);

} // namespace cli
