#pragma once
// GIF reading over giflib: every frame on its own, at its own size.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/base/result.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

struct GifFrame {
    Bitmap bitmap; // pf8bit, the frame's colours (local or global table, padded to 256)
    int left = 0;  // position on the logical screen
    int top = 0;
    int screenWidth = 0; // the logical screen, the same for every frame
    int screenHeight = 0;
    int transparentIndex = -1; // -1 when the frame has no transparent colour
    int delayCentiseconds = 0;
    int disposal = 0; // 0 unspecified, 1 keep, 2 restore background, 3 restore previous
};

// The frames of a GIF file in file order. A frame cut off by the end of the
// data ends the list (the frames before it are kept); no frame at all is an
// error. At most 10000 frames, sides up to 32768, each frame within the caps
// of picture_limits.h at 32 bits, and a total pixel count bounded by the
// file size and by the pixel cap. Errors start with "GIF: ".
Expected<std::vector<GifFrame>> decodeGifFrames(std::span<const std::uint8_t> bytes);

// The frame as the picture the program works with: pf32bit when it has a
// transparent colour (that index alpha 0, every other pixel 255), so the
// transparency reaches the editor; pf24bit otherwise.
Bitmap gifFrameBitmap(const GifFrame& frame);

// Where a frame is in the file and what its header says, without its
// pixels.
struct GifFrameInfo {
    int left = 0; // position on the logical screen
    int top = 0;
    int width = 0;
    int height = 0;
    bool interlaced = false;
    int transparentIndex = -1; // -1 when the frame has no transparent colour
    int delayCentiseconds = 0;
    int disposal = 0;
    std::size_t offset = 0;            // of the frame's image separator in the file
    std::vector<PaletteEntry> palette; // its colours (local or global), 256 entries
};

// The frames of a GIF file found by their headers, their compressed data
// skipped undecoded: a frame costs no pixel memory until it is asked for.
struct GifIndex {
    int screenWidth = 0; // the logical screen
    int screenHeight = 0;
    std::vector<GifFrameInfo> frames;
};

// Indexes the frames of a GIF file in file order, under the rules of
// decodeGifFrames except the shared pixel cap (the frames are not held):
// a frame whose data blocks are cut off by the end of the file ends the
// list, no frame at all is an error, at most 10000 frames, each within the
// caps at 32 bits, their pixels together bounded by the file's size.
Expected<GifIndex> indexGifFrames(std::span<const std::uint8_t> bytes);

// Rows firstRow .. firstRow + rowCount - 1 (clipped to the frame) of an
// indexed frame of bytes, decoded from the file, in the format of
// gifFrameBitmap: pf32bit with alpha 0 at the transparent colour, or pf24bit.
// Rows that damaged compressed data leaves undecoded are colour 0.
Bitmap gifFrameRows(std::span<const std::uint8_t> bytes, const GifFrameInfo& frame, int firstRow,
                    int rowCount);

} // namespace platform
