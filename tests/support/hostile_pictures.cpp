/*
 * Builds BMP, JPEG, PNG, ICO and GIF files as byte vectors in memory; nothing is written to disk
 * and no state outlives a call. The two RLE builders make their codes first and pass them to
 * rle8File, because the headers in front state the size of the data. The JPEG and PNG builders
 * leave compression to libjpeg and zlib, the JPEG one then splicing the finished file. The GIF
 * builder packs its own LZW codes once, through uniformFrameData, and repeats them for each frame.
 */
#include "tests/support/hostile_pictures.h"

#include "tests/support/little_endian.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <stdexcept>
#include <unordered_map>
#include <zlib.h>

namespace test_support {

namespace {

// BITMAPFILEHEADER and BITMAPINFOHEADER of an 8-bit RLE picture with a
// grey palette, for data bytes of RLE codes.
Bytes rle8File(int width, int height, const Bytes& data) {
    // The pixel data starts at 14 + 40 + 1024 = 1078: both headers, then 256 palette entries of
    // four bytes.
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    Bytes b{'B', 'M'};
    appendLe32(b, offset + static_cast<std::uint32_t>(data.size()));
    appendLe32(b, 0);
    appendLe32(b, offset);
    appendLe32(b, 40);
    appendLe32(b, static_cast<std::uint32_t>(width));
    appendLe32(b, static_cast<std::uint32_t>(height));
    appendLe16(b, 1);
    appendLe16(b, 8);
    appendLe32(b, 1); // BI_RLE8
    appendLe32(b, static_cast<std::uint32_t>(data.size()));
    appendLe32(b, 2835);
    appendLe32(b, 2835);
    appendLe32(b, 256);
    appendLe32(b, 0);
    for (int i = 0; i < 256; ++i)
        b.insert(b.end(), {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i),
                           static_cast<std::uint8_t>(i), 0});
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

} // namespace

// The pair 0, 0 ends a row and 0, 1 ends the bitmap, so 1000 rows take 2002 bytes of codes at any
// width.
Bytes rle8OfEmptyRows(int width, int height) {
    Bytes data;
    for (int y = 0; y < height; ++y)
        data.insert(data.end(), {0, 0});
    data.insert(data.end(), {0, 1});
    return rle8File(width, height, data);
}

Bytes rle8OfRuns(int width, int height) {
    Bytes data;
    for (int y = 0; y < height; ++y) {
        // A run's count is one byte, so a row of 600 is written as runs of 255, 255 and 90. The
        // loop stops before a count of 0, which would be read as an escape code.
        for (int left = width; left > 0; left -= 255)
            data.insert(data.end(), {static_cast<std::uint8_t>(left > 255 ? 255 : left),
                                     static_cast<std::uint8_t>(y)});
        data.insert(data.end(), {0, 0});
    }
    data.insert(data.end(), {0, 1});
    return rle8File(width, height, data);
}

Bytes progressiveJpeg(int width, int height, int scans) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // Must follow jpeg_set_defaults, which resets the scan script to a sequential one.
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            row[static_cast<std::size_t>(x)] = static_cast<JSAMPLE>((x + y) & 0xFF);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // jpeg_mem_dest allocates the buffer and leaves it to the caller, so it is copied here and
    // freed after the encoder is destroyed.
    Bytes file(memory, memory + size);
    jpeg_destroy_compress(&info);
    std::free(memory);

    // Scans start at SOS markers (FF DA); the file ends with EOI (FF D9).
    std::vector<std::size_t> starts;
    // Within a scan's coded data an FF byte is followed by a stuffed 00 or a restart marker, so FF
    // DA does not turn up there by chance.
    for (std::size_t i = 2; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == 0xDA)
            starts.push_back(i);
    if (starts.empty() || file.size() < 2)
        throw std::runtime_error("no scan in the encoder's JPEG");
    const std::size_t end = file.size() - 2;
    // Runs from the last SOS marker up to EOI. Huffman tables defined before that marker are not
    // copied; a decoder keeps them in force, so the repeats still decode.
    const Bytes last(file.begin() + static_cast<std::ptrdiff_t>(starts.back()),
                     file.begin() + static_cast<std::ptrdiff_t>(end));
    Bytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end));
    // If the encoder wrote 6 scans, asking for 100 appends 94 copies, and asking for 3 appends
    // none.
    for (int k = static_cast<int>(starts.size()); k < scans; ++k)
        out.insert(out.end(), last.begin(), last.end());
    out.insert(out.end(), {0xFF, 0xD9});
    return out;
}

Bytes zeroPng(std::uint32_t width, std::uint32_t height, int colourType) {
    const std::size_t channels = colourType == 6 ? 4 : 3;
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto chunk = [&file](const char* type, const Bytes& data) {
        appendBe32(file, static_cast<std::uint32_t>(data.size()));
        // The CRC covers the chunk's type and data but not its length, hence the separate body.
        Bytes body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        file.insert(file.end(), body.begin(), body.end());
        appendBe32(file, static_cast<std::uint32_t>(
                          crc32(0, body.data(), static_cast<uInt>(body.size()))));
    };
    Bytes header;
    appendBe32(header, width);
    appendBe32(header, height);
    header.insert(header.end(), {8, static_cast<std::uint8_t>(colourType), 0, 0, 0});
    chunk("IHDR", header);
    // Deflated a row at a time: the rows are never all in memory.
    z_stream stream{};
    deflateInit(&stream, 9);
    // Each row starts with a filter type byte, here 0 (no filter), so an RGB row of 100 pixels is
    // 301 bytes.
    const Bytes row(1 + channels * width, 0);
    Bytes packed;
    Bytes buffer(1 << 16);
    // One pass more than there are rows: the last gives no input and only finishes the stream. The
    // inner loop repeats while deflate fills the whole buffer, as more output may be waiting.
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        stream.next_in = const_cast<Bytef*>(row.data());
        stream.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            packed.insert(packed.end(), buffer.data(),
                          buffer.data() + (buffer.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return file;
}

Bytes bmpIcon(int side) {
    const auto s = static_cast<std::uint32_t>(side);
    // The mask has one bit a pixel, with rows padded to 32 bits: a side of 48 gives 8 bytes a row,
    // and a block of 40 + 9216 + 384 = 9640 bytes.
    const std::uint32_t maskRow = (s + 31) / 32 * 4;
    const std::uint32_t block = 40 + s * s * 4 + maskRow * s;
    Bytes b;
    appendLe16(b, 0);
    appendLe16(b, 1);
    appendLe16(b, 1);
    // The size fields are single bytes; a side of 256 wraps to 0, which is how ICO states 256.
    b.insert(b.end(), {static_cast<std::uint8_t>(side), static_cast<std::uint8_t>(side), 0, 0});
    appendLe16(b, 1);
    appendLe16(b, 32);
    appendLe32(b, block);
    appendLe32(b, 22);
    appendLe32(b, 40);
    appendLe32(b, s);
    // The height in an icon's bitmap header counts the colour rows and the mask rows together.
    appendLe32(b, 2 * s);
    appendLe16(b, 1);
    appendLe16(b, 32);
    appendLe32(b, 0);
    appendLe32(b, s * s * 4);
    for (int i = 0; i < 4; ++i)
        appendLe32(b, 0);
    b.reserve(b.size() + block);
    for (std::uint32_t y = 0; y < s; ++y)
        for (std::uint32_t x = 0; x < s; ++x)
            b.insert(b.end(), {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                               static_cast<std::uint8_t>(x ^ y), 255});
    // Zero mask bits leave every pixel showing.
    b.resize(b.size() + maskRow * s, 0);
    return b;
}

namespace {

// LZW codes of a frame of count pixels, all index 0, at minimum code size
// 2, as GIF packs them (least significant bit first), in sub-blocks.
Bytes uniformFrameData(std::size_t count) {
    constexpr int kMinCodeSize = 2;
    const int clear = 1 << kMinCodeSize;
    const int endOfData = clear + 1;
    Bytes packed;
    std::uint32_t bits = 0;
    int held = 0;
    int width = kMinCodeSize + 1;
    // Fewer than 8 bits are held between calls, so with a code of at most 12 bits the 32-bit
    // accumulator cannot overflow.
    auto emit = [&](int code) {
        bits |= static_cast<std::uint32_t>(code) << held;
        held += width;
        while (held >= 8) {
            packed.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            held -= 8;
        }
    };
    emit(clear);
    // A run of k zeros is the string of code 'endOfData + k - 1' (k >= 2);
    // each code sent adds the string one zero longer than itself to the
    // table, until the table is full (it is then kept, not cleared). The
    // code width grows once the code given to the new string reaches it.
    int nextCode = endOfData + 1;
    std::size_t longest = 1; // the longest run of zeros the table holds
    std::size_t done = 0;
    // Ten pixels go out as runs of 1, 2, 3 and 4: codes 0, 6 and 7 in 3 bits, then 8 in 4 bits.
    // Only the final run can be shorter than the longest known.
    while (done < count) {
        const std::size_t length = std::min(longest, count - done);
        emit(length == 1 ? 0 : endOfData + static_cast<int>(length) - 1);
        done += length;
        // The last string added is code 4094, a run of 4090 zeros, which is then sent again and
        // again.
        if (nextCode < 4095) {
            if (nextCode >= (1 << width) && width < 12)
                ++width;
            ++nextCode;
            if (length == longest)
                ++longest;
        }
    }
    emit(endOfData);
    if (held > 0)
        packed.push_back(static_cast<std::uint8_t>(bits));
    Bytes data{static_cast<std::uint8_t>(kMinCodeSize)};
    // Each sub-block is a length byte and up to 255 bytes; a length of 0 ends the list.
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
        data.push_back(static_cast<std::uint8_t>(n));
        data.insert(data.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                    packed.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    data.push_back(0);
    return data;
}

} // namespace

Bytes uniformGif(int width, int height, int frames) {
    Bytes b{'G', 'I', 'F', '8', '9', 'a'};
    appendLe16(b, static_cast<std::uint32_t>(width));
    appendLe16(b, static_cast<std::uint32_t>(height));
    b.insert(b.end(), {0xF1, 0, 0}); // a global table of 4 colours
    b.insert(b.end(), {200, 30, 30, 30, 200, 30, 30, 30, 200, 255, 255, 255});
    // All frames share this data, so they all show the table's first colour, and more frames add
    // bytes but no compression work.
    const Bytes data = uniformFrameData(static_cast<std::size_t>(width) * height);
    for (int k = 0; k < frames; ++k) {
        b.insert(b.end(), {0x21, 0xF9, 4, 0x04, 10, 0, 0, 0}); // keep, 0.1 s
        b.push_back(0x2C);
        appendLe16(b, 0);
        appendLe16(b, 0);
        appendLe16(b, static_cast<std::uint32_t>(width));
        appendLe16(b, static_cast<std::uint32_t>(height));
        b.push_back(0);
        b.insert(b.end(), data.begin(), data.end());
    }
    b.push_back(0x3B);
    return b;
}

} // namespace test_support
