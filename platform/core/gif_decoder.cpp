// Reading GIF frames over giflib with a memory reader.

#include "platform/core/gif_codec.h"
#include "platform/core/gif_support.h"
#include "platform/core/picture_limits.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

namespace {

using gif::fail;
using gif::failGif;
using gif::GifOwner;
using gif::MemorySource;
using gif::paletteOf;
using gif::readFromMemory;
using gif::rowOrder;

using gif::kFreePixels;
using gif::kMaxFrames;
using gif::kMaxSide;
using gif::kPixelsPerByte;

// All frames are held at once, so the cap on a picture's pixels bounds
// them together; one frame may become a 32-bit
// bitmap, so that is what a frame's size is checked against.
constexpr std::uint64_t kMaxTotalPixels = kMaxPicturePixels;

} // namespace

// Walks the GIF's records in order, keeping the latest graphics control until the image it belongs
// to arrives. Damage or a limit ends the walk but keeps the frames completed so far; it becomes an
// error only when there are none.
Expected<std::vector<GifFrame>> decodeGifFrames(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0)
        return fail("the data does not start with \"GIF\"");
    // giflib keeps a pointer to source and reads through it, so source is declared before owner
    // and outlives it.
    MemorySource source{bytes};
    int openError = 0;
    GifOwner owner(DGifOpen(&source, readFromMemory, &openError));
    GifFileType* gif = owner.get();
    if (!gif)
        return failGif(openError);

    // The budget grows with the input, so a tiny file cannot claim huge frames, but it never drops
    // below kFreePixels (unless the total cap is lower) nor rises above kMaxTotalPixels.
    const std::uint64_t pixelBudget =
        std::min(kMaxTotalPixels, std::max(kFreePixels, kPixelsPerByte * bytes.size()));
    std::uint64_t pixelsSoFar = 0;
    std::vector<GifFrame> frames;
    GraphicsControlBlock control{};
    // A zeroed block would name palette entry 0 as transparent, so "none" has to be set by hand.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    bool haveControl = false;
    std::string stopReason;

    // Each record consumes input, and the frame count is capped: the loop ends.
    while (stopReason.empty()) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) {
            stopReason = GifErrorString(gif->Error) ? GifErrorString(gif->Error) : "read error";
            break;
        }
        if (record == TERMINATE_RECORD_TYPE)
            break;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) {
                stopReason = "broken extension";
                break;
            }
            // block[0] is the sub-block's length and its data starts at block + 1; a graphics
            // control needs 4 bytes of it.
            if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4) {
                haveControl = DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK;
            }
            // The remaining sub-blocks have to be read before the next record can be; block turns
            // null at the end. The break leaves only this inner loop, and the stopReason it sets
            // then ends the outer one.
            while (block) {
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                    stopReason = "broken extension";
                    break;
                }
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE)
            continue;

        if (frames.size() >= kMaxFrames) {
            stopReason = "too many frames";
            break;
        }
        if (DGifGetImageDesc(gif) == GIF_ERROR) {
            stopReason = "broken frame header";
            break;
        }
        const GifImageDesc& desc = gif->Image;
        // Negative sides count as 0 here, because the product is taken before the sides are
        // checked and a negative cast to unsigned would be huge.
        const std::uint64_t pixels = static_cast<std::uint64_t>(std::max(desc.Width, 0)) *
                                     static_cast<std::uint64_t>(std::max(desc.Height, 0));
        if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxSide ||
            desc.Height > kMaxSide || !fitsPictureLimits(static_cast<std::uint64_t>(desc.Width),
                                                         static_cast<std::uint64_t>(desc.Height), 32)) {
            stopReason = "unsupported frame size " + std::to_string(desc.Width) + " x " +
                         std::to_string(desc.Height);
            break;
        }
        // Checked before the bitmap is allocated, so the frame's size is paid for out of the
        // budget first.
        if (pixelsSoFar + pixels > pixelBudget) {
            stopReason = "the frames are larger than the file's data can hold";
            break;
        }
        pixelsSoFar += pixels;

        GifFrame frame;
        frame.bitmap = Bitmap(desc.Width, desc.Height, PixelFormat::pf8bit);
        // A frame's own colour map takes precedence over the screen's.
        frame.bitmap.setPalette(paletteOf(desc.ColorMap ? desc.ColorMap : gif->SColorMap));
        frame.left = desc.Left;
        frame.top = desc.Top;
        frame.screenWidth = gif->SWidth;
        frame.screenHeight = gif->SHeight;
        if (haveControl) {
            frame.transparentIndex = control.TransparentColor;
            frame.delayCentiseconds = control.DelayTime;
            frame.disposal = control.DisposalMode;
        }
        // A graphics control applies to one image only; without this reset the next frame would
        // inherit its delay and transparency.
        haveControl = false;
        control = GraphicsControlBlock{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;

        bool complete = true;
        // Lines arrive in the file's order, and rowOrder says which row each belongs to. An 8-bit
        // row holds one palette index per byte, just what giflib delivers, so it decodes straight
        // into the bitmap.
        for (const int y : rowOrder(desc.Height, desc.Interlace)) {
            if (DGifGetLine(gif, frame.bitmap.scanLine(y).data(), desc.Width) == GIF_ERROR) {
                complete = false;
                break;
            }
        }
        // A frame with missing rows is dropped whole, while the frames before it stay.
        if (!complete) {
            stopReason = "the frame data ends early";
            break;
        }
        frames.push_back(std::move(frame));
    }
    if (frames.empty())
        return fail(stopReason.empty() ? "the file holds no frame" : stopReason);
    return frames;
}

} // namespace platform
