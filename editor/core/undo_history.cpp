#include "editor/core/undo_history.h"

#include "editor/core/mask.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"

#include <string_view>

namespace editor::core {

namespace {

constexpr std::string_view kColourInfix = "_tempxor_";
constexpr std::string_view kMaskInfix = "_tempand_";
// A snapshot is at most a 256 x 256 image at 32 bits and its header; a
// file much larger than that is none of ours.
constexpr std::size_t kLargestSnapshot = std::size_t{16} << 20;

bool isDecimal(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

platform::Expected<platform::Bitmap> readSnapshot(const std::string& path) {
    auto bytes = platform::files::readFile(path, kLargestSnapshot);
    if (!bytes)
        return bytes.error();
    return platform::decodeBmp(*bytes);
}

} // namespace

UndoHistory::UndoHistory(std::string pictureFile) { setPictureFile(std::move(pictureFile)); }

UndoHistory::~UndoHistory() { deleteSnapshots(); }

void UndoHistory::setPictureFile(std::string pictureFile) {
    deleteSnapshots();
    PictureFile = std::move(pictureFile);
    UndoPos = 0;
    UndoTop = 0;
    // Snapshots left by an earlier editing of the same picture name.
    deleteSnapshots();
}

std::string UndoHistory::colourFileName(int number) const {
    return PictureFile + std::string(kColourInfix) + std::to_string(number);
}

std::string UndoHistory::maskFileName(int number) const {
    return PictureFile + std::string(kMaskInfix) + std::to_string(number);
}

void UndoHistory::deleteSnapshots() const {
    // Never with an empty name: the names would be bare "_tempxor_0" and
    // the like in whatever the current folder is.
    if (PictureFile.empty() || platform::files::extractFileName(PictureFile).empty())
        return;
    const std::string folder = platform::files::extractFilePath(PictureFile);
    const std::string name = platform::files::extractFileName(PictureFile);
    for (const std::string_view infix : {kColourInfix, kMaskInfix}) {
        const std::string prefix = name + std::string(infix);
        for (const std::string& found : platform::files::findFiles(
                 folder.empty() ? std::string(".") : folder, prefix + "*")) {
            if (found.size() > prefix.size() && found.compare(0, prefix.size(), prefix) == 0 &&
                isDecimal(std::string_view(found).substr(prefix.size())))
                platform::files::deleteFile(folder + found);
        }
    }
}

UndoOutcome UndoHistory::save(int number, const platform::Bitmap& colour,
                              const platform::Bitmap& mask) const {
    platform::Bitmap eightBitMask = mask;
    ensureEightBitMask(eightBitMask);
    const auto colourBytes = platform::encodeBmp(colour);
    const auto maskBytes = platform::encodeBmp(eightBitMask);
    // Plain writes, no syncing: a snapshot slot being written never holds a
    // state that is still needed, and a torn file reads as unreadable.
    if (!platform::files::writeFile(colourFileName(number), colourBytes) ||
        !platform::files::writeFile(maskFileName(number), maskBytes))
        return UndoOutcome::unwritable;
    return UndoOutcome::done;
}

UndoOutcome UndoHistory::load(int number, platform::Bitmap& colour, platform::Bitmap& mask) const {
    auto loadedColour = readSnapshot(colourFileName(number));
    auto loadedMask = readSnapshot(maskFileName(number));
    if (!loadedColour || !loadedMask)
        return UndoOutcome::unreadable;
    if (loadedColour->width() != loadedMask->width() ||
        loadedColour->height() != loadedMask->height() ||
        loadedMask->pixelFormat() != platform::PixelFormat::pf8bit ||
        (loadedColour->pixelFormat() != platform::PixelFormat::pf24bit &&
         loadedColour->pixelFormat() != platform::PixelFormat::pf32bit))
        return UndoOutcome::unreadable;
    colour = std::move(*loadedColour);
    mask = std::move(*loadedMask);
    ensureEightBitMask(mask);
    return UndoOutcome::done;
}

UndoOutcome UndoHistory::PushUndo(const platform::Bitmap& colour, const platform::Bitmap& mask) {
    if (PictureFile.empty())
        return UndoOutcome::unwritable;
    if (save(UndoPos, colour, mask) != UndoOutcome::done)
        return UndoOutcome::unwritable;
    ++UndoPos;
    // The redo chain above the new snapshot is discarded.
    while (UndoPos < UndoTop) {
        platform::files::deleteFile(colourFileName(UndoTop));
        platform::files::deleteFile(maskFileName(UndoTop));
        --UndoTop;
    }
    UndoTop = UndoPos;
    return UndoOutcome::done;
}

UndoOutcome UndoHistory::UndoStep(platform::Bitmap& colour, platform::Bitmap& mask) {
    if (!canUndo())
        return UndoOutcome::nothing;
    // The newest state lives only in the images: keep it for a redo.
    if (UndoPos == UndoTop && save(UndoTop, colour, mask) != UndoOutcome::done)
        return UndoOutcome::unwritable;
    const UndoOutcome loaded = load(UndoPos - 1, colour, mask);
    if (loaded == UndoOutcome::done)
        --UndoPos;
    return loaded;
}

UndoOutcome UndoHistory::RedoStep(platform::Bitmap& colour, platform::Bitmap& mask) {
    if (!canRedo())
        return UndoOutcome::nothing;
    const UndoOutcome loaded = load(UndoPos + 1, colour, mask);
    if (loaded == UndoOutcome::done)
        ++UndoPos;
    return loaded;
}

} // namespace editor::core
