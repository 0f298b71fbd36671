#pragma once
// Record numbers of the metafile records the player knows, the walk over
// the records that both the header reader and the player use, and the
// failures they report.

#include "platform/core/metafiles/metafile.h"

#include <cstdint>
#include <span>

namespace platform::wmf {

inline MetafileFailure failure(MetafileFailureKind kind, const std::string& words,
                               PictureSize size = {}) {
    return MetafileFailure{kind, "WMF: " + words, size};
}

// A file that cannot be right: a record, index or value that lies.
inline MetafileFailure damaged(const std::string& words) {
    return failure(MetafileFailureKind::damaged, words);
}

enum Record : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kCreatePalette = 0x00F7,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetRop2 = 0x0104,
    kSetPolyFillMode = 0x0106,
    kSetStretchBltMode = 0x0107,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kSetDibToDev = 0x0D33,
    kStretchDib = 0x0F43,
};

// One record: its number and its parameter bytes (after the 6-byte head).
struct RecordView {
    std::uint16_t function = 0;
    std::span<const std::uint8_t> parameters;
};

// Walks the records from offset on. next() gives the following record, or
// an error for a record whose size is below its head or runs past the
// data; done() is true after the end-of-file record or at the data's end.
class RecordWalker {
public:
    RecordWalker(std::span<const std::uint8_t> bytes, std::size_t offset)
        : bytes_(bytes), position_(offset) {}

    bool done() const { return done_ || position_ >= bytes_.size(); }
    MetafileResult<RecordView> next();

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_;
    bool done_ = false;
};

} // namespace platform::wmf
