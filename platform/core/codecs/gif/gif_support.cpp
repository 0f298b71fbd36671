// Helpers of the GIF readers over giflib.

#include "platform/core/codecs/gif/gif_support.h"

#include "platform/core/pictures/picture_limits.h"

#include <algorithm>
#include <cstring>

namespace platform::gif {

// Feeds giflib from bytes in memory and walks a GIF's records for the frame readers. openGif hands
// giflib this callback, which advances the position in the shared MemorySource; walkFrames looks
// at that same position to note where each record starts. Extensions met on the way fill a
// FrameControl that goes with the next image. Each frame that passes the checks is given to the
// visitor, which must consume its image data before the walk can go on.
int readFromMemory(GifFileType* gif, GifByteType* out, int count) {
    auto* source = static_cast<MemorySource*>(gif->UserData);
    // A position at or past the end counts as nothing available, so the subtraction cannot wrap;
    // gifFrameRows sets the position from a stored offset.
    const std::size_t available =
        source->position < source->bytes.size() ? source->bytes.size() - source->position : 0;
    const std::size_t taken = std::min<std::size_t>(available, count > 0 ? count : 0);
    if (taken > 0)
        std::memcpy(out, source->bytes.data() + source->position, taken);
    source->position += taken;
    return static_cast<int>(taken);
}

GifOwner::~GifOwner() {
    // Null after a move, so only the last owner closes the decoder.
    if (gif_) {
        int ignored = 0;
        DGifCloseFile(gif_, &ignored);
    }
}

Error fail(const std::string& message) {
    return makeError("GIF: " + message);
}

Error failGif(int code) {
    const char* text = GifErrorString(code);
    return fail(text ? text : "unreadable file");
}

Expected<GifOwner> openGif(MemorySource& source) {
    const std::span<const std::uint8_t> bytes = source.bytes;
    if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0)
        return fail("the data does not start with \"GIF\"");
    int openError = 0;
    GifOwner owner(DGifOpen(&source, readFromMemory, &openError));
    if (!owner.get())
        return failGif(openError);
    return owner;
}

std::vector<PaletteEntry> paletteOf(const ColorMapObject* map) {
    std::vector<PaletteEntry> palette(256);
    if (!map || !map->Colors)
        return palette;
    const int count = std::clamp(map->ColorCount, 0, 256);
    for (int i = 0; i < count; ++i)
        palette[static_cast<std::size_t>(i)] =
            PaletteEntry{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    return palette;
}

std::vector<Rgba> frameColours(const std::vector<PaletteEntry>& palette, int transparentIndex) {
    std::vector<Rgba> colours(256);
    for (std::size_t i = 0; i < colours.size() && i < palette.size(); ++i)
        colours[i] = Rgba{palette[i].blue, palette[i].green, palette[i].red, 255};
    if (transparentIndex >= 0 && transparentIndex < 256)
        colours[static_cast<std::size_t>(transparentIndex)].alpha = 0;
    return colours;
}

namespace {

// Reads an extension and its sub-blocks; a graphic control extension
// becomes the control of the next frame.
bool readExtension(GifFileType* file, FrameControl& control) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(file, &code, &block) == GIF_ERROR)
        return false;
    GraphicsControlBlock gcb{};
    // block[0] is the length of the data that starts at block + 1. A shorter block leaves control
    // as it was, and when several come before one image the last one counts.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4 &&
        DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK)
        control = FrameControl{gcb.TransparentColor, gcb.DelayTime, gcb.DisposalMode};
    while (block) {
        if (DGifGetExtensionNext(file, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

std::uint64_t framePixelBudget(std::size_t fileBytes) {
    // A 100-byte file would get 273,100 pixels by its size, so the allowance of 1,048,576 applies;
    // a 1,000-byte file gets 2,731,000.
    return std::max(kFreePixels, kPixelsPerByte * fileBytes);
}

std::string walkFrames(GifFileType* file, const MemorySource& source, std::uint64_t pixelBudget,
                       const FrameVisitor& visit) {
    std::uint64_t pixelsSoFar = 0;
    std::size_t frames = 0;
    FrameControl control;
    // Each record consumes input, and the frame count is capped: the loop ends.
    for (;;) {
        // Taken before the record type is read, so for an image it is the offset of the separator
        // itself, which gifFrameRows has giflib read again.
        const std::size_t recordStart = source.position;
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file, &record) == GIF_ERROR) {
            const char* text = GifErrorString(file->Error);
            return text ? text : "read error";
        }
        if (record == TERMINATE_RECORD_TYPE)
            return {};
        if (record == EXTENSION_RECORD_TYPE) {
            if (!readExtension(file, control))
                return "broken extension";
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;

        if (frames >= kMaxFrames)
            return "too many frames";
        if (DGifGetImageDesc(file) == GIF_ERROR)
            return "broken frame header";
        const GifImageDesc& desc = file->Image;
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxSide ||
            desc.Height > kMaxSide ||
            !fitsPictureLimits(static_cast<std::uint64_t>(desc.Width),
                               static_cast<std::uint64_t>(desc.Height), 32))
            return "unsupported frame size " + std::to_string(desc.Width) + " x " +
                   std::to_string(desc.Height);
        // Both sides are at most 32768 by now, so a frame adds at most 2^30 pixels and the running
        // sum stays far from overflowing.
        const std::uint64_t pixels =
            static_cast<std::uint64_t>(desc.Width) * static_cast<std::uint64_t>(desc.Height);
        if (pixelsSoFar + pixels > pixelBudget)
            return "the frames are larger than the file's data can hold";
        pixelsSoFar += pixels;

        // desc refers to file->Image and colours to giflib's own table, so a visitor has to copy
        // whatever it keeps beyond the call.
        const FrameRecord frame{desc, desc.ColorMap ? desc.ColorMap : file->SColorMap, control,
                                recordStart};
        // The record already holds its own copy; the reset keeps one frame's transparency, delay
        // and disposal from carrying over to a following frame without an extension.
        control = FrameControl{};
        if (std::string stop = visit(file, frame); !stop.empty())
            return stop;
        ++frames;
    }
}

std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max(height, 0)));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            order.push_back(y);
        return order;
    }
    constexpr int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    // An interlaced height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. Passes that
    // start beyond a short frame add nothing, so height 1 gives just row 0.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass])
            order.push_back(y);
    return order;
}

} // namespace platform::gif
