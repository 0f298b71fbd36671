// The whole extraction: the first byte of the input chooses the ICO road or
// the executable road, the rest is the source file. Part files go to a
// private folder that is emptied after every input.

#include "iconfile/ico_reader.h"
#include "iconfile/icon_extractor.h"
#include "platform/core/files/files.h"
#include "platform/core/base/messages.h"
#include "platform/core/files/temp_folder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A private folder for the parts, removed again when the fuzzer exits.
const std::string& workFolder() {
    static const platform::files::TempFolder folder = [] {
        auto made = platform::files::TempFolder::create("/tmp/morvane-fuzz-extract-");
        if (!made)
            std::abort();
        return std::move(*made);
    }();
    return folder.path();
}

// Every image the extraction looks at is either a part or passed over with
// a reason: on the ICO road the directory entries it takes, on the
// executable road the entries of the icon resource table.
void checkEveryImageIsAccountedFor(const iconfile::IconSource& source) {
    iconfile::IconResourceTable table;
    const auto extraction = iconfile::extractIcons(source, workFolder(), table);
    if (!extraction)
        return;
    std::size_t looked = static_cast<std::size_t>(table.IconResourceCount);
    if (iconfile::takesIconFileRoad(source)) {
        const auto directory = iconfile::readIcoDirectory(source.bytes);
        looked = directory ? std::min(directory->entries.size(), iconfile::kMaxIcoImages) : 0;
    }
    if (extraction->parts.size() + extraction->skipped.size() != looked)
        std::abort();
    for (const auto& part : extraction->parts)
        platform::files::deleteFile(part.path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    iconfile::IconSource source;
    source.path = (data[0] & 1) ? "/fuzz/source.ico" : "/fuzz/source.exe";
    source.bytes = std::span<const std::uint8_t>(data + 1, size - 1);

    platform::RecordedMessages messages;
    iconfile::IconExtractor extractor(workFolder(), messages);
    std::vector<std::string> files, lines;
    extractor.ExtractIcons(source, files, lines);
    if (files.size() != lines.size())
        std::abort();
    for (const auto& file : files) {
        const auto written = platform::files::readFile(file);
        // A part is a 22-byte head and a block of the source.
        if (!written || written->size() < 22 + 40 || written->size() > 22 + source.bytes.size())
            std::abort();
        platform::files::deleteFile(file);
    }
    checkEveryImageIsAccountedFor(source);
    return 0;
}
