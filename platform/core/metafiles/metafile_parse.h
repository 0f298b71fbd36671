#pragma once
// Each record the player draws or keeps, read from its parameter bytes into
// a small value, before anything is drawn. Coordinates stay in the file's
// logical units; the player maps them when it draws. A record too short for
// what it must hold is a damaged file.

#include "platform/core/imaging/colour.h"
#include "platform/core/metafiles/metafile_records.h"
#include "platform/core/metafiles/metafile_state.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform::wmf {

struct LogicalPoint {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

// Window and viewport origins and extents, offsets, move-to and line-to:
// two values, y first.
struct PointRecord {
    LogicalPoint point;
};

// Modes, text alignment, object indices and the restore level: one word.
struct WordRecord {
    std::uint16_t value = 0;
};

struct ColourRecord {
    ColorRef colour = 0;
};

// Polygon and polyline (one point list), poly-polygon (several).
struct PolyRecord {
    std::vector<std::vector<LogicalPoint>> polygons;
};

// Rectangle, ellipse and round rectangle: the box, and for the round
// rectangle the corner's size.
struct BoxRecord {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    std::int16_t cornerWidth = 0, cornerHeight = 0;
};

// Arc, chord and pie: the box and the rays' points.
struct ArcRecord {
    std::int16_t left = 0, top = 0, right = 0, bottom = 0;
    LogicalPoint start;
    LogicalPoint end;
};

// Text-out and extended text-out: the reference point and the bytes as
// stored.
struct TextRecord {
    LogicalPoint at;
    std::span<const std::uint8_t> text;
};

// The bitmap records: where it goes (in logical units) and which part of
// the device-independent bitmap that follows.
struct BitmapRecord {
    bool drawn = true;     // false: no bitmap, or colours as palette indices
    bool unscaled = false; // the destination's size is the source's, in pixels
    std::int16_t x = 0, y = 0, width = 0, height = 0;
    std::int16_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    std::uint32_t rop = 0x00CC0020; // SRCCOPY
    std::span<const std::uint8_t> dib;
};

// Save-DC and the objects the player keeps only a place for.
struct NoParameters {};

MetafileResult<NoParameters> parseNothing(const RecordView& record);
MetafileResult<PointRecord> parsePoint(const RecordView& record);
MetafileResult<WordRecord> parseWord(const RecordView& record);
MetafileResult<ColourRecord> parseColour(const RecordView& record);
MetafileResult<Pen> parsePen(const RecordView& record);
MetafileResult<Brush> parseBrush(const RecordView& record);
MetafileResult<Font> parseFont(const RecordView& record);
MetafileResult<PolyRecord> parsePoly(const RecordView& record);
MetafileResult<PolyRecord> parsePolyPolygon(const RecordView& record);
MetafileResult<BoxRecord> parseBox(const RecordView& record);
MetafileResult<ArcRecord> parseArc(const RecordView& record);
MetafileResult<TextRecord> parseText(const RecordView& record);
MetafileResult<TextRecord> parseExtendedText(const RecordView& record);
MetafileResult<BitmapRecord> parseStretchDib(const RecordView& record);
MetafileResult<BitmapRecord> parseDibBlt(const RecordView& record);
MetafileResult<BitmapRecord> parseSetDibToDevice(const RecordView& record);

} // namespace platform::wmf
