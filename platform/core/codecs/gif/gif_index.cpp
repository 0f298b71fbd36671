// Indexing a GIF file's frames by their headers, and decoding one frame's
// rows from the file when they are needed.

#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/codecs/gif/gif_support.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// Skips a frame's compressed data block by block without decoding it.
bool skipFrameData(GifFileType* file) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(file, &codeSize, &block) == GIF_ERROR)
        return false;
    // giflib hands back a null block at the end of the data. Reading up to it leaves the source at
    // the next record, where walkFrames goes on.
    while (block) {
        if (DGifGetCodeNext(file, &block) == GIF_ERROR)
            return false;
    }
    return true;
}

} // namespace

// Builds the index in one walk without decoding a row. Frames indexed before the walk stopped
// early are still returned; it is an error only when there are none.
Expected<GifIndex> indexGifFrames(std::span<const std::uint8_t> bytes) {
    gif::MemorySource source{bytes};
    MORVANE_TRY(const gif::GifOwner owner, gif::openGif(source));
    GifFileType* file = owner.get();

    GifIndex index;
    index.screenWidth = file->SWidth;
    index.screenHeight = file->SHeight;
    const auto indexFrame = [&index](GifFileType* file, const gif::FrameRecord& record) {
        GifFrameInfo frame;
        frame.left = record.desc.Left;
        frame.top = record.desc.Top;
        frame.width = record.desc.Width;
        frame.height = record.desc.Height;
        frame.interlaced = record.desc.Interlace;
        frame.offset = record.offset;
        frame.palette = gif::paletteOf(record.colours);
        frame.transparentIndex = record.control.transparentIndex;
        frame.delayCentiseconds = record.control.delayCentiseconds;
        frame.disposal = record.control.disposal;
        // Skipping comes before the push, so a frame whose data is cut off is not listed.
        if (!skipFrameData(file))
            return std::string("the frame data ends early");
        index.frames.push_back(std::move(frame));
        return std::string();
    };
    const std::string stop =
        gif::walkFrames(file, source, gif::framePixelBudget(bytes.size()), indexFrame);
    if (index.frames.empty())
        return gif::fail(stop.empty() ? "the file holds no frame" : stop);
    return index;
}

Bitmap gifFrameRows(std::span<const std::uint8_t> bytes, const GifFrameInfo& frame, int firstRow,
                    int rowCount) {
    const int height = std::max(frame.height, 0);
    const int first = std::clamp(firstRow, 0, height);
    // Added in 64 bits so that a large firstRow plus rowCount cannot overflow. With height 100,
    // firstRow 90 and rowCount 20 give rows 90 to 99; firstRow -5 and rowCount 10 give rows 0 to
    // 4.
    const int end = static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{firstRow} + std::max(rowCount, 0), first, height));
    const bool transparent = frame.transparentIndex >= 0 && frame.transparentIndex < 256;
    Bitmap result(std::max(frame.width, 0), end - first,
                  transparent ? PixelFormat::pf32bit : PixelFormat::pf24bit);
    if (result.empty())
        return result;
    const std::vector<Rgba> colours = gif::frameColours(frame.palette, frame.transparentIndex);
    // Every row starts out as colour 0, so the early returns below, and rows the data does not
    // reach, still have defined contents.
    std::vector<Rgba> row(static_cast<std::size_t>(frame.width), colours[0]);
    for (int y = 0; y < result.height(); ++y)
        result.writePixels(0, y, row);

    gif::MemorySource source{bytes};
    auto owner = gif::openGif(source);
    if (!owner)
        return result;
    GifFileType* file = owner->get();
    // giflib reads nothing ahead: after the screen's header, reading goes
    // on from the frame's image separator.
    source.position = frame.offset;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    // The size must match the index entry, because the row buffer and the row order below are made
    // from frame.width and frame.height.
    if (DGifGetRecordType(file, &record) == GIF_ERROR || record != IMAGE_DESC_RECORD_TYPE ||
        DGifGetImageDesc(file) == GIF_ERROR || file->Image.Width != frame.width ||
        file->Image.Height != frame.height)
        return result;
    std::vector<GifByteType> indices(static_cast<std::size_t>(frame.width));
    int remaining = end - first;
    // Rows can only be decoded in file order, so unwanted ones are decoded too and dropped. In an
    // interlaced frame of height 8, row 1 is the fifth to arrive, after 0, 4, 2 and 6.
    for (const int y : gif::rowOrder(frame.height, frame.interlaced)) {
        if (DGifGetLine(file, indices.data(), frame.width) == GIF_ERROR)
            break;
        if (y < first || y >= end)
            continue;
        for (std::size_t x = 0; x < row.size(); ++x)
            row[x] = colours[indices[x]];
        result.writePixels(0, y - first, row);
        // Once the last wanted row is written, the rest of the frame is left undecoded.
        if (--remaining == 0)
            break;
    }
    return result;
}

} // namespace platform
