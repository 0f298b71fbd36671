#pragma once
// Appends little-endian values to a growing byte buffer; the writers build a
// whole file in memory and hand it to the file layer in one piece.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class ByteWriter {
public:
    void u8(std::uint8_t value) { bytes_.push_back(value); }
    void u16(std::uint16_t value) {
        bytes_.push_back(static_cast<std::uint8_t>(value));
        bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    void u32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void append(std::span<const std::uint8_t> data) {
        bytes_.insert(bytes_.end(), data.begin(), data.end());
    }
    void zeros(std::size_t count) { bytes_.insert(bytes_.end(), count, 0); }

    // Overwrites bytes already written (directory slots filled in later).
    void putU32At(std::size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes_.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    void putBytesAt(std::size_t offset, std::span<const std::uint8_t> data) {
        for (std::size_t i = 0; i < data.size(); ++i)
            bytes_.at(offset + i) = data[i];
    }
    void putU16At(std::size_t offset, std::uint16_t value) {
        bytes_.at(offset) = static_cast<std::uint8_t>(value);
        bytes_.at(offset + 1) = static_cast<std::uint8_t>(value >> 8);
    }

    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const& { return bytes_; }
    std::vector<std::uint8_t> take() && { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The N bytes a fixed-size record writes of itself (its writeTo).
template <std::size_t N, typename Record>
std::array<std::uint8_t, N> recordBytes(const Record& record) {
    ByteWriter writer;
    record.writeTo(writer);
    std::array<std::uint8_t, N> bytes{};
    std::copy_n(writer.bytes().begin(), std::min(N, writer.size()), bytes.begin());
    return bytes;
}

} // namespace platform
