#pragma once
// File services in the program's own terms. Paths are UTF-8 and use "/".

#include "platform/core/base/result.h"
#include "platform/core/files/temporary_file_watch.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::files {

// Reads a whole regular file. Fails for a missing file, a directory, a
// FIFO or device (without waiting on it), or a file larger than maxBytes.
Expected<std::vector<std::uint8_t>> readFile(const std::string& path,
                                             std::size_t maxBytes = std::size_t{1} << 31);
// The same, but a file larger than maxBytes gives its first maxBytes bytes.
Expected<std::vector<std::uint8_t>> readFileStart(const std::string& path, std::size_t maxBytes);

// Creates or replaces path with bytes. A failure may leave a partial file.
Expected<void> writeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Writes bytes to a new file in the target's folder, flushes it and renames
// it over path, so a failure leaves the old target intact. The file keeps
// the old target's permissions, or gets 0666 less the umask. A read-only
// target (no owner-write bit) is refused and stays as it is. watch, when
// given, is told about the temporary file.
Expected<void> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                   TemporaryFileWatch* watch = nullptr);

// Writes the pieces to a new file in the target's folder and gives it path's
// name only when no entry holds that name (a link counts as taken): false,
// the new file removed again, when one does. Not synced, for the many new
// files of one folder, which its caller syncs once.
Expected<bool> placeNewFilePieces(const std::string& path,
                                  std::span<const std::span<const std::uint8_t>> pieces,
                                  TemporaryFileWatch* watch = nullptr);

// The name of a temporary file for path, in path's folder:
// ".<name>.<10 random characters>.tmp", the name shortened (at a UTF-8
// character's start) where that would pass the folder's limit on the length
// of a name, so that any name the folder allows can be written this way.
std::string temporaryNameFor(const std::string& path);
// True for a file name (not a path) of that shape.
bool isTemporaryName(const std::string& fileName);

// Copies source to target. With failIfExists an existing target is an
// error and is never replaced, not even one that appears while the copy is
// made (the new file takes the name only if it is still free; a link of
// that name counts as taken); otherwise the target is replaced atomically
// as above.
Expected<void> copyFile(const std::string& source, const std::string& target, bool failIfExists);

// True for an existing regular file (links followed).
bool fileExists(const std::string& path);
bool directoryExists(const std::string& path);

// Deletes a plain file or a link (never what it points to). Fails, as on
// the program's original platform, for a read-only file (no owner-write
// bit), for a folder, and for a missing file.
bool deleteFile(const std::string& path);

// Attributes: faReadOnly when the owner-write bit is clear. Setting 0 makes
// the file writable by its owner; faReadOnly clears the write bits.
constexpr int faReadOnly = 0x01;
int fileGetAttr(const std::string& path); // -1 when missing
bool fileSetAttr(const std::string& path, int attributes);

// Names (not paths) of the entries of folder whose names match a pattern
// with * and ? wildcards ("*.*" and "*" match everything, "." and ".." too).
std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern);

// The extension of a file name: the text from the last "." of the name part
// on, dot included; empty when the name part has no ".".
std::string extractFileExt(const std::string& fileName);
// The name with its extension replaced by extension (which carries its own
// dot, or is empty to remove it); a name without one gets it appended.
std::string changeFileExt(const std::string& fileName, const std::string& extension);
// Folder part with its trailing "/" (empty when there is none) and name part.
std::string extractFilePath(const std::string& fileName);
std::string extractFileName(const std::string& fileName);
// ASCII lower case, as the program compares extensions.
std::string lowerCase(const std::string& text);

// The user's own temporary folder with a trailing "/": $XDG_RUNTIME_DIR when
// set and a folder, else $TMPDIR, else /tmp.
std::string userTempFolder();

} // namespace platform::files
