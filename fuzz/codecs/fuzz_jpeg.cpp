// Any bytes given to the JPEG reader: an error or a bitmap, never a fault.
// The frame (coding process, components, sampling), the markers, the kinds
// of scan and libjpeg's answer are marked as roads (library_roads.h), so
// that the search keeps inputs that take libjpeg somewhere new.

#include "fuzz/codecs/library_roads.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"

#include <cstdint>

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8, kEndOfImage = 0xD9, kStartOfScan = 0xDA;
constexpr std::uint8_t kFirstRestart = 0xD0, kLastRestart = 0xD7;
constexpr int kMostSegmentsMarked = 64;

bool isFrameMarker(std::uint8_t marker) {
    // C0 to CF but for C4 (Huffman tables), C8 (reserved), CC (arithmetic conditioning)
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::uint16_t bigEndian16(std::span<const std::uint8_t> two) {
    return static_cast<std::uint16_t>(two[0] << 8 | two[1]);
}

// The coding process, the component count and each component's sampling;
// counts and factors that no file may have are one road each, so that
// random bytes there do not pass for new kinds.
std::uint64_t frameKind(std::uint8_t marker, std::span<const std::uint8_t> segment) {
    platform::ByteReader reader(segment);
    std::uint64_t kind = marker;
    if (!reader.skip(5)) // precision, height, width
        return kind;
    const auto components = reader.u8();
    if (!components)
        return kind;
    if (*components == 0 || *components > 4)
        return kind << 8 | 0xFF;
    kind = kind << 8 | *components;
    for (int c = 0; c < *components; ++c) {
        auto component = reader.bytes(3); // id, sampling, table
        if (!component)
            break;
        const std::uint8_t sampling = (*component)[1];
        const bool sound = (sampling >> 4) >= 1 && (sampling >> 4) <= 4 && (sampling & 0xF) >= 1 &&
                           (sampling & 0xF) <= 4;
        kind = kind << 8 | (sound ? sampling : 0u);
    }
    return kind;
}

// A scan: how many components, and whether it is a first or a refining
// pass over the DC or the AC coefficients.
std::uint64_t scanKind(std::span<const std::uint8_t> segment) {
    if (segment.empty())
        return 0;
    const std::size_t components = segment[0];
    const std::size_t after = 1 + 2 * components;
    if (segment.size() < after + 3)
        return components;
    const std::uint8_t start = segment[after], approximation = segment[after + 2];
    return components << 8 | (start == 0 ? 0u : 1u) << 4 | ((approximation >> 4) == 0 ? 0u : 1u);
}

// Skips the entropy-coded data behind a scan header: up to the next marker
// that is neither a stuffed zero nor a restart marker, counting the restart
// markers on the way.
void skipEntropyData(platform::ByteReader& reader, int& restarts) {
    while (auto byte = reader.u8()) {
        if (*byte != kMarker)
            continue;
        auto next = reader.u8();
        if (!next)
            return;
        if (*next >= kFirstRestart && *next <= kLastRestart) {
            ++restarts;
        } else if (*next == kMarker) { // fill bytes in front of a marker
            (void)reader.seek(reader.position() - 1);
        } else if (*next != 0) {
            (void)reader.seek(reader.position() - 2);
            return;
        }
    }
}

// Walks the markers as far as they are whole, marking each segment.
// Returns the frame marker (the coding process), 0 when there is none.
std::uint8_t markMarkers(std::span<const std::uint8_t> bytes) {
    platform::ByteReader reader(bytes);
    std::uint8_t frame = 0;
    int restarts = 0;
    for (int count = 0; count < kMostSegmentsMarked; ++count) {
        auto prefix = reader.u8();
        auto marker = reader.u8();
        if (!prefix || !marker || *prefix != kMarker)
            break;
        if (*marker == kStartOfImage || (*marker >= kFirstRestart && *marker <= kLastRestart))
            continue;
        if (*marker == kEndOfImage) {
            fuzz::markRoad("end of image");
            break;
        }
        auto length = reader.bytes(2);
        if (!length || bigEndian16(*length) < 2)
            break;
        auto segment = reader.bytes(bigEndian16(*length) - 2u);
        if (!segment)
            break;
        if (isFrameMarker(*marker)) {
            frame = *marker;
            fuzz::markRoad("frame", frameKind(*marker, *segment));
        } else if (*marker == kStartOfScan) {
            fuzz::markRoad("scan", scanKind(*segment));
            skipEntropyData(reader, restarts);
        } else {
            fuzz::markRoad("segment", *marker);
        }
    }
    fuzz::markRoad("restarts", restarts == 0 ? 0 : restarts < 4 ? 1 : 2);
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const std::uint8_t frame = markMarkers(bytes);
    const auto decoded = platform::decodeJpeg(bytes);
    if (decoded)
        fuzz::markRoad("decoded", frame);
    else
        fuzz::markRoad("refused", fuzz::messageShape(decoded.error().message), frame);
    return 0;
}
