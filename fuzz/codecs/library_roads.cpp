#include "fuzz/codecs/library_roads.h"

#include <cctype>

namespace fuzz {

namespace {

// libFuzzer reads every byte of this section as a coverage counter, cleared
// before each input; it has to be a plain global array for the linker to
// gather it there.
constexpr std::size_t kRoadCount = 8192;
__attribute__((section("__libfuzzer_extra_counters"))) std::uint8_t roadCounters[kRoadCount];

// FNV-1a, which is enough to spread a few hundred marks over the counters.
struct RoadHash {
    std::uint64_t value = 14695981039346656037ull;
    void add(std::string_view text) {
        for (const char c : text)
            addByte(static_cast<std::uint8_t>(c));
        addByte(0);
    }
    void add(std::uint64_t number) {
        for (int shift = 0; shift < 64; shift += 8)
            addByte(static_cast<std::uint8_t>(number >> shift));
    }
    void addByte(std::uint8_t byte) { value = (value ^ byte) * 1099511628211ull; }
};

void mark(const RoadHash& hash) {
    std::uint8_t& counter = roadCounters[hash.value % kRoadCount];
    if (counter < 255)
        ++counter;
}

bool isHexDigit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

void markRoad(std::string_view what, std::uint64_t detail) {
    RoadHash hash;
    hash.add(what);
    hash.add(detail);
    mark(hash);
}

void markRoad(std::string_view what, std::string_view detail, std::uint64_t more) {
    RoadHash hash;
    hash.add(what);
    hash.add(detail);
    hash.add(more);
    mark(hash);
}

std::string messageShape(std::string_view message) {
    for (const std::string_view prefix : {"PNG: ", "JPEG: "})
        if (message.starts_with(prefix))
            message.remove_prefix(prefix.size());
    std::string shape;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const char c = message[i];
        if (c == '[') { // libpng's way of showing a byte that is not a letter
            const std::size_t close = message.find(']', i);
            i = close == std::string_view::npos ? message.size() : close;
        } else if (c == '0' && i + 1 < message.size() && message[i + 1] == 'x') {
            for (i += 2; i < message.size() && isHexDigit(message[i]); ++i) {
            }
            --i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            shape += c;
        }
    }
    return shape;
}

} // namespace fuzz
