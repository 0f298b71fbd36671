/*
 * Marks bytes with an ICO or CUR header as an icon file and anything else as an executable,
 * without checking that it is one.
 */
#include "cli/icon_source.h"

#include "iconfile/ico_reader.h"

namespace cli {

iconfile::IconSource sourceOf(const std::string& sourcePath, std::span<const std::uint8_t> bytes) {
    return iconfile::IconSource{sourcePath, bytes,
                                iconfile::hasIcoHeader(bytes)
                                    ? iconfile::IconSource::Kind::IconFile
                                    : iconfile::IconSource::Kind::Executable};
}

} // namespace cli
