#pragma once
// What the GIF readers share over giflib: reading from memory, closing the
// decoder, colour tables and the row order of interlaced frames.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <gif_lib.h>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace platform::gif {

inline constexpr std::size_t kMaxFrames = 10000;
inline constexpr int kMaxSide = 32768;
// One 12-bit LZW code expands to at most 4096 pixels: a file's frames
// together hold at most this many pixels per byte of it, beyond a free
// allowance for tiny files.
inline constexpr std::uint64_t kPixelsPerByte = 2731;
inline constexpr std::uint64_t kFreePixels = std::uint64_t{1} << 20;

// giflib reads through this; position is where the next read starts.
struct MemorySource {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

int readFromMemory(GifFileType* gif, GifByteType* out, int count);

// Owns an open giflib decoder.
class GifOwner {
public:
    explicit GifOwner(GifFileType* gif) : gif_(gif) {}
    ~GifOwner();
    GifOwner(GifOwner&& other) noexcept : gif_(std::exchange(other.gif_, nullptr)) {}
    GifOwner(const GifOwner&) = delete;
    GifOwner& operator=(const GifOwner&) = delete;
    GifOwner& operator=(GifOwner&&) = delete;
    GifFileType* get() const { return gif_; }

private:
    GifFileType* gif_;
};

Error fail(const std::string& message);
Error failGif(int code);

// A decoder open on source's bytes, which must outlive it; it has read the
// screen's header. Fails for data that does not start with "GIF" or that
// giflib cannot open.
Expected<GifOwner> openGif(MemorySource& source);

// The colours of a table, padded to 256 (black); all black without one.
std::vector<PaletteEntry> paletteOf(const ColorMapObject* map);

// The colours of a frame as pixels: alpha 255, and 0 at the transparent
// index when it names one of the 256 entries.
std::vector<Rgba> frameColours(const std::vector<PaletteEntry>& palette, int transparentIndex);

// What a frame's graphic control extension said; the defaults without one.
struct FrameControl {
    int transparentIndex = -1;
    int delayCentiseconds = 0;
    int disposal = 0;
};

// One frame met by walkFrames: its header (file->Image), what its control
// extension said, and where its image separator starts in the file.
struct FrameRecord {
    const GifImageDesc& desc;
    const ColorMapObject* colours; // its local table, or the global one (may be null)
    FrameControl control;
    std::size_t offset;
};

// Consumes the frame's image data (decoding or skipping it); returns the
// reason to stop reading, or an empty string to go on.
using FrameVisitor = std::function<std::string(GifFileType* file, const FrameRecord& frame)>;

// Walks the records of an open GIF file in order, reading extensions for
// the control block that goes with the next frame, and checks each frame's
// header before handing it to visit: at most kMaxFrames frames, each side
// 1 to kMaxSide and within the caps at 32 bits, and all frames' pixels
// together within pixelBudget. Returns why the walk stopped early (a read
// error, a broken record, a check that failed, or what visit said), or an
// empty string when it reached the end of the file.
std::string walkFrames(GifFileType* file, const MemorySource& source, std::uint64_t pixelBudget,
                       const FrameVisitor& visit);

// The pixel budget of a file's frames together: what its bytes can expand
// to, beyond a free allowance for tiny files.
std::uint64_t framePixelBudget(std::size_t fileBytes);

// Row order of a frame: top to bottom, or for an interlaced one every 8th
// from 0, every 8th from 4, every 4th from 2, every 2nd from 1.
std::vector<int> rowOrder(int height, bool interlaced);

} // namespace platform::gif
