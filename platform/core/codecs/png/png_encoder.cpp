// Writing truecolour PNG files with alpha over libpng.

#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/codecs/png/png_support.h"

#include <csetjmp>
#include <new>

namespace platform {

namespace {

void writeToMemory(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    // png_error leaves by longjmp, which must not cross the handler: the
    // failure is noted inside it and reported once it is done with.
    bool outOfMemory = false;
    try {
        out->insert(out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    if (outOfMemory)
        png_error(png, "out of memory");
}

void flushMemory(png_structp) {}

// C-style on purpose: setjmp lives here, and nothing with a destructor does;
// the output vector belongs to the caller.
bool writeImage(png_structp png, png_infop info, std::vector<std::uint8_t>* out, png_uint_32 width,
                png_uint_32 height, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, writeToMemory, flushMemory);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

} // namespace

Expected<std::vector<std::uint8_t>> encodePng(const Bitmap& bitmap) {
    if (bitmap.empty())
        return makeError("PNG: a picture without pixels cannot be written");
    const int width = bitmap.width();
    const int height = bitmap.height();
    const bool keepsAlpha = bitmap.pixelFormat() == PixelFormat::pf32bit;

    // Red, green, blue, alpha rows, built before libpng sees them.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * 4 * height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        rows[static_cast<std::size_t>(y)] = row;
        for (int x = 0; x < width; ++x) {
            const Rgba pixel = bitmap.pixel(x, y);
            row[4 * x] = pixel.red;
            row[4 * x + 1] = pixel.green;
            row[4 * x + 2] = pixel.blue;
            row[4 * x + 3] = keepsAlpha ? pixel.alpha : 0xFF;
        }
    }

    png::ErrorSlot slot;
    png::WriteHandle handle(slot);
    if (!handle.ok())
        return makeError("PNG: out of memory");
    std::vector<std::uint8_t> out;
    if (!writeImage(handle.png(), handle.info(), &out, static_cast<png_uint_32>(width),
                    static_cast<png_uint_32>(height), rows.data()))
        return makeError(std::string("PNG: ") + slot.message);
    return out;
}

} // namespace platform
