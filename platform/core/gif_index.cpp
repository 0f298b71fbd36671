// Indexing a GIF file's frames by their headers, and decoding one frame's
// rows from the file when they are needed.

#include "platform/core/gif_codec.h"
#include "platform/core/gif_support.h"
#include "platform/core/picture_limits.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

namespace {

// Skips a frame's compressed data block by block without decoding it.
bool skipFrameData(GifFileType* gif) {
    // The call requires codeSize, though nothing here uses it. block turns null at the end of the
    // data, which leaves the reader at the next record.
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) == GIF_ERROR)
        return false;
    while (block) {
        if (DGifGetCodeNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

// Extensions other than a graphics control leave control and haveControl alone, so a comment
// standing between a control and its image does not lose the control. False means the stream could
// not be read; a control that cannot be parsed merely clears haveControl.
bool skipExtension(GifFileType* gif, GraphicsControlBlock& control, bool& haveControl) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return false;
    if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
        haveControl = DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK;
    while (block) {
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

// Lists the frames without decoding pixels: each header is copied and the compressed data skipped,
// so gifFrameRows can later decode a single frame from its offset. As in decodeGifFrames, damage
// after the first good frame shortens the list instead of failing.
Expected<GifIndex> indexGifFrames(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0)
        return gif::fail("the data does not start with \"GIF\"");
    gif::MemorySource source{bytes};
    int openError = 0;
    gif::GifOwner owner(DGifOpen(&source, gif::readFromMemory, &openError));
    GifFileType* file = owner.get();
    if (!file)
        return gif::failGif(openError);

    GifIndex index;
    index.screenWidth = file->SWidth;
    index.screenHeight = file->SHeight;
    // No kMaxPicturePixels cap on the sum, unlike in decodeGifFrames, since the frames' pixels are
    // not held together here.
    const std::uint64_t pixelBudget = std::max(gif::kFreePixels, gif::kPixelsPerByte * bytes.size());
    std::uint64_t pixelsSoFar = 0;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    bool haveControl = false;
    std::string stopReason;

    // Each record consumes input, and the frame count is capped: the loop ends.
    while (stopReason.empty()) {
        // Taken before the record type is read, so that a frame's offset points at its image
        // separator, where gifFrameRows starts reading again.
        const std::size_t recordStart = source.position;
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(file, &record) == GIF_ERROR) {
            stopReason = GifErrorString(file->Error) ? GifErrorString(file->Error) : "read error";
            break;
        }
        if (record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            // The continue goes back to the loop's condition, which ends the walk once stopReason
            // is set.
            if (!skipExtension(file, control, haveControl))
                stopReason = "broken extension";
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;

        if (index.frames.size() >= gif::kMaxFrames) {
            stopReason = "too many frames";
            break;
        }
        if (DGifGetImageDesc(file) == GIF_ERROR) {
            stopReason = "broken frame header";
            break;
        }
        const GifImageDesc& desc = file->Image;
        // The sides are known to be positive before they are cast and multiplied below. 32 bits is
        // the deepest format gifFrameRows returns, so the limit is checked for that.
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > gif::kMaxSide ||
            desc.Height > gif::kMaxSide ||
            !fitsPictureLimits(static_cast<std::uint64_t>(desc.Width),
                               static_cast<std::uint64_t>(desc.Height), 32)) {
            stopReason = "unsupported frame size " + std::to_string(desc.Width) + " x " +
                         std::to_string(desc.Height);
            break;
        }
        const std::uint64_t pixels =
            static_cast<std::uint64_t>(desc.Width) * static_cast<std::uint64_t>(desc.Height);
        if (pixelsSoFar + pixels > pixelBudget) {
            stopReason = "the frames are larger than the file's data can hold";
            break;
        }

        GifFrameInfo frame;
        frame.left = desc.Left;
        frame.top = desc.Top;
        frame.width = desc.Width;
        frame.height = desc.Height;
        frame.interlaced = desc.Interlace;
        frame.offset = recordStart;
        // Copied into the frame, because the colour maps belong to giflib and go when owner closes
        // the file.
        frame.palette = gif::paletteOf(desc.ColorMap ? desc.ColorMap : file->SColorMap);
        if (haveControl) {
            frame.transparentIndex = control.TransparentColor;
            frame.delayCentiseconds = control.DelayTime;
            frame.disposal = control.DisposalMode;
        }
        // The control has been used up by this frame and must not reach the next one.
        haveControl = false;
        control = GraphicsControlBlock{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        // Only the presence of the data blocks is checked; pixel data that is corrupt inside them
        // shows up when the rows are decoded.
        if (!skipFrameData(file)) {
            stopReason = "the frame data ends early";
            break;
        }
        pixelsSoFar += pixels;
        index.frames.push_back(std::move(frame));
    }
    if (index.frames.empty())
        return gif::fail(stopReason.empty() ? "the file holds no frame" : stopReason);
    return index;
}

// Returns the requested rows clipped to the frame: with a height of 10, firstRow 8 and rowCount 5
// give rows 8 and 9, and firstRow -2 with rowCount 5 gives rows 0 to 2. There is no error result;
// rows that cannot be decoded keep the colour of palette index 0.
Bitmap gifFrameRows(std::span<const std::uint8_t> bytes, const GifFrameInfo& frame, int firstRow,
                    int rowCount) {
    const int height = std::max(frame.height, 0);
    const int first = std::clamp(firstRow, 0, height);
    // Added in 64 bits, since firstRow + rowCount may not fit an int.
    const int end = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{firstRow} + std::max(rowCount, 0), first, height));
    // Alpha is needed only when some index is transparent; otherwise 24 bits per pixel do.
    const bool transparent = frame.transparentIndex >= 0 && frame.transparentIndex < 256;
    Bitmap result(std::max(frame.width, 0), end - first,
                  transparent ? PixelFormat::pf32bit : PixelFormat::pf24bit);
    if (result.empty())
        return result;
    // Every row is filled before decoding starts, so each early return below hands back a fully
    // defined bitmap.
    const std::vector<Rgba> colours = gif::frameColours(frame.palette, frame.transparentIndex);
    std::vector<Rgba> row(static_cast<std::size_t>(frame.width), colours[0]);
    for (int y = 0; y < result.height(); ++y)
        result.writePixels(0, y, row);

    gif::MemorySource source{bytes};
    int openError = 0;
    gif::GifOwner owner(DGifOpen(&source, gif::readFromMemory, &openError));
    GifFileType* file = owner.get();
    if (!file)
        return result;
    // giflib reads nothing ahead: after the screen's header, reading goes
    // on from the frame's image separator.
    source.position = frame.offset;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    // The size must match the index, because indices and row are frame.width long and rowOrder
    // works from frame.height.
    if (DGifGetRecordType(file, &record) == GIF_ERROR || record != IMAGE_DESC_RECORD_TYPE ||
        DGifGetImageDesc(file) == GIF_ERROR || file->Image.Width != frame.width ||
        file->Image.Height != frame.height)
        return result;
    std::vector<GifByteType> indices(static_cast<std::size_t>(frame.width));
    int remaining = end - first;
    // The compressed data can only be decoded forwards, so unwanted rows are decoded too and then
    // passed over.
    for (const int y : gif::rowOrder(frame.height, frame.interlaced)) {
        if (DGifGetLine(file, indices.data(), frame.width) == GIF_ERROR)
            break;
        if (y < first || y >= end)
            continue;
        // colours has 256 entries, so any byte is a valid index.
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = colours[indices[x]];
        result.writePixels(0, y - first, row);
        // Interlacing scatters the wanted rows, so they are counted instead of stopping at the
        // first row past end. For rows 2 and 3 of an interlaced frame 8 high, the order 0, 4, 2,
        // 6, 1, 3 stops after the sixth line.
        if (--remaining == 0)
            break;
    }
    return result;
}

} // namespace platform
