#pragma once
// Splits an icon source into icon part files: an ICO file image by image, or
// the icon resources of a Windows executable or library. Each part is a
// single-image ICO file "ic<n>_<m>.ico" in the work folder with a one-line
// description (" 0# 32x32x32bits").
//
// Executables are read twice over: a byte-by-byte walk of the ".rsrc"
// section (ScanResourceSection) fills the icon resource table, and entries
// that walk got wrong are looked up again by number through the PE reader
// (FindIconResources). Every entry is checked (CheckIconImage) before it is
// copied.
//
// The section table is found from the file header's size-of-optional-header
// field, so 64-bit (PE32+) files, whose optional header is longer than a
// 32-bit one, give their icons like 32-bit files do.
//
// Each public function that takes a source path reads that file once into
// memory; ExtractIcons reads it once for all of its steps.

#include "platform/core/messages.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace iconfile {

// A source file's bytes (not owned: they outlive the calls they are handed
// to), with the path messages name.
struct IconSource {
    // Which road the source takes: by its name's extension, as the program
    // decides, or as its caller already knows from its content.
    enum class Kind { ByExtension, IconFile, Executable };

    std::string path;
    std::span<const std::uint8_t> bytes;
    Kind kind = Kind::ByExtension;
};

class IconExtractor {
public:
    // At most this many images are taken from one source: entries of the
    // icon resource table of an executable, and directory entries of an
    // ICO file.
    static constexpr int kMaxIconResources = 1000;
    // Resources smaller than this are not icons for this program (a 16 x 16
    // monochrome image is 176 bytes).
    static constexpr std::uint32_t kMinIconResourceSize = 200;
    // How far into a file the PE header is searched for when the DOS header
    // does not point at it.
    static constexpr std::size_t kPeSearchLength = 3600;

    // workFolder ends in "/"; part files are made there.
    IconExtractor(std::string workFolder, platform::MessageSink& messages);

    // Appends a part file name and a description line for every image taken
    // from sourcePath. Returns the number of entries in PartFiles afterwards,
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

    // The icon resource table, kept between calls.
    int IconResourceCount = 0;
    std::array<std::int64_t, kMaxIconResources> IconResourceOffset{};
    std::array<std::uint32_t, kMaxIconResources> IconResourceSize{};
    std::array<std::uint8_t, kMaxIconResources> IconResourceBad{};

    const std::string& workFolder() const { return workFolder_; }

private:
    // The lists one call fills side by side.
    struct PartLists {
        std::vector<std::string>& files;
        std::vector<std::string>& descriptions;
        std::vector<std::size_t>& numbers;
        void add(std::string name, std::size_t number, int width, int height, int bits) const;
    };

    void extractFromIco(const IconSource& source, const PartLists& lists);
    void extractFromExecutable(const IconSource& source, const PartLists& lists);
    void checkAllEntries(const IconSource& source);

    std::string workFolder_;
    platform::MessageSink& messages_;
};

// " 3# 32x32x32bits"
std::string iconDescription(std::size_t index, int width, int height, int bits);

} // namespace iconfile
