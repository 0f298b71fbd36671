// The metafile's headers, its record walk and its size in pixels.

#include "platform/core/base/byte_reader.h"
#include "platform/core/metafiles/metafile.h"
#include "platform/core/metafiles/metafile_records.h"

#include <cstdlib>

namespace platform {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kStandardSize = 18;
constexpr int kScreenDpi = 96;

using wmf::damaged;
using wmf::failure;

// Coordinates are stored as 16-bit words but may be negative: 0xFFFF becomes -1.
std::int16_t asSigned(std::uint16_t value) {
    return static_cast<std::int16_t>(value);
}

// A plain metafile has no frame of its own: the window its records set
// before drawing anything is taken, in pixels one to one.
MetafileResult<MetafileHeader> frameFromRecords(std::span<const std::uint8_t> bytes,
                                                MetafileHeader header) {
    wmf::RecordWalker walker(bytes, header.firstRecord);
    bool haveExtent = false;
    int originX = 0, originY = 0;
    // Stops at the first window extent, so later records are not looked at here. A broken record
    // before it fails the whole read.
    while (!walker.done() && !haveExtent) {
        MORVANE_TRY(const wmf::RecordView record, walker.next());
        ByteReader reader(record.parameters);
        if (record.function == wmf::kSetWindowOrg || record.function == wmf::kSetWindowExt) {
            // These records store y before x.
            const auto y = reader.u16();
            const auto x = reader.u16();
            if (!y || !x)
                return damaged("a window record is too short");
            if (record.function == wmf::kSetWindowOrg) {
                originX = asSigned(*x);
                originY = asSigned(*y);
            } else {
                // Only an origin met before the extent counts; without one the frame starts at 0,
                // 0. Origin 10, 20 with extent 100, -50 gives left 10, top 20, right 110, bottom
                // -30; a negative extent is kept here and made positive when the size is worked
                // out.
                header.left = originX;
                header.top = originY;
                header.right = originX + asSigned(*x);
                header.bottom = originY + asSigned(*y);
                haveExtent = true;
            }
        }
    }
    if (!haveExtent)
        return damaged("the metafile has neither a placeable header nor a window extent");
    return header;
}

} // namespace

namespace wmf {

MetafileResult<RecordView> RecordWalker::next() {
    const ByteReader reader(bytes_);
    const auto words = reader.u32At(position_);
    const auto function = reader.u16At(position_ + 4);
    // Both reads succeeding proves that six bytes remain at position_, so the subtraction in the
    // size check below cannot wrap.
    if (!words || !function)
        return damaged("a record head runs past the end of the file");
    // The size counts the three words of the head itself. A smaller one would make size - 6 wrap,
    // and a size of 0 would leave the walker on the same record for ever.
    if (*words < 3)
        return damaged("a record is shorter than its head");
    // Sizes are in 16-bit words: 5 words are 10 bytes, 6 of head and 4 of parameters. Doubling in
    // 64 bits cannot overflow.
    const std::uint64_t size = std::uint64_t{*words} * 2;
    if (size > bytes_.size() - position_)
        return damaged("a record runs past the end of the file");
    RecordView record{*function, bytes_.subspan(position_ + 6, static_cast<std::size_t>(size - 6))};
    position_ += static_cast<std::size_t>(size);
    // The end record is still returned to the caller; the walk counts as done only after it.
    if (*function == kEof)
        done_ = true;
    return record;
}

} // namespace wmf

MetafileResult<MetafileHeader> readMetafileHeader(std::span<const std::uint8_t> bytes) {
    ByteReader reader(bytes);
    MetafileHeader header;
    std::size_t standard = 0;
    // A file too short to hold the key is treated like one without it and is then refused by the
    // standard header's size check.
    if (const auto key = reader.u32At(0); key && *key == kPlaceableKey) {
        if (bytes.size() < kPlaceableSize)
            return damaged("the file ends inside its placeable header");
        std::uint16_t checksum = 0;
        // The checksum is the exclusive or of the ten words before it, bytes 0 to 19. The size
        // check above is what allows these reads to be dereferenced unchecked.
        for (std::size_t i = 0; i < 10; ++i)
            checksum ^= *reader.u16At(2 * i);
        if (checksum != *reader.u16At(20))
            return damaged("the placeable header's checksum is wrong");
        header.placeable = true;
        header.left = asSigned(*reader.u16At(6));
        header.top = asSigned(*reader.u16At(8));
        header.right = asSigned(*reader.u16At(10));
        header.bottom = asSigned(*reader.u16At(12));
        header.unitsPerInch = *reader.u16At(14);
        // unitsPerInch is the divisor of the size calculation below, so 0 must not get through.
        if (header.unitsPerInch == 0)
            return damaged("the placeable header gives 0 units per inch");
        standard = kPlaceableSize;
    }
    // standard is 0 or a length already checked against the file, so the subtraction cannot wrap.
    // Passing here covers every header read below.
    if (bytes.size() - standard < kStandardSize)
        return failure(MetafileFailureKind::notAMetafile, "the file ends inside its header");
    const std::uint16_t type = *reader.u16At(standard);
    const std::uint16_t headerWords = *reader.u16At(standard + 2);
    const std::uint16_t version = *reader.u16At(standard + 4);
    if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x100 && version != 0x300))
        return failure(MetafileFailureKind::notAMetafile, "the file is not a metafile");
    header.objectCount = *reader.u16At(standard + 10);
    header.firstRecord = standard + kStandardSize;

    if (!header.placeable) {
        // Needs firstRecord from above. unitsPerInch is still its default of 96, so the scaling
        // below leaves a plain file's extent as it is.
        MORVANE_TRY(header, frameFromRecords(bytes, header));
    }
    // Either edge may be the larger one, so the span is taken without its sign.
    const std::int64_t spanX = std::llabs(std::int64_t{header.right} - header.left);
    const std::int64_t spanY = std::llabs(std::int64_t{header.bottom} - header.top);
    // Multiplied before dividing to keep the precision: 2880 units at 1440 per inch are 2880 * 96
    // / 1440 = 192 pixels. The result is rounded down, so 10 units at 1440 give 0 and end as
    // noPixels.
    const std::int64_t width = spanX * kScreenDpi / header.unitsPerInch;
    const std::int64_t height = spanY * kScreenDpi / header.unitsPerInch;
    const PictureSize size{static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)};
    if (width <= 0 || height <= 0)
        return failure(
            MetafileFailureKind::noPixels,
            "the picture has no pixels (" + pictureSizeText(size.width, size.height) + ")", size);
    if (!fitsPictureLimits(size.width, size.height, 32))
        return failure(
            MetafileFailureKind::tooLarge,
            "the picture is too large (" + pictureSizeText(size.width, size.height) + ")", size);
    header.width = static_cast<int>(width);
    header.height = static_cast<int>(height);
    return header;
}

} // namespace platform
