/*
 * Brings in the bytes of an input, from a path or from standard input, and turns them into checked
 * icon data. Both roads that decode pass through readCheckedDirectory first, so a wrong file type,
 * an empty directory and a cut-off one get their own messages before an image is touched.
 * readIcoFile then reads all the images, while readIconImage and iconImageOf load just the one
 * asked for.
 */
#include "cli/ico_input.h"

#include "iconfile/icon_loading.h"
#include "platform/core/files/files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {

namespace files = platform::files;
using platform::Expected;
using platform::makeError;

namespace {

// Standard input read to its end, no more than kMaxInputBytes of it.
Expected<std::vector<std::uint8_t>> readStandardInput() {
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        // A signal came before any byte was read; nothing is lost by asking again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return makeError(std::string("cannot read standard input: ") + std::strerror(errno));
        // Zero bytes means the end of the input, and an input that is empty from the start gives
        // an empty vector, not an error.
        if (got == 0)
            return bytes;
        // Checked before the chunk is added, so the buffer does not grow past the limit; an input
        // of exactly kMaxInputBytes still passes.
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxInputBytes)
            return makeError("file too large");
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
}

} // namespace

Expected<std::vector<std::uint8_t>> readInputFile(const std::string& path) {
    if (path == kStandardStream)
        return readStandardInput();
    // Asked before reading so that a directory is named as such in the message.
    if (files::directoryExists(path))
        return makeError("is a directory");
    return files::readFile(path, kMaxInputBytes);
}

Expected<files::FileBytes> readInputBytes(const std::string& path) {
    if (path == kStandardStream) {
        // The length of standard input is known only at its end, so it is gathered in a vector
        // first and then copied into a FileBytes of just that size.
        MORVANE_TRY(const std::vector<std::uint8_t> read, readStandardInput());
        files::FileBytes file(read.size());
        std::copy(read.begin(), read.end(), file.writable().begin());
        return file;
    }
    if (files::directoryExists(path))
        return makeError("is a directory");
    return files::readWholeFile(path, kMaxInputBytes);
}

namespace {

Expected<iconfile::IcoDirectory> readCheckedDirectory(std::span<const std::uint8_t> bytes) {
    // The order matters for the message: the header is tested first, so a file of another kind is
    // not reported as a damaged icon.
    if (!iconfile::hasIcoHeader(bytes))
        return makeError("not an ICO or CUR file");
    MORVANE_TRY(iconfile::IcoDirectory directory, iconfile::readIcoDirectory(bytes));
    if (directory.header.count == 0)
        return makeError("holds no icon images");
    if (directory.truncated)
        return makeError("the header promises " + std::to_string(directory.header.count) +
                         " images but the file is too short for their directory");
    return directory;
}

} // namespace

Expected<IcoFile> readIcoFile(const std::string& path) {
    IcoFile file;
    file.path = path;
    MORVANE_TRY(file.bytes, readInputFile(path));
    MORVANE_TRY(const iconfile::IcoDirectory directory, readCheckedDirectory(file.bytes));
    file.header = directory.header;
    // The images are views into file.bytes, so the bytes are put in their final place first and
    // must not be changed afterwards.
    MORVANE_TRY(file.images, iconfile::readIcoImages(file.bytes));
    return file;
}

Expected<IconImage> readIconImage(const std::string& path, std::size_t index) {
    MORVANE_TRY(const std::vector<std::uint8_t> bytes, readInputFile(path));
    return iconImageOf(bytes, index);
}

Expected<IconImage> iconImageOf(std::span<const std::uint8_t> bytes, std::size_t index) {
    MORVANE_TRY(const iconfile::IcoDirectory directory, readCheckedDirectory(bytes));
    MORVANE_TRY(const iconfile::LoadedIcoImage image,
                iconfile::loadIcoImage(bytes, directory, index));
    return IconImage{image.icon, image.info, image.info.pngForm ? 32 : image.info.bitCount};
}

} // namespace cli
