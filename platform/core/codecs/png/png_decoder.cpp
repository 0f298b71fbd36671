// Reading PNG files over libpng into 32-bit blue-green-red-alpha bitmaps.

#include "platform/core/pictures/picture_limits.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/codecs/png/png_support.h"

#include <csetjmp>
#include <cstring>
#include <string>

namespace platform {

namespace {

constexpr png_uint_32 kMaxSide = 32768;
// Deflate cannot shrink data by more than about 1032 to 1, so a picture
// whose raw rows exceed that much of the file is a lie; the extra allowance
// covers tiny files.
constexpr std::uint64_t kMaxInflateRatio = 1032;
constexpr std::uint64_t kInflateAllowance = std::uint64_t{1} << 16;
// The most a compressed text or colour-profile chunk may inflate to; nothing
// we keep from them comes near this. (What bounds the raw read of a chunk is
// the capped allocator in png_support.)
constexpr png_alloc_size_t kMaxChunkBytes = png_alloc_size_t{8} << 20;

// The bytes libpng reads from, advanced by the read hook.
struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->position)
        png_error(png, "the file ends early");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

struct ImageInfo {
    png_uint_32 width;
    png_uint_32 height;
    int bitDepth;
    int channels;        // as stored
    bool interlaced;
    png_size_t rowBytes; // after the transformations
};

// C-style on purpose: setjmp lives here, and nothing with a destructor does.
// Reads up to the first image data and sets up the conversion to BGRA.
bool readInfo(png_structp png, png_infop info, MemorySource* source, ImageInfo* out) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, source, readFromMemory);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
#ifdef MORVANE_FUZZING_BUILD
    // A mutated file almost never keeps its chunk checksums or the image
    // data's Adler-32; checking them would stop the fuzzer at the first chunk.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(png, info);

    out->width = png_get_image_width(png, info);
    out->height = png_get_image_height(png, info);
    out->bitDepth = png_get_bit_depth(png, info);
    out->channels = png_get_channels(png, info);
    out->interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    const int colourType = png_get_color_type(png, info);

    png_set_expand(png); // palette to RGB, small greys to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER); // only where no alpha came from the file
    png_set_bgr(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    out->rowBytes = png_get_rowbytes(png, info);
    return true;
}

// C-style for the same reason as readInfo.
bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    return true;
}

// C-style for the same reason: the next row of a picture stored without
// interlacing.
bool readOneRow(png_structp png, png_bytep row) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_row(png, row, nullptr);
    return true;
}

Error fail(const std::string& message) {
    return makeError("PNG: " + message);
}

// A PNG opened for reading, its size checked and the conversion to BGRA set.
class PngReader {
public:
    PngReader() : handle_(slot_) {}

    // whole: the picture is to be held whole.
    Expected<void> open(std::span<const std::uint8_t> bytes, bool whole) {
        // Checked by hand first, so that the size limits below also hold for
        // numbers that libpng would accept.
        MORVANE_TRY(const PngHeader header, readPngHeader(bytes));
        const auto width = static_cast<std::uint64_t>(header.width);
        const auto height = static_cast<std::uint64_t>(header.height);
        // The decoded rows are 32 bits per pixel whatever the file stores,
        // so that is what the caps are checked against, for a picture held
        // whole (an interlaced one always is); rows handed out one at a
        // time cost a row.
        const bool heldWhole = whole || header.interlaced;
        if (width > kMaxSide || height > kMaxSide ||
            (heldWhole && !fitsPictureLimits(width, height, 32)))
            return fail("the picture is too large (" + pictureSizeText(width, height) + ")");
        const std::uint64_t rawRowBytes =
            1 + (width * static_cast<std::uint64_t>(header.bitDepth * header.channels) + 7) / 8;
        if (rawRowBytes * height > kMaxInflateRatio * bytes.size() + kInflateAllowance)
            return fail("the picture is larger than its compressed data can hold");
        if (!handle_.ok())
            return fail("out of memory");
        source_ = MemorySource{bytes.data(), bytes.size(), 0};
        if (!readInfo(handle_.png(), handle_.info(), &source_, &info_))
            return fail(slot_.message);
        if (info_.width != width || info_.height != height || info_.rowBytes != width * 4)
            return fail("unexpected row layout after conversion");
        return {};
    }

    int width() const { return static_cast<int>(info_.width); }
    int height() const { return static_cast<int>(info_.height); }
    bool interlaced() const { return info_.interlaced; }

    Expected<Bitmap> wholePicture() {
        Bitmap bitmap(width(), height(), PixelFormat::pf32bit);
        std::vector<png_bytep> rows(static_cast<std::size_t>(height()));
        for (std::size_t y = 0; y < rows.size(); ++y)
            rows[y] = bitmap.scanLine(static_cast<int>(y)).data();
        if (!readRows(handle_.png(), rows.data()))
            return fail(slot_.message);
        return bitmap;
    }

    Expected<void> nextRow(std::uint8_t* row) {
        if (!readOneRow(handle_.png(), row))
            return fail(slot_.message);
        return {};
    }

private:
    png::ErrorSlot slot_;
    png::ReadHandle handle_;
    MemorySource source_{};
    ImageInfo info_{};
};

} // namespace

Expected<Bitmap> decodePng(std::span<const std::uint8_t> bytes) {
    PngReader reader;
    MORVANE_TRY_VOID(reader.open(bytes, true));
    return reader.wholePicture();
}

Expected<void> readPngRows(std::span<const std::uint8_t> bytes, PictureRowSink& sink) {
    PngReader reader;
    MORVANE_TRY_VOID(reader.open(bytes, false));
    if (reader.interlaced()) {
        // Each pass of an interlaced picture adds pixels all over it: no row
        // is whole before the last pass, so the picture is read whole first.
        MORVANE_TRY(const Bitmap picture, reader.wholePicture());
        sink.begin(picture.width(), picture.height());
        for (int y = 0; y < picture.height(); ++y)
            sink.row(y, picture.scanLine(y));
        return {};
    }
    sink.begin(reader.width(), reader.height());
    std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.width()) * 4);
    for (int y = 0; y < reader.height(); ++y) {
        MORVANE_TRY_VOID(reader.nextRow(row.data()));
        sink.row(y, row);
    }
    return {};
}

} // namespace platform
