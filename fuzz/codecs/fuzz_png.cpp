// Any bytes given to the PNG reader: an error or a bitmap, never a fault.
// A decoded picture must also survive our writer and come back the same.
// The kind of picture, its chunks and libpng's answer are marked as roads
// (library_roads.h), so that the search keeps inputs that take libpng
// somewhere new.

#include "fuzz/codecs/library_roads.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/png/png_codec.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

constexpr std::size_t kSignatureSize = 8;
constexpr std::size_t kInterlaceAt = 28;
constexpr int kMostChunksMarked = 64;

// The chunk types of the standard and its registered extensions; any other
// four bytes are one road (an unknown chunk), however they are spelt.
constexpr std::array<std::string_view, 22> kKnownChunks = {
    "IHDR", "PLTE", "IDAT", "IEND", "tRNS", "cHRM", "gAMA", "iCCP", "sBIT", "sRGB", "cICP",
    "iTXt", "tEXt", "zTXt", "bKGD", "hIST", "pHYs", "sPLT", "eXIf", "tIME", "oFFs", "sCAL"};

std::string_view chunkRoad(std::string_view type) {
    const auto known = std::ranges::find(kKnownChunks, type);
    return known == kKnownChunks.end() ? std::string_view("unknown") : *known;
}

// Walks the chunk list as far as it is whole, marking each chunk type.
void markChunks(std::span<const std::uint8_t> bytes) {
    platform::ByteReader reader(bytes);
    if (!reader.seek(kSignatureSize))
        return;
    for (int count = 0; count < kMostChunksMarked; ++count) {
        auto length = reader.bytes(4);
        auto type = reader.bytes(4);
        if (!length || !type)
            return;
        const std::uint32_t size = static_cast<std::uint32_t>((*length)[0]) << 24 |
                                   static_cast<std::uint32_t>((*length)[1]) << 16 |
                                   static_cast<std::uint32_t>((*length)[2]) << 8 | (*length)[3];
        fuzz::markRoad("chunk", chunkRoad({reinterpret_cast<const char*>(type->data()), 4}));
        if (!reader.skip(std::size_t{size} + 4)) // the data and its CRC
            return;
    }
}

// The colour type, bit depth and interlacing, or 0 for a file without a
// sound header.
std::uint64_t pictureKind(std::span<const std::uint8_t> bytes) {
    const auto header = platform::readPngHeader(bytes);
    if (!header)
        return 0;
    const std::uint64_t interlaced = bytes[kInterlaceAt];
    return (1 + static_cast<std::uint64_t>(header->colourType)) << 16 |
           static_cast<std::uint64_t>(header->bitDepth) << 8 | interlaced;
}

// libpng names the chunk it was reading in front of its message; a chunk
// name the file made up is dropped, so that each check counts once.
std::string answerShape(const std::string& message) {
    std::string shape = fuzz::messageShape(message);
    const std::size_t colon = shape.find(": ");
    if (colon != std::string::npos && chunkRoad(std::string_view(shape).substr(0, colon)) == "unknown")
        shape.erase(0, colon + 2);
    return shape;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::uint64_t kind = pictureKind(bytes);
    fuzz::markRoad("kind", kind);
    markChunks(bytes);
    auto decoded = platform::decodePng(bytes);
    if (!decoded) {
        fuzz::markRoad("refused", answerShape(decoded.error().message), kind);
        return 0;
    }
    fuzz::markRoad("decoded", kind);
    auto encoded = platform::encodePng(*decoded);
    if (!encoded)
        std::abort();
    const auto again = platform::decodePng(*encoded);
    if (!again || !std::ranges::equal(again->bits(), decoded->bits()))
        std::abort();
    return 0;
}
