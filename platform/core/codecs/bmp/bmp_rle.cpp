#include "platform/core/codecs/bmp/bmp_rle.h"

#include "platform/core/base/byte_reader.h"

namespace platform::bmp {

namespace {

// Where the next pixel goes, in the file's own row order.
class RleCursor {
public:
    RleCursor(Bitmap& target, bool bottomUp) : target_(target), bottomUp_(bottomUp) {}

    bool pastLastRow() const { return row_ >= target_.height(); }

    void put(int index) {
        if (!pastLastRow() && column_ < target_.width())
            target_.setIndex(column_, bottomUp_ ? target_.height() - 1 - row_ : row_, index);
        // Columns keep counting past the edge so that a clipped run stays
        // clipped; they never wrap into the next row.
        if (column_ < target_.width())
            ++column_;
    }
    void endOfLine() {
        column_ = 0;
        ++row_;
    }
    void move(int right, int up) {
        column_ = std::min(column_ + right, target_.width());
        row_ = std::min(row_ + up, target_.height());
    }

private:
    Bitmap& target_;
    bool bottomUp_;
    int column_ = 0;
    int row_ = 0;
};

Error endsEarly() {
    return makeError("compressed pixel data ends in the middle of a run");
}

} // namespace

Expected<void> expandRle(std::span<const std::uint8_t> data, int bitsPerIndex, bool bottomUp,
                         Bitmap& target) {
    ByteReader reader(data);
    RleCursor cursor(target, bottomUp);
    const bool fourBit = bitsPerIndex == 4;

    while (reader.remaining() >= 2 && !cursor.pastLastRow()) {
        const std::uint8_t count = *reader.u8();
        const std::uint8_t value = *reader.u8();
        if (count > 0) {
            // Encoded run: count pixels of one index (RLE4: two alternating).
            for (int i = 0; i < count; ++i)
                cursor.put(fourBit ? ((i % 2 == 0) ? value >> 4 : value & 0x0F) : value);
            continue;
        }
        switch (value) {
        case 0: // end of line
            cursor.endOfLine();
            break;
        case 1: // end of bitmap
            return {};
        case 2: { // delta: right, then up (in file row order)
            auto right = reader.u8();
            auto up = reader.u8();
            if (!right || !up)
                return endsEarly();
            cursor.move(*right, *up);
            break;
        }
        default: { // absolute block of value pixels, padded to a 16-bit boundary
            const std::size_t dataBytes = fourBit ? (value + 1u) / 2 : value;
            const std::size_t paddedBytes = (dataBytes + 1) & ~std::size_t{1};
            auto block = reader.bytes(std::min(paddedBytes, reader.remaining()));
            if (block->size() < dataBytes)
                return endsEarly();
            for (int i = 0; i < value; ++i) {
                const std::uint8_t byte = (*block)[fourBit ? i / 2 : i];
                cursor.put(fourBit ? ((i % 2 == 0) ? byte >> 4 : byte & 0x0F) : byte);
            }
            break;
        }
        }
    }
    // Data that stops without an end-of-bitmap mark leaves the rest at index 0.
    return {};
}

} // namespace platform::bmp
