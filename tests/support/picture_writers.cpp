/*
 * Builds small GIF, PNG and metafile images in memory as byte vectors, so a test can state exactly
 * what a file contains. The GIF path writes a header and colour table, then for each frame a
 * descriptor and its LZW-packed indices; the PNG path wraps zlib output in checksummed chunks.
 * MetafileWriter works in two phases: its record methods append to one buffer and track the
 * largest record, then a const call puts headers and an end record around that buffer. GIF and
 * metafile numbers are written low byte first, PNG numbers high byte first.
 */
#include "tests/support/picture_writers.h"

#include <algorithm>
#include <unordered_map>
#include <zlib.h>

namespace test_support {

namespace {

void put32be(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts only data, while the CRC covers the type and the data, which is why both are
// first joined in body. type must have at least four characters; its terminating null is not
// copied.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32be(out, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32be(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}


// Keeps only the low 16 bits, so a negative coordinate cast to unsigned comes out as its two's
// complement word.
void put16(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Bits of a colour table holding count entries (at least 1: two entries).
int tableBits(std::size_t count) {
    // Examples: 0, 1 or 2 entries give 1 bit, 3 give 2, 256 give 8. The size field in a GIF has
    // three bits and holds this value less one, so a palette may have at most 256 entries.
    int bits = 1;
    while ((std::size_t{1} << bits) < count)
        ++bits;
    return bits;
}

// Writes exactly 2^bits entries, as the size field announces. Slots past the palette get colour 0:
// three colours at 2 bits make four entries, 12 bytes.
void putTable(Bytes& out, const std::vector<platform::ColorRef>& palette, int bits) {
    for (std::size_t i = 0; i < (std::size_t{1} << bits); ++i) {
        const platform::ColorRef c = i < palette.size() ? palette[i] : 0;
        out.push_back(platform::redOf(c));
        out.push_back(platform::greenOf(c));
        out.push_back(platform::blueOf(c));
    }
}

// GIF's LZW: the table grows to 4096 codes, the code width with it; a
// clear code starts over when it is full. A run of one colour costs a
// code per growing stretch of pixels, so a large plain frame stays small.
Bytes lzw(const std::vector<std::uint8_t>& indices, int minCodeSize) {
    // The two codes after the colour indices are reserved, so each index must be below clear. With
    // minCodeSize 2, indices are 0 to 3, clear is 4, end is 5 and the first table entry is 6.
    const unsigned clear = 1u << minCodeSize, end = clear + 1;
    Bytes data;
    std::uint32_t bits = 0;
    int count = 0;
    int width = minCodeSize + 1;
    // Codes are packed from the lowest bit up. Fewer than 8 bits are left over between calls and a
    // code has at most 12, so the 32-bit buffer cannot overflow.
    const auto emit = [&](unsigned code) {
        bits |= code << count;
        count += width;
        while (count >= 8) {
            data.push_back(static_cast<std::uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    std::unordered_map<std::uint32_t, unsigned> table; // (prefix << 8 | index) -> code
    unsigned next = end + 1;
    emit(clear);
    if (!indices.empty()) {
        unsigned prefix = indices[0];
        for (std::size_t i = 1; i < indices.size(); ++i) {
            // prefix stands for the longest run matched so far. Six pixels of index 0 at
            // minCodeSize 2 leave as codes 0, 6 and 7, covering 1, 2 and 3 pixels.
            const std::uint32_t key = prefix << 8 | indices[i];
            if (const auto found = table.find(key); found != table.end()) {
                prefix = found->second;
                continue;
            }
            emit(prefix);
            if (next < 4096) {
                table.emplace(key, next);
                // The test comes before the increment because a decoder adds each entry one code
                // later than the writer does. At width 3 the codes grow to 4 bits once entry 8 is
                // made, not entry 7.
                if (next == (1u << width) && width < 12)
                    ++width;
                ++next;
            } else {
                // The clear code has to go out at the old width, since the decoder narrows its
                // codes only after reading it; hence the reset of width follows.
                emit(clear);
                table.clear();
                next = end + 1;
                width = minCodeSize + 1;
            }
            prefix = indices[i];
        }
        emit(prefix);
    }
    emit(end);
    // Flushes the last partial byte, its unused high bits zero.
    if (count > 0)
        data.push_back(static_cast<std::uint8_t>(bits));
    // The stream opens with the code size, then comes in blocks of at most 255 bytes, each after
    // its length. A zero length ends it, so no empty block may appear earlier.
    Bytes blocks{static_cast<std::uint8_t>(minCodeSize)};
    for (std::size_t start = 0; start < data.size(); start += 255) {
        const std::size_t length = std::min<std::size_t>(255, data.size() - start);
        blocks.push_back(static_cast<std::uint8_t>(length));
        blocks.insert(blocks.end(), data.begin() + static_cast<std::ptrdiff_t>(start),
                      data.begin() + static_cast<std::ptrdiff_t>(start + length));
    }
    blocks.push_back(0);
    return blocks;
}

} // namespace

Bytes gifFile(int screenWidth, int screenHeight, const std::vector<platform::ColorRef>& palette,
              const std::vector<GifFrameSpec>& frames) {
    Bytes out{'G', 'I', 'F', '8', '9', 'a'};
    put16(out, static_cast<unsigned>(screenWidth));
    put16(out, static_cast<unsigned>(screenHeight));
    const int bits = tableBits(palette.size());
    // The high bit announces a global table and the low bits hold its size as bits - 1: two
    // colours give 0x80, four give 0x81.
    out.push_back(static_cast<std::uint8_t>(0x80 | (bits - 1)));
    out.push_back(0);
    out.push_back(0);
    putTable(out, palette, bits);
    for (const GifFrameSpec& frame : frames) {
        // The flag bit alone says whether transparency applies, so an opaque frame's -1 can be
        // written as index 0.
        const Bytes control{0x21,
                            0xF9,
                            4,
                            static_cast<std::uint8_t>(frame.transparentIndex >= 0 ? 1 : 0),
                            10,
                            0,
                            static_cast<std::uint8_t>(std::max(frame.transparentIndex, 0)),
                            0};
        out.insert(out.end(), control.begin(), control.end());
        out.push_back(0x2C);
        put16(out, static_cast<unsigned>(frame.left));
        put16(out, static_cast<unsigned>(frame.top));
        put16(out, static_cast<unsigned>(frame.width));
        put16(out, static_cast<unsigned>(frame.height));
        // A frame without its own table draws from the global one, so its code size must follow
        // the global table's bits.
        const int localBits = frame.palette.empty() ? bits : tableBits(frame.palette.size());
        out.push_back(frame.palette.empty() ? 0
                                            : static_cast<std::uint8_t>(0x80 | (localBits - 1)));
        if (!frame.palette.empty())
            putTable(out, frame.palette, localBits);
        // GIF allows no code size below 2, even for a two-colour table.
        const Bytes data = lzw(frame.indices, std::max(localBits, 2));
        out.insert(out.end(), data.begin(), data.end());
    }
    out.push_back(0x3B);
    return out;
}

// Frame i is filled with index i into the shared global table. Indices are single bytes, so at
// most 256 colours can be told apart.
Bytes plainGif(int width, int height, const std::vector<platform::ColorRef>& frameColours) {
    std::vector<GifFrameSpec> frames;
    for (std::size_t i = 0; i < frameColours.size(); ++i) {
        GifFrameSpec frame;
        frame.width = width;
        frame.height = height;
        frame.indices.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                             static_cast<std::uint8_t>(i));
        frames.push_back(frame);
    }
    return gifFile(width, height, frameColours, frames);
}

MetafileWriter& MetafileWriter::record(std::uint16_t function,
                                       const std::vector<std::int16_t>& words) {
    Bytes parameters;
    for (const std::int16_t word : words)
        put16(parameters, static_cast<std::uint16_t>(word));
    return recordBytes(function, parameters);
}

MetafileWriter& MetafileWriter::recordBytes(std::uint16_t function, const Bytes& parameters) {
    Bytes padded = parameters;
    if (padded.size() % 2 != 0)
        padded.push_back(0);
    // Sizes count 16-bit words, and the record's own head takes three: two for the size, one for
    // the function. Five parameter bytes are padded to six and give 3 + 3 = 6.
    return rawRecord(static_cast<std::uint32_t>(3 + padded.size() / 2), function, padded);
}

// sizeInWords is written as claimed, without comparing it to parameters, so a test can make a
// record that lies about its length. The claim also feeds largest_ and so reaches the file header.
MetafileWriter& MetafileWriter::rawRecord(std::uint32_t sizeInWords, std::uint16_t function,
                                          const Bytes& parameters) {
    put32(records_, sizeInWords);
    put16(records_, function);
    records_.insert(records_.end(), parameters.begin(), parameters.end());
    largest_ = std::max(largest_, sizeInWords);
    return *this;
}

MetafileWriter& MetafileWriter::colourRecord(std::uint16_t function, platform::ColorRef colour) {
    Bytes parameters;
    put32(parameters, colour);
    return recordBytes(function, parameters);
}

MetafileWriter& MetafileWriter::pen(int style, int width, platform::ColorRef colour) {
    Bytes parameters;
    put16(parameters, static_cast<unsigned>(style));
    put16(parameters, static_cast<unsigned>(width));
    put16(parameters, 0);
    put32(parameters, colour);
    return recordBytes(0x02FA, parameters);
}

MetafileWriter& MetafileWriter::brush(int style, platform::ColorRef colour) {
    Bytes parameters;
    put16(parameters, static_cast<unsigned>(style));
    put32(parameters, colour);
    put16(parameters, 0);
    return recordBytes(0x02FC, parameters);
}

MetafileWriter& MetafileWriter::polygon(std::uint16_t function,
                                        const std::vector<std::pair<int, int>>& points) {
    // The point count leads the coordinates: a triangle gives 1 + 6 = 7 words, a record of 10.
    std::vector<std::int16_t> words{static_cast<std::int16_t>(points.size())};
    for (const auto& [x, y] : points) {
        words.push_back(static_cast<std::int16_t>(x));
        words.push_back(static_cast<std::int16_t>(y));
    }
    return record(function, words);
}

Bytes MetafileWriter::standard(int objectCount) const {
    Bytes out;
    put16(out, 1);
    put16(out, 9);
    put16(out, 0x300);
    // The total is in words: 9 for this header, the records' real bytes halved, and 3 for the end
    // record. A single pen record of 16 bytes gives 9 + 8 + 3 = 20.
    put32(out, static_cast<std::uint32_t>(9 + records_.size() / 2 + 3));
    put16(out, static_cast<unsigned>(objectCount));
    put32(out, largest_);
    put16(out, 0);
    out.insert(out.end(), records_.begin(), records_.end());
    put32(out, 3);
    put16(out, 0);
    return out;
}

Bytes MetafileWriter::placeable(int left, int top, int right, int bottom, int unitsPerInch,
                                int objectCount, bool brokenChecksum) const {
    Bytes out;
    put32(out, 0x9AC6CDD7u);
    put16(out, 0);
    for (const int v : {left, top, right, bottom})
        put16(out, static_cast<std::uint16_t>(v));
    put16(out, static_cast<unsigned>(unitsPerInch));
    put32(out, 0);
    // The checksum is the XOR of the ten 16-bit words written so far, so it must be computed
    // before anything else is appended. Flipping its lowest bit guarantees a mismatch.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2)
        checksum ^= static_cast<std::uint16_t>(out[i] | out[i + 1] << 8);
    put16(out, brokenChecksum ? checksum ^ 1u : checksum);
    const Bytes rest = standard(objectCount);
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

Bytes MetafileWriter::plain(int objectCount) const {
    return standard(objectCount);
}

Bytes blackPng(std::uint32_t width, std::uint32_t height) {
    Bytes file{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32be(header, width);
    put32be(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});
    chunk(file, "IHDR", header);
    // Each row is a filter byte, zero for none, plus its pixels packed eight to a byte and rounded
    // up: width 6000 takes 1 + 750 = 751 bytes.
    const std::size_t row = 1 + (width + 7) / 8;
    Bytes raw(row * height, 0);
    // compressBound gives the worst-case capacity; compress2 then overwrites size with the length
    // really used, and packed is cut to it.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9);
    packed.resize(size);
    chunk(file, "IDAT", packed);
    chunk(file, "IEND", {});
    return file;
}

} // namespace test_support
