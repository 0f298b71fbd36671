#pragma once
// Writing a thumbnail where the file manager asked for it. A thumbnail
// service may create the output file itself, keep it open and read the
// picture back through its own descriptor once the thumbnailer is done, so
// an existing output is truncated and written in place, never replaced by
// a new file under its name (the service would read its old, empty one).
//
// A failed write leaves no half picture: a file this run made is removed,
// an existing one is left empty. The few signals that end a run are held
// back while the bytes go in, so an interrupted run leaves the whole
// thumbnail or, if it came before, the file as it was.

#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <string>

namespace cli {

// Writes bytes into path: a new file when there is none (made exclusively),
// else the regular file there, followed through a link, cut to nothing and
// written from its start. Whether an existing file may be written is the
// caller's to decide first (checkOutputAllowed); anything but a regular
// file is refused without opening it for long or waiting on it.
platform::Expected<void> writeThumbnailInPlace(const std::string& path,
                                               std::span<const std::uint8_t> bytes);

} // namespace cli
