#include "platform/core/metafiles/metafile_parse.h"

#include "platform/core/base/byte_reader.h"

#include <algorithm>
#include <cstdlib>

namespace platform::wmf {

namespace {

// Reads the values of one record; a value past its end makes the record
// too short for its contents.
class ParameterReader {
public:
    explicit ParameterReader(const RecordView& record) : reader_(record.parameters) {}

    std::size_t remaining() const { return reader_.remaining(); }
    std::size_t position() const { return reader_.position(); }

    MetafileResult<std::uint16_t> u16() { return checked(reader_.u16()); }
    MetafileResult<std::int16_t> i16() { return checked(reader_.i16()); }
    MetafileResult<std::uint32_t> u32() { return checked(reader_.u32()); }
    MetafileResult<std::uint8_t> u8() { return checked(reader_.u8()); }
    MetafileResult<std::span<const std::uint8_t>> bytes(std::size_t count) {
        return checked(reader_.bytes(count));
    }
    // Two values, y first.
    MetafileResult<LogicalPoint> point() {
        MORVANE_TRY(const std::int16_t y, i16());
        MORVANE_TRY(const std::int16_t x, i16());
        return LogicalPoint{x, y};
    }
    // count points, x first, checked against the record as a whole.
    MetafileResult<std::vector<LogicalPoint>> points(std::size_t count) {
        if (count * 4 > reader_.remaining())
            return damaged("a record's points run past its end");
        std::vector<LogicalPoint> points(count);
        for (LogicalPoint& p : points) {
            p.x = *reader_.i16();
            p.y = *reader_.i16();
        }
        return points;
    }
    // Whatever the record holds from here on.
    std::span<const std::uint8_t> rest(const RecordView& record) const {
        return record.parameters.subspan(reader_.position());
    }
    ByteReader& raw() { return reader_; }

private:
    template <typename T> static MetafileResult<T> checked(Expected<T> value) {
        if (!value)
            return damaged("a record is too short for its contents (" + value.error().message +
                           ")");
        return std::move(*value);
    }

    ByteReader reader_;
};

ColorRef colourOf(std::uint32_t value) {
    return value & 0xFFFFFF;
}

} // namespace

MetafileResult<NoParameters> parseNothing(const RecordView&) {
    return NoParameters{};
}

MetafileResult<PointRecord> parsePoint(const RecordView& record) {
    ParameterReader reader(record);
    MORVANE_TRY(const LogicalPoint point, reader.point());
    return PointRecord{point};
}

MetafileResult<WordRecord> parseWord(const RecordView& record) {
    ParameterReader reader(record);
    MORVANE_TRY(const std::uint16_t value, reader.u16());
    return WordRecord{value};
}

MetafileResult<ColourRecord> parseColour(const RecordView& record) {
    ParameterReader reader(record);
    MORVANE_TRY(const std::uint32_t value, reader.u32());
    return ColourRecord{colourOf(value)};
}

MetafileResult<Pen> parsePen(const RecordView& record) {
    ParameterReader reader(record);
    MORVANE_TRY(const std::uint16_t style, reader.u16());
    MORVANE_TRY(const std::int16_t width, reader.i16());
    MORVANE_TRY(const std::int16_t ignored, reader.i16()); // the width's unused y
    (void)ignored;
    MORVANE_TRY(const std::uint32_t colour, reader.u32());
    return Pen{style & 0x0F, std::abs(int{width}), colourOf(colour)};
}

MetafileResult<Brush> parseBrush(const RecordView& record) {
    ParameterReader reader(record);
    MORVANE_TRY(const std::uint16_t style, reader.u16());
    MORVANE_TRY(const std::uint32_t colour, reader.u32());
    return Brush{style, colourOf(colour)};
}

// Height, width, escapement, orientation and weight are needed; what comes
// after (italic, underline, strike-out, character set, precision, quality,
// pitch and the face name) is taken as far as the record goes.
MetafileResult<Font> parseFont(const RecordView& record) {
    ParameterReader reader(record);
    Font font;
    MORVANE_TRY(font.height, reader.i16());
    MORVANE_TRY(const std::int16_t width, reader.i16());
    (void)width;
    MORVANE_TRY(font.escapement, reader.i16());
    MORVANE_TRY(const std::int16_t orientation, reader.i16());
    (void)orientation;
    MORVANE_TRY(font.weight, reader.i16());
    MORVANE_TRY(const std::uint8_t italic, reader.u8());
    font.italic = italic != 0;
    ByteReader& rest = reader.raw();
    (void)rest.skip(std::min<std::size_t>(rest.remaining(), 3)); // underline, strike out
    if (auto charset = rest.u8())
        font.charset = *charset;
    (void)rest.skip(std::min<std::size_t>(rest.remaining(), 4)); // precision, quality, pitch
    while (rest.remaining() > 0 && font.faceName.size() < 32) {
        const std::uint8_t c = *rest.u8();
        if (c == 0)
            break;
        font.faceName.push_back(static_cast<char>(c));
    }
    return font;
}

MetafileResult<PolyRecord> parsePoly(const RecordView& record) {
    ParameterReader reader(record);
    MORVANE_TRY(const std::uint16_t count, reader.u16());
    PolyRecord poly;
    MORVANE_TRY(auto points, reader.points(count));
    poly.polygons.push_back(std::move(points));
    return poly;
}

MetafileResult<PolyRecord> parsePolyPolygon(const RecordView& record) {
    ParameterReader reader(record);
    MORVANE_TRY(const std::uint16_t polygons, reader.u16());
    if (std::size_t{polygons} * 2 > reader.remaining())
        return damaged("a poly-polygon's counts run past its record");
    std::vector<std::uint16_t> counts(polygons);
    for (std::uint16_t& count : counts)
        count = *reader.u16();
    PolyRecord poly;
    poly.polygons.reserve(counts.size());
    for (const std::uint16_t count : counts) {
        MORVANE_TRY(auto points, reader.points(count));
        poly.polygons.push_back(std::move(points));
    }
    return poly;
}

// The round rectangle's corner height and width come first; then bottom,
// right, top, left.
MetafileResult<BoxRecord> parseBox(const RecordView& record) {
    ParameterReader reader(record);
    BoxRecord box;
    if (record.function == kRoundRect) {
        MORVANE_TRY(box.cornerHeight, reader.i16());
        MORVANE_TRY(box.cornerWidth, reader.i16());
    }
    MORVANE_TRY(box.bottom, reader.i16());
    MORVANE_TRY(box.right, reader.i16());
    MORVANE_TRY(box.top, reader.i16());
    MORVANE_TRY(box.left, reader.i16());
    return box;
}

// The end point, the start point, then bottom, right, top, left.
MetafileResult<ArcRecord> parseArc(const RecordView& record) {
    ParameterReader reader(record);
    ArcRecord arc;
    MORVANE_TRY(arc.end, reader.point());
    MORVANE_TRY(arc.start, reader.point());
    MORVANE_TRY(arc.bottom, reader.i16());
    MORVANE_TRY(arc.right, reader.i16());
    MORVANE_TRY(arc.top, reader.i16());
    MORVANE_TRY(arc.left, reader.i16());
    return arc;
}

// The count, the bytes (padded to a word), then the point.
MetafileResult<TextRecord> parseText(const RecordView& record) {
    ParameterReader reader(record);
    TextRecord text;
    MORVANE_TRY(const std::uint16_t count, reader.u16());
    MORVANE_TRY(text.text, reader.bytes(count));
    if (count % 2 != 0) {
        MORVANE_TRY(const auto padding, reader.bytes(1));
        (void)padding;
    }
    MORVANE_TRY(text.at, reader.point());
    return text;
}

// The point, the count, the options (with a rectangle when the text is
// opaque or clipped), then the bytes.
MetafileResult<TextRecord> parseExtendedText(const RecordView& record) {
    ParameterReader reader(record);
    TextRecord text;
    MORVANE_TRY(text.at, reader.point());
    MORVANE_TRY(const std::uint16_t count, reader.u16());
    MORVANE_TRY(const std::uint16_t options, reader.u16());
    if (options & 0x0006) {
        MORVANE_TRY(const auto rectangle, reader.bytes(8));
        (void)rectangle;
    }
    MORVANE_TRY(text.text, reader.bytes(count));
    return text;
}

// The raster operation, the colour usage, then source height, width, y, x
// and destination height, width, y, x; the bitmap follows.
MetafileResult<BitmapRecord> parseStretchDib(const RecordView& record) {
    ParameterReader reader(record);
    BitmapRecord bitmap;
    MORVANE_TRY(bitmap.rop, reader.u32());
    MORVANE_TRY(const std::uint16_t usage, reader.u16());
    MORVANE_TRY(bitmap.sourceHeight, reader.i16());
    MORVANE_TRY(bitmap.sourceWidth, reader.i16());
    MORVANE_TRY(bitmap.sourceY, reader.i16());
    MORVANE_TRY(bitmap.sourceX, reader.i16());
    MORVANE_TRY(bitmap.height, reader.i16());
    MORVANE_TRY(bitmap.width, reader.i16());
    MORVANE_TRY(bitmap.y, reader.i16());
    MORVANE_TRY(bitmap.x, reader.i16());
    bitmap.drawn = usage == 0; // palette indices have nothing to map them to
    bitmap.dib = reader.rest(record);
    return bitmap;
}

// The raster operation, then for a stretch source height, width, y, x and
// destination height, width, y, x; for a plain copy source y, x, then
// height, width, y, x of the destination, the source as large. Without a
// bitmap the record only paints with the brush and has one more reserved
// word.
MetafileResult<BitmapRecord> parseDibBlt(const RecordView& record) {
    ParameterReader reader(record);
    BitmapRecord bitmap;
    const bool stretch = record.function == kDibStretchBlt;
    MORVANE_TRY(bitmap.rop, reader.u32());
    const std::size_t fields = stretch ? 8 : 6;
    if (record.parameters.size() <= 4 + 2 * (fields + 1)) {
        bitmap.drawn = false;
        return bitmap;
    }
    if (stretch) {
        MORVANE_TRY(bitmap.sourceHeight, reader.i16());
        MORVANE_TRY(bitmap.sourceWidth, reader.i16());
    }
    MORVANE_TRY(bitmap.sourceY, reader.i16());
    MORVANE_TRY(bitmap.sourceX, reader.i16());
    MORVANE_TRY(bitmap.height, reader.i16());
    MORVANE_TRY(bitmap.width, reader.i16());
    MORVANE_TRY(bitmap.y, reader.i16());
    MORVANE_TRY(bitmap.x, reader.i16());
    if (!stretch) {
        bitmap.sourceWidth = bitmap.width;
        bitmap.sourceHeight = bitmap.height;
    }
    bitmap.dib = reader.rest(record);
    return bitmap;
}

// The colour usage, then scan count, start scan, the bitmap's y and x, the
// height and width, and the destination's y and x.
MetafileResult<BitmapRecord> parseSetDibToDevice(const RecordView& record) {
    ParameterReader reader(record);
    BitmapRecord bitmap;
    MORVANE_TRY(const std::uint16_t usage, reader.u16());
    MORVANE_TRY(const std::int16_t scanCount, reader.i16());
    MORVANE_TRY(const std::int16_t startScan, reader.i16());
    (void)scanCount;
    (void)startScan;
    MORVANE_TRY(bitmap.sourceY, reader.i16());
    MORVANE_TRY(bitmap.sourceX, reader.i16());
    MORVANE_TRY(bitmap.sourceHeight, reader.i16());
    MORVANE_TRY(bitmap.sourceWidth, reader.i16());
    MORVANE_TRY(bitmap.y, reader.i16());
    MORVANE_TRY(bitmap.x, reader.i16());
    bitmap.width = bitmap.sourceWidth;
    bitmap.height = bitmap.sourceHeight;
    bitmap.unscaled = true;
    bitmap.drawn = usage == 0;
    bitmap.dib = reader.rest(record);
    return bitmap;
}

} // namespace platform::wmf
