#pragma once
// Writing a file from several pieces in one go, without first copying them
// into one buffer: the extraction engine writes thousands of part files, each
// a small head in front of a block that stays where it is in the source.

#include "platform/core/base/result.h"
#include "platform/core/files/temporary_file_watch.h"

#include <cstdint>
#include <span>
#include <string>

namespace platform::files {

// Creates or replaces path with the pieces, in order. Only a regular file
// is written: a FIFO or device of that name is refused without waiting on
// it. A failure may leave a partial file, as writeFile does.
Expected<void> writeFilePieces(const std::string& path,
                               std::span<const std::span<const std::uint8_t>> pieces);

// Creates path only when no entry of that name exists (of any kind; a link
// is not followed) and writes the pieces into it. Gives false, writing
// nothing, when the name is taken. A write that fails after the file was
// made removes it again. One exclusive create, one write and one close: it
// replaces nothing, so it needs no temporary name and no sync of its own.
// watch, when given, hears of the name before the create and, once the
// create has made the file this call's, of the file until it is whole.
Expected<bool> writeNewFilePieces(const std::string& path,
                                  std::span<const std::span<const std::uint8_t>> pieces,
                                  TemporaryFileWatch* watch = nullptr);

} // namespace platform::files
