#include "platform/core/files/file_bytes.h"

#include "platform/core/files/regular_file.h"

namespace platform::files {

Expected<FileBytes> readWholeFile(const std::string& path, std::size_t maxBytes) {
    MORVANE_TRY(const RegularFile opened, openRegularFile(path));
    if (opened.size > maxBytes)
        return Error{path + ": file too large"};
    FileBytes file(static_cast<std::size_t>(opened.size));
    MORVANE_TRY(const std::size_t done, readInto(opened, file.writable(), path));
    file.shrinkTo(done);
    return file;
}

} // namespace platform::files
