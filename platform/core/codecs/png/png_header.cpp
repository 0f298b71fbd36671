// The PNG signature and IHDR, read by hand so that the icon reader can
// describe a PNG-form image without decoding it.

#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Two 4-byte sides and five single bytes: 2 * 4 + 5 = 13.
constexpr std::uint32_t kIhdrLength = 13;

Error fail(const std::string& message) {
    return makeError("PNG: " + message);
}

// PNG stores its numbers most significant byte first; ByteReader reads
// little-endian, so the bytes are put together here.
Expected<std::uint32_t> bigEndian32(ByteReader& reader) {
    // The read moves the reader on by four bytes, so the order of calls must follow the order of
    // the fields in the file.
    MORVANE_TRY(const auto bytes, reader.bytes(4));
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | static_cast<std::uint32_t>(bytes[3]);
}

// This is also the only check of the colour type itself: 1, 5 or 7 ends in the default case and is
// refused at any depth.
bool validDepth(int colourType, int depth) {
    switch (colourType) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// Call it only once validDepth has accepted the type, because the default would give an unknown
// type one channel. The decoder multiplies the result by the bit depth to size a stored row: 10
// RGB pixels at 8 bits take 10 * 24 / 8 = 30 bytes, plus one filter byte.
int channelsOf(int colourType) {
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1; // grey, palette
    }
}

} // namespace

bool hasPngSignature(std::span<const std::uint8_t> bytes) {
    // The size test must come first, since std::equal reads eight bytes from the input however
    // short it is.
    return bytes.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), bytes.begin());
}

// Works through the fields in stored order and stops after the interlace byte, so the chunk's CRC
// is not compared here.
Expected<PngHeader> readPngHeader(std::span<const std::uint8_t> bytes) {
    if (!hasPngSignature(bytes))
        return fail("the data does not start with the PNG signature");
    ByteReader reader(bytes);
    (void)reader.seek(kSignature.size());
    auto length = bigEndian32(reader);
    auto type = reader.bytes(4);
    if (!length || !type)
        return fail("the file ends before its IHDR chunk");
    // The range comes from the four bytes read, so the literal's closing zero is not compared.
    if (!std::equal(type->begin(), type->end(), "IHDR"))
        return fail("the first chunk is not IHDR");
    if (*length != kIhdrLength)
        return fail("the IHDR chunk has length " + std::to_string(*length) + ", not 13");
    auto width = bigEndian32(reader);
    auto height = bigEndian32(reader);
    auto depth = reader.u8();
    auto colourType = reader.u8();
    auto compression = reader.u8();
    auto filter = reader.u8();
    auto interlace = reader.u8();
    // The seven reads are tested together before any value is used; a file cut inside the chunk
    // gives this one message whichever field is missing.
    if (!width || !height || !depth || !colourType || !compression || !filter || !interlace)
        return fail("the file ends inside its IHDR chunk");
    if (*compression != 0 || *filter != 0 || *interlace > 1)
        return fail("unknown compression, filter or interlace method");
    // PNG allows sides up to 2^31 - 1; zero is never valid.
    if (*width == 0 || *height == 0 || *width > 0x7FFFFFFFu || *height > 0x7FFFFFFFu)
        return fail("invalid picture size " + std::to_string(*width) + " x " +
                    std::to_string(*height));
    if (!validDepth(*colourType, *depth))
        return fail("invalid bit depth " + std::to_string(*depth) + " for colour type " +
                    std::to_string(*colourType));
    PngHeader header;
    // The casts to int cannot overflow, as both sides were held to 0x7FFFFFFF above.
    header.width = static_cast<int>(*width);
    header.height = static_cast<int>(*height);
    header.bitDepth = *depth;
    header.channels = channelsOf(*colourType);
    header.colourType = *colourType;
    header.interlaced = *interlace == 1;
    return header;
}

} // namespace platform
