#pragma once
// The extraction as the program's windows call it: ExtractIcons with its
// two lists, and the steps of the executable road under their own names,
// with the program's int results and its messages. Each is a thin adapter
// over the engine (iconfile/extraction.h), which reports outcomes; the
// program's words for them are chosen here and nowhere else.
//
// Each function that takes a source path reads that file once into memory;
// ExtractIcons reads it once for all of its steps.

#include "iconfile/extraction.h"
#include "iconfile/icon_resources.h"
#include "platform/core/base/messages.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace iconfile {

// The program's message for a failed extraction, in the words the translator
// chooses; empty for one it does not tell the user about.
std::string programMessage(const ExtractionFailure& failure,
                           const platform::Translator& words = platform::Translator{});

// The icon resource table (IconResourceCount and the rest) is the
// extractor's state, kept between calls.
class IconExtractor : public IconResourceTable {
public:
    static constexpr std::uint32_t kMinIconResourceSize = iconfile::kMinIconResourceSize;
    static constexpr std::size_t kPeSearchLength = iconfile::kPeSearchLength;

    // workFolder ends in "/"; part files are made there.
    IconExtractor(std::string workFolder, platform::MessageSink& messages);

    // Appends a part file name and a description line for every image taken
    // from sourcePath. A part file that cannot be written is told as
    // "无法写入文件" and its path, once. Returns the number of entries in PartFiles afterwards,
    // or -1 when an ICO source cannot be opened.
    int ExtractIcons(const std::string& sourcePath, std::vector<std::string>& PartFiles,
                     std::vector<std::string>& PartDescriptions);
    // The same for a source already in memory; its kind or its path's
    // extension chooses the road, and its path is the name in messages.
    int ExtractIcons(const IconSource& source, std::vector<std::string>& PartFiles,
                     std::vector<std::string>& PartDescriptions);
    // The same, also appending for every part the first number of its name:
    // the image's index in an ICO file's directory, or for an executable the
    // count of PartFiles before the part was added.
    int ExtractIcons(const IconSource& source, std::vector<std::string>& PartFiles,
                     std::vector<std::string>& PartDescriptions,
                     std::vector<std::size_t>& PartNumbers);

    // Writes the block at offset as the single image of partName. 0 on
    // success with the entry's width byte, height byte and the block's bit
    // count; 1 when the source cannot be read, the block does not lie in it,
    // or the part file cannot be written.
    int WriteIconPart(std::int64_t offset, std::uint32_t size, const std::string& partName,
                      const std::string& sourcePath, int& width, int& height, int& bits);
    int WriteIconPart(std::int64_t offset, std::uint32_t size, const std::string& partName,
                      const IconSource& source, int& width, int& height, int& bits);

    // Fills the icon resource table from the ".rsrc" section: 0 when done
    // (also when there is nothing to find), 1 when the file cannot be opened
    // or holds no PE header (both shown to the user).
    int ScanResourceSection(const std::string& sourcePath);
    int ScanResourceSection(const IconSource& source);

    // Replaces every bad entry k by the icon resource numbered k + 1, found
    // through the PE reader. 0 after a pass, 2 when the file is not a
    // loadable PE file.
    int FindIconResources(const std::string& sourcePath);
    int FindIconResources(const IconSource& source);

    // 0 when the block at offset is a usable icon image, 1 when not.
    int CheckIconImage(std::int64_t offset, std::uint32_t size, const std::string& sourcePath);
    int CheckIconImage(std::int64_t offset, std::uint32_t size, const IconSource& source);

    const std::string& workFolder() const { return workFolder_; }

    // The first part file the last ExtractIcons could not write (a full or
    // read-only work folder), which it told the user about; empty when every
    // part was written.
    const std::string& unwrittenPart() const { return unwrittenPart_; }

private:
    // Shows the program's message for the failure, if it has one.
    void tell(const ExtractionFailure& failure);

    std::string workFolder_;
    platform::MessageSink& messages_;
    std::string unwrittenPart_;
};

} // namespace iconfile
