#pragma once
// The tool's own English words for what the icon file engine reports: why
// an extraction did nothing, why an image was passed over, why a writer
// wrote nothing. The windows have theirs; these are for the terminal.

#include "cli/console.h"
#include "iconfile/extraction.h"
#include "iconfile/write_failure.h"

#include <string>

namespace cli {

// A failure about the source of an extraction that gave nothing.
Failure extractionFailure(const iconfile::ExtractionFailure& failure);

// "image 3 lies outside the file"
std::string skippedReason(const iconfile::SkippedImage& skipped);

// A failure of a writer, about the file at fault, or subject when the
// failure names none.
Failure writeFailure(const iconfile::WriteFailure& failure, const std::string& subject);

} // namespace cli
