/*
 * Reads integers and sub-spans from a borrowed byte span through one cursor, position_. The cursor
 * moves once a length check has passed, so a failed read leaves it in place, except in u64, which
 * is two u32 reads. The signed reads reinterpret the unsigned ones. The At methods leave the
 * cursor alone, so they can look elsewhere between sequential reads.
 */
#pragma once
// Bounds-checked little-endian reading of untrusted bytes. Every read checks
// the remaining length first and reports a short read as an Error; nothing
// here ever touches memory outside the span it was given.

#include "platform/core/base/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace platform {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    std::size_t position() const { return position_; }
    // Cannot wrap, because position_ starts at 0 and no method moves it past the end.
    std::size_t remaining() const { return bytes_.size() - position_; }

    Expected<void> seek(std::size_t offset) {
        // An offset equal to the size is accepted and leaves nothing to read.
        if (offset > bytes_.size())
            return outOfBounds(offset, 0);
        position_ = offset;
        return {};
    }
    Expected<void> skip(std::size_t count) {
        // Comparing with what remains avoids position_ + count, which could wrap for a huge count.
        if (count > remaining())
            return outOfBounds(position_, count);
        position_ += count;
        return {};
    }

    Expected<std::uint8_t> u8() {
        if (remaining() < 1)
            return outOfBounds(position_, 1);
        return bytes_[position_++];
    }
    Expected<std::uint16_t> u16() {
        if (remaining() < 2)
            return outOfBounds(position_, 2);
        auto value = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return value;
    }
    Expected<std::uint32_t> u32() {
        if (remaining() < 4)
            return outOfBounds(position_, 4);
        // Widened before shifting: a top byte of 0x80 or more would not fit a 32-bit signed int
        // after << 24.
        std::uint32_t value = static_cast<std::uint32_t>(bytes_[position_]) |
                              static_cast<std::uint32_t>(bytes_[position_ + 1]) << 8 |
                              static_cast<std::uint32_t>(bytes_[position_ + 2]) << 16 |
                              static_cast<std::uint32_t>(bytes_[position_ + 3]) << 24;
        position_ += 4;
        return value;
    }
    Expected<std::int16_t> i16() {
        auto value = u16();
        if (!value)
            return value.error();
        // The same 16 bits read as two's complement: 0xFFFE gives -2.
        return static_cast<std::int16_t>(*value);
    }
    Expected<std::int32_t> i32() {
        auto value = u32();
        if (!value)
            return value.error();
        return static_cast<std::int32_t>(*value);
    }
    Expected<std::uint64_t> u64() {
        auto low = u32();
        if (!low)
            return low.error();
        // With four to seven bytes left, the low half is already consumed when this read fails.
        auto high = u32();
        if (!high)
            return high.error();
        return static_cast<std::uint64_t>(*high) << 32 | *low;
    }
    // A view of the next count bytes; the view lives as long as the span given
    // to the reader.
    Expected<std::span<const std::uint8_t>> bytes(std::size_t count) {
        if (count > remaining())
            return outOfBounds(position_, count);
        auto view = bytes_.subspan(position_, count);
        position_ += count;
        return view;
    }

    // Random access without moving the cursor.
    Expected<std::span<const std::uint8_t>> bytesAt(std::size_t offset, std::size_t count) const {
        // The offset test comes first so the subtraction cannot wrap: of 10 bytes, offset 8 with
        // count 3 fails, as 3 > 2.
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            return outOfBounds(offset, count);
        return bytes_.subspan(offset, count);
    }
    Expected<std::uint16_t> u16At(std::size_t offset) const {
        // A temporary reader over the same span takes the seek, so this one's cursor stays put.
        ByteReader at(bytes_);
        MORVANE_TRY_VOID(at.seek(offset));
        return at.u16();
    }
    Expected<std::uint32_t> u32At(std::size_t offset) const {
        ByteReader at(bytes_);
        MORVANE_TRY_VOID(at.seek(offset));
        return at.u32();
    }

private:
    Error outOfBounds(std::size_t offset, std::size_t count) const {
        return Error{"unexpected end of data: " + std::to_string(count) + " bytes at offset " +
                     std::to_string(offset) + " of " + std::to_string(bytes_.size())};
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

} // namespace platform
