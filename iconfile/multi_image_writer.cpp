/*
 * Joins the images of several ICO files into one file. collectImages checks a source and appends
 * its directory entries with views of their blocks, and assembleMultiImageIco lays out header,
 * directory and blocks in a single buffer. The views point into the source bytes, so those must
 * outlive the assembling: buildMultiImageIco relies on its caller for this, while
 * buildMultiImageIcoFromFiles keeps the contents itself. writeMultiImageIco touches the target
 * only after the whole file has been built.
 */
#include "iconfile/multi_image_writer.h"

#include "iconfile/ico_reader.h"
#include "platform/core/base/byte_writer.h"
#include "platform/core/files/files.h"

#include <limits>

namespace iconfile {

using platform::Expected;

namespace {

WriteFailure damaged(const std::string& name, const std::string& why) {
    return WriteFailure{WriteFailureKind::SourceDamaged, name, name + ": " + why};
}

// Checks one source and adds its images. Every source is checked before a
// byte is written, and the directory is sized by the images really found,
// so a source with more than one image cannot overrun the directory into
// the first block.
Expected<void, WriteFailure> collectImages(const IcoSource& source,
                                           std::vector<IcoImageBlock>& images) {
    auto directory = readIcoDirectory(source.bytes);
    if (!directory)
        return damaged(source.name, directory.error().message);
    if (directory->truncated)
        return damaged(source.name, "the icon directory is cut short");
    // Several entries may point at the same bytes, so a small file with a long directory could
    // grow enormously when each block is copied out. The running total limits this: a source of
    // 1000 bytes may contribute at most kMaxCopiesOfSource times 1000.
    std::uint64_t copied = 0;
    for (const IcoDirEntry& entry : directory->entries) {
        auto block = imageBlock(source.bytes, entry);
        if (!block)
            return damaged(source.name, block.error().message);
        copied += block->size();
        if (copied > kMaxCopiesOfSource * source.bytes.size())
            return damaged(source.name, "its images repeat the file's bytes more than " +
                                            std::to_string(kMaxCopiesOfSource) + " times over");
        images.push_back(IcoImageBlock{entry, *block});
    }
    return {};
}

} // namespace

Expected<std::vector<std::uint8_t>, WriteFailure>
assembleMultiImageIco(std::span<const IcoImageBlock> images, std::uint16_t type) {
    // The header's count field has 16 bits. Testing against 65535 here is what makes the cast at
    // the end lossless.
    if (images.size() > std::numeric_limits<std::uint16_t>::max())
        return WriteFailure{WriteFailureKind::TooManyImages,
                            {},
                            "too many icon images for one file (" + std::to_string(images.size()) +
                                ")"};
    // The header's count is written once the images are in.
    platform::ByteWriter out;
    IcoHeader{0, type, 0}.writeTo(out);
    // Reserves the directory so that blocks can be appended straight after it: with two images the
    // first block starts at 6 + 32 = 38. Each entry is filled in once its block's offset is known.
    out.zeros(kIcoEntrySize * images.size());
    for (std::size_t slot = 0; slot < images.size(); ++slot) {
        IcoDirEntry entry = images[slot].entry;
        if (out.size() > std::numeric_limits<std::uint32_t>::max())
            return WriteFailure{WriteFailureKind::TooLarge, {}, "icon file too large"};
        // Taken before the block is appended, while the buffer's size is still the position where
        // the block will begin. The test above keeps the cast from cutting off high bits.
        entry.imageOffset = static_cast<std::uint32_t>(out.size());
        out.append(images[slot].block);
        out.putBytesAt(icoEntryOffset(slot), entry.toBytes());
    }
    // The count is the third 16-bit field of the header, after the reserved word and the type.
    out.putU16At(4, static_cast<std::uint16_t>(images.size()));
    return std::move(out).take();
}

Expected<std::vector<std::uint8_t>, WriteFailure>
buildMultiImageIco(std::span<const IcoSource> sources) {
    std::vector<IcoImageBlock> images;
    for (const IcoSource& source : sources)
        MORVANE_TRY_VOID(collectImages(source, images));
    // An empty source list is no failure here: the result is a bare 6-byte header with count 0.
    return assembleMultiImageIco(images);
}

Expected<std::vector<std::uint8_t>, WriteFailure>
buildMultiImageIcoFromFiles(const std::vector<std::string>& fileNames) {
    // File by file, read and checked in list order, so the first file at
    // fault is the one named.
    std::vector<std::vector<std::uint8_t>> contents;
    contents.reserve(fileNames.size());
    std::vector<IcoImageBlock> images;
    for (const std::string& name : fileNames) {
        auto bytes = platform::files::readFile(name);
        if (!bytes)
            return WriteFailure{WriteFailureKind::SourceUnreadable, name,
                                name + ": " + bytes.error().message};
        // contents has to own the bytes beyond this iteration, because images holds views into
        // them until the assembling below.
        contents.push_back(std::move(*bytes));
        MORVANE_TRY_VOID(collectImages(IcoSource{name, contents.back()}, images));
    }
    return assembleMultiImageIco(images);
}

Expected<void, WriteFailure> writeMultiImageIco(const std::vector<std::string>& fileNames,
                                                const std::string& target) {
    // The sources are read into memory before the target is replaced, so the target may itself be
    // one of the files listed.
    MORVANE_TRY(const std::vector<std::uint8_t> bytes, buildMultiImageIcoFromFiles(fileNames));
    if (auto written = platform::files::writeFileAtomically(target, bytes); !written)
        return WriteFailure{WriteFailureKind::CannotWrite, target, written.error().message};
    return {};
}

} // namespace iconfile
