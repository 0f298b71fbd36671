#pragma once
// The extraction engine: an icon source split into icon part files, an ICO
// file image by image, or the icon resources of a Windows executable or
// library. Each part is a single-image ICO file "ic<n>_<m>.ico" in the work
// folder. The engine reports what it did (the parts with their numbers and
// sizes, the images it passed over and why) or why it could do nothing, as
// a failure kind; the windows and the command line choose the words
// (iconfile/icon_extractor.h holds the program's own).

#include "iconfile/extraction_outcome.h"
#include "iconfile/icon_parts.h"
#include "iconfile/icon_resources.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace iconfile {

// Reads the source named by path: a failure of the kind its road gives.
platform::Expected<std::vector<std::uint8_t>, ExtractionFailure>
readIconSource(const std::string& path);

// Splits the source into part files in workFolder (ending in "/"). The
// executable road fills table on the way; partsBefore is the number of
// parts the caller already lists, from which executable parts are numbered.
platform::Expected<Extraction, ExtractionFailure> extractIcons(const IconSource& source,
                                                               const std::string& workFolder,
                                                               IconResourceTable& table,
                                                               std::size_t partsBefore = 0);

// Writes the block at offset of source as the single image of partName,
// replacing any file of that name that may be deleted.
platform::Expected<PartNumbers, SkipReason> writeIconPart(std::span<const std::uint8_t> source,
                                                          std::int64_t offset, std::uint32_t size,
                                                          const std::string& partName);

// " 3# 32x32x32bits"
std::string iconDescription(std::size_t index, int width, int height, int bits);

} // namespace iconfile
