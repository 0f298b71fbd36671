// Reading GIF frames over giflib with a memory reader.

#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/codecs/gif/gif_support.h"
#include "platform/core/pictures/picture_limits.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// All frames are held at once, so the cap on a picture's pixels bounds
// them together; one frame may become a 32-bit bitmap, so that is what a
// frame's size is checked against (by the walk).
constexpr std::uint64_t kMaxTotalPixels = kMaxPicturePixels;

} // namespace

Expected<std::vector<GifFrame>> decodeGifFrames(std::span<const std::uint8_t> bytes) {
    gif::MemorySource source{bytes};
    MORVANE_TRY(const gif::GifOwner owner, gif::openGif(source));
    GifFileType* file = owner.get();

    std::vector<GifFrame> frames;
    const auto decodeFrame = [&frames](GifFileType* file, const gif::FrameRecord& record) {
        GifFrame frame;
        frame.bitmap = Bitmap(record.desc.Width, record.desc.Height, PixelFormat::pf8bit);
        frame.bitmap.setPalette(gif::paletteOf(record.colours));
        frame.left = record.desc.Left;
        frame.top = record.desc.Top;
        frame.screenWidth = file->SWidth;
        frame.screenHeight = file->SHeight;
        frame.transparentIndex = record.control.transparentIndex;
        frame.delayCentiseconds = record.control.delayCentiseconds;
        frame.disposal = record.control.disposal;
        for (const int y : gif::rowOrder(record.desc.Height, record.desc.Interlace))
            if (DGifGetLine(file, frame.bitmap.scanLine(y).data(), record.desc.Width) == GIF_ERROR)
                return std::string("the frame data ends early");
        frames.push_back(std::move(frame));
        return std::string();
    };
    const std::string stop = gif::walkFrames(
        file, source, std::min(kMaxTotalPixels, gif::framePixelBudget(bytes.size())), decodeFrame);
    if (frames.empty())
        return gif::fail(stop.empty() ? "the file holds no frame" : stop);
    return frames;
}

} // namespace platform
