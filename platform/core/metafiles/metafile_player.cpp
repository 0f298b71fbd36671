// Playing a metafile's records onto a bitmap.

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/base/byte_reader.h"
#include "platform/core/imaging/canvas_ellipse.h"
#include "platform/core/metafiles/metafile.h"
#include "platform/core/metafiles/metafile_records.h"
#include "platform/core/metafiles/metafile_state.h"
#include "platform/core/imaging/stretch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

using wmf::DeviceState;

// Saved states kept at most; further saves are ignored, as a device
// context's stack has its limits too.
constexpr std::size_t kMaxSavedStates = 1024;
// Pixel visits the drawing of one picture may cost: far more than clip-art
// at any sensible size needs, little enough to end in about a second.
constexpr std::uint64_t kDrawingBudget = std::uint64_t{1} << 28;

Error fail(const std::string& message) {
    return makeError("WMF: " + message);
}

ColorRef readColour(std::uint32_t value) {
    return value & 0xFFFFFF;
}

// The device-independent bitmap of a record as a BMP file, for the codec.
Expected<Bitmap> decodeRecordDib(std::span<const std::uint8_t> dib) {
    const ByteReader reader(dib);
    MORVANE_TRY(const std::uint32_t headerSize, reader.u32At(0));
    std::uint64_t tableBytes = 0;
    if (headerSize == 12) {
        MORVANE_TRY(const std::uint16_t bits, reader.u16At(10));
        tableBytes = bits <= 8 ? (std::uint64_t{1} << bits) * 3 : 0;
    } else if (headerSize >= 40) {
        MORVANE_TRY(const std::uint16_t bits, reader.u16At(14));
        MORVANE_TRY(const std::uint32_t compression, reader.u32At(16));
        MORVANE_TRY(const std::uint32_t used, reader.u32At(32));
        if (bits <= 8)
            tableBytes =
                std::uint64_t{used != 0 ? std::min<std::uint32_t>(used, 256u) : 1u << bits} * 4;
        else
            tableBytes = std::uint64_t{std::min<std::uint32_t>(used, 256u)} * 4;
        if (headerSize == 40 && (compression == 3 || compression == 6))
            tableBytes += compression == 3 ? 12 : 16;
    } else {
        return fail("an embedded bitmap has an unknown header");
    }
    const std::uint64_t offset = 14 + std::uint64_t{headerSize} + tableBytes;
    const std::uint64_t fileSize = 14 + dib.size();
    if (offset > fileSize)
        return fail("an embedded bitmap's colour table runs past its record");
    std::vector<std::uint8_t> file(static_cast<std::size_t>(fileSize));
    file[0] = 'B';
    file[1] = 'M';
    for (int i = 0; i < 4; ++i) {
        file[2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(fileSize >> (8 * i));
        file[10 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(offset >> (8 * i));
    }
    std::copy(dib.begin(), dib.end(), file.begin() + 14);
    auto decoded = decodeBmp(file);
    if (!decoded)
        return fail("an embedded bitmap cannot be read (" + decoded.error().message + ")");
    return decoded;
}

// The bitmap turned over left to right and/or top to bottom.
Bitmap mirrored(const Bitmap& source, bool horizontally, bool vertically) {
    Bitmap result(source.width(), source.height(), PixelFormat::pf24bit);
    std::vector<Rgba> row(static_cast<std::size_t>(source.width()));
    for (int y = 0; y < source.height(); ++y) {
        source.readPixels(0, y, row);
        if (horizontally)
            std::reverse(row.begin(), row.end());
        result.writePixels(0, vertically ? source.height() - 1 - y : y, row);
    }
    return result;
}

RasterOp rasterOpOf(std::uint32_t rop) {
    switch (rop) {
    case 0x00330008:
        return RasterOp::NOTSRCCOPY;
    case 0x008800C6:
        return RasterOp::SRCAND;
    case 0x00EE0086:
        return RasterOp::SRCPAINT;
    case 0x00660046:
        return RasterOp::SRCINVERT;
    default:
        return RasterOp::SRCCOPY;
    }
}

class Player {
public:
    Player(const MetafileHeader& header, Bitmap& target, const MetafileTextPainter& text)
        : target_(target), text_(text), objects_(static_cast<std::size_t>(header.objectCount)) {
        state_.windowOrigin = {static_cast<double>(header.left), static_cast<double>(header.top)};
        state_.windowExtent = {static_cast<double>(header.right - header.left),
                               static_cast<double>(header.bottom - header.top)};
        state_.viewportExtent = {static_cast<double>(target.width()),
                                 static_cast<double>(target.height())};
    }

    Expected<void> play(const wmf::RecordView& record);

private:
    Expected<void> charge(double left, double top, double right, double bottom, std::size_t edges);
    Expected<void> chargePoints(std::span<const PointF> points);
    Expected<std::vector<PointF>> readPoints(ByteReader& reader, std::size_t count);
    Expected<void> drawShape(const std::vector<std::vector<PointF>>& areas, bool fill,
                             bool outlineClosed);
    Expected<void> createObject(wmf::Object object);
    Expected<void> selectObject(std::uint16_t index);
    Expected<void> deleteObject(std::uint16_t index);
    Expected<void> drawBox(const wmf::RecordView& record);
    Expected<void> drawArcFamily(const wmf::RecordView& record);
    Expected<void> drawDib(double x, double y, double width, double height, int sourceX,
                           int sourceY, int sourceWidth, int sourceHeight,
                           std::span<const std::uint8_t> dib, std::uint32_t rop);
    Expected<void> drawText(ByteReader& reader, bool extended);
    int penPixels() const;

    Bitmap& target_;
    const MetafileTextPainter& text_;
    std::vector<wmf::Object> objects_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
    std::uint64_t spent_ = 0;
};

Expected<void> Player::charge(double left, double top, double right, double bottom,
                              std::size_t edges) {
    const double x0 = std::clamp(std::min(left, right), 0.0, static_cast<double>(target_.width()));
    const double x1 = std::clamp(std::max(left, right), 0.0, static_cast<double>(target_.width()));
    const double y0 = std::clamp(std::min(top, bottom), 0.0, static_cast<double>(target_.height()));
    const double y1 = std::clamp(std::max(top, bottom), 0.0, static_cast<double>(target_.height()));
    const double rows = std::ceil(y1 - y0) + 1;
    const double cost = rows * (std::ceil(x1 - x0) + static_cast<double>(edges)) + 1;
    if (!std::isfinite(cost) || cost > static_cast<double>(kDrawingBudget - spent_))
        return fail("the picture takes more drawing than a picture of its size can need");
    spent_ += static_cast<std::uint64_t>(cost);
    return {};
}

Expected<void> Player::chargePoints(std::span<const PointF> points) {
    if (points.empty())
        return {};
    double left = points[0].x, right = left, top = points[0].y, bottom = top;
    for (const PointF& p : points) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    const double pen = penPixels();
    return charge(left - pen, top - pen, right + pen, bottom + pen, points.size());
}

int Player::penPixels() const {
    const double width = std::abs(state_.pen.width * state_.scaleX());
    return static_cast<int>(std::clamp(std::lround(width), 1L, 4096L));
}

Expected<std::vector<PointF>> Player::readPoints(ByteReader& reader, std::size_t count) {
    if (count * 4 > reader.remaining())
        return fail("a record's points run past its end");
    std::vector<PointF> points;
    points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const auto x = static_cast<std::int16_t>(*reader.u16());
        const auto y = static_cast<std::int16_t>(*reader.u16());
        points.push_back(state_.toDevice(x, y));
    }
    return points;
}

Expected<void> Player::drawShape(const std::vector<std::vector<PointF>>& areas, bool fill,
                                 bool outlineClosed) {
    std::vector<PointF> all;
    for (const auto& area : areas)
        all.insert(all.end(), area.begin(), area.end());
    if (auto charged = chargePoints(all); !charged)
        return charged;
    if (fill && state_.brush.visible())
        fillPolygons(target_, areas, state_.fillMode, state_.brush.colour);
    if (state_.pen.visible())
        for (const auto& area : areas)
            drawPolyline(target_, area, outlineClosed, state_.pen.colour, penPixels());
    return {};
}

Expected<void> Player::createObject(wmf::Object object) {
    // A new object takes the lowest free place in the table.
    for (auto& slot : objects_)
        if (std::holds_alternative<std::monostate>(slot)) {
            slot = std::move(object);
            return {};
        }
    return fail("the object table is full");
}

Expected<void> Player::selectObject(std::uint16_t index) {
    if (index >= objects_.size())
        return fail("object " + std::to_string(index) + " lies outside the object table");
    const wmf::Object& object = objects_[index];
    if (const auto* pen = std::get_if<wmf::Pen>(&object))
        state_.pen = *pen;
    else if (const auto* brush = std::get_if<wmf::Brush>(&object))
        state_.brush = *brush;
    else if (const auto* font = std::get_if<wmf::Font>(&object))
        state_.font = *font;
    else if (std::holds_alternative<wmf::OtherObject>(object))
        state_.brush.style = 1; // a pattern brush we do not draw with
    return {};
}

Expected<void> Player::deleteObject(std::uint16_t index) {
    if (index >= objects_.size())
        return fail("object " + std::to_string(index) + " lies outside the object table");
    objects_[index] = std::monostate{};
    return {};
}

// Rectangle, ellipse and round rectangle: bottom, right, top, left (and for
// the round rectangle the corner's height and width before them).
Expected<void> Player::drawBox(const wmf::RecordView& record) {
    ByteReader reader(record.parameters);
    std::int16_t cornerHeight = 0, cornerWidth = 0;
    if (record.function == wmf::kRoundRect) {
        MORVANE_TRY(cornerHeight, reader.i16());
        MORVANE_TRY(cornerWidth, reader.i16());
    }
    MORVANE_TRY(const std::int16_t bottom, reader.i16());
    MORVANE_TRY(const std::int16_t right, reader.i16());
    MORVANE_TRY(const std::int16_t top, reader.i16());
    MORVANE_TRY(const std::int16_t left, reader.i16());
    const PointF a = state_.toDevice(left, top);
    const PointF b = state_.toDevice(right, bottom);
    const BoxF box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    std::vector<PointF> outline;
    if (record.function == wmf::kEllipse)
        outline = ellipseOutline(box);
    else if (record.function == wmf::kRoundRect)
        outline = roundRectOutline(box, std::abs(cornerWidth * state_.scaleX()),
                                   std::abs(cornerHeight * state_.scaleY()));
    else
        // The right and bottom edges lie outside the rectangle's pixels.
        outline = {{box.left, box.top},
                   {box.right - 1, box.top},
                   {box.right - 1, box.bottom - 1},
                   {box.left, box.bottom - 1}};
    if (record.function == wmf::kRectangle && state_.brush.visible()) {
        if (auto charged = charge(box.left, box.top, box.right, box.bottom, 4); !charged)
            return charged;
        const auto rounded = [](double v) { return static_cast<int>(std::lround(v)); };
        fillRect(target_,
                 Rect{rounded(box.left), rounded(box.top), rounded(box.right), rounded(box.bottom)},
                 state_.brush.colour);
        return drawShape({outline}, false, true);
    }
    return drawShape({outline}, true, true);
}

// Arc, chord and pie: the end point, the start point, then the box.
Expected<void> Player::drawArcFamily(const wmf::RecordView& record) {
    ByteReader reader(record.parameters);
    std::int16_t v[8];
    for (auto& value : v) {
        MORVANE_TRY(value, reader.i16());
    }
    const PointF end = state_.toDevice(v[1], v[0]);
    const PointF start = state_.toDevice(v[3], v[2]);
    const PointF a = state_.toDevice(v[7], v[6]);
    const PointF b = state_.toDevice(v[5], v[4]);
    const BoxF box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    std::vector<PointF> outline = arcOutline(box, start, end);
    if (record.function == wmf::kArc)
        return drawShape({outline}, false, false);
    if (record.function == wmf::kPie)
        outline.push_back({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    return drawShape({outline}, true, true);
}

Expected<void> Player::drawDib(double x, double y, double width, double height, int sourceX,
                               int sourceY, int sourceWidth, int sourceHeight,
                               std::span<const std::uint8_t> dib, std::uint32_t rop) {
    const PointF a = state_.toDevice(x, y);
    const PointF b = state_.toDevice(x + width, y + height);
    if (auto charged = charge(a.x, a.y, b.x, b.y, 0); !charged)
        return charged;
    MORVANE_TRY(const Bitmap picture, decodeRecordDib(dib));
    // Device-independent rows count from the bottom: the source rectangle's
    // y is measured from the picture's last row.
    const int top = picture.height() - (sourceY + sourceHeight);
    const Bitmap source = mirrored(picture, b.x < a.x, b.y < a.y);
    const Rect from{sourceX, top, sourceX + sourceWidth, top + sourceHeight};
    const auto rounded = [](double v) { return static_cast<int>(std::lround(v)); };
    const Rect to{rounded(std::min(a.x, b.x)), rounded(std::min(a.y, b.y)),
                  rounded(std::max(a.x, b.x)), rounded(std::max(a.y, b.y))};
    const StretchMode mode = state_.stretchMode == 4   ? StretchMode::HALFTONE
                             : state_.stretchMode == 3 ? StretchMode::COLORONCOLOR
                                                       : StretchMode::BLACKONWHITE;
    stretchBlt(target_, to, source, from, mode, rasterOpOf(rop));
    return {};
}

Expected<void> Player::drawText(ByteReader& reader, bool extended) {
    std::int16_t x = 0, y = 0;
    std::uint16_t count = 0;
    std::span<const std::uint8_t> bytes;
    if (extended) {
        MORVANE_TRY(y, reader.i16());
        MORVANE_TRY(x, reader.i16());
        MORVANE_TRY(count, reader.u16());
        MORVANE_TRY(const std::uint16_t options, reader.u16());
        if (options & 0x0006) { // opaque or clipped: a rectangle follows
            MORVANE_TRY(auto rectangle, reader.bytes(8));
            (void)rectangle;
        }
        MORVANE_TRY(bytes, reader.bytes(count));
    } else {
        MORVANE_TRY(count, reader.u16());
        MORVANE_TRY(bytes, reader.bytes(count));
        if (count % 2 != 0) {
            MORVANE_TRY(auto padding, reader.bytes(1));
            (void)padding;
        }
        MORVANE_TRY(y, reader.i16());
        MORVANE_TRY(x, reader.i16());
    }
    if (!text_)
        return {};
    const PointF at = state_.toDevice(x, y);
    if (auto charged = charge(at.x, at.y, at.x, at.y, count); !charged)
        return charged;
    MetafileText text;
    text.x = static_cast<int>(std::lround(std::clamp(at.x, -1e6, 1e6)));
    text.y = static_cast<int>(std::lround(std::clamp(at.y, -1e6, 1e6)));
    text.text.assign(bytes.begin(), bytes.end());
    text.fontHeight = static_cast<int>(
        std::lround(std::clamp(state_.font.height * std::abs(state_.scaleY()), -4096.0, 4096.0)));
    text.weight = state_.font.weight;
    text.italic = state_.font.italic;
    text.escapementTenths = state_.font.escapement;
    text.charset = state_.font.charset;
    text.faceName = state_.font.faceName;
    text.align = state_.textAlign;
    text.colour = state_.textColour;
    text_(target_, text);
    return {};
}

Expected<void> Player::play(const wmf::RecordView& record) {
    ByteReader reader(record.parameters);
    const auto point = [&reader]() -> Expected<PointF> {
        // Two values, y first.
        MORVANE_TRY(const std::int16_t y, reader.i16());
        MORVANE_TRY(const std::int16_t x, reader.i16());
        return PointF{static_cast<double>(x), static_cast<double>(y)};
    };
    switch (record.function) {
    case wmf::kSetWindowOrg: {
        MORVANE_TRY(state_.windowOrigin, point());
        return {};
    }
    case wmf::kSetWindowExt: {
        MORVANE_TRY(state_.windowExtent, point());
        return {};
    }
    case wmf::kOffsetWindowOrg: {
        MORVANE_TRY(const PointF offset, point());
        state_.windowOrigin.x += offset.x;
        state_.windowOrigin.y += offset.y;
        return {};
    }
    case wmf::kSetViewportOrg: {
        MORVANE_TRY(state_.viewportOrigin, point());
        return {};
    }
    case wmf::kSetViewportExt: {
        MORVANE_TRY(state_.viewportExtent, point());
        return {};
    }
    case wmf::kSetMapMode: {
        MORVANE_TRY(const std::uint16_t mode, reader.u16());
        state_.mapMode = mode == wmf::kMapIsotropic ? wmf::kMapIsotropic : wmf::kMapAnisotropic;
        return {};
    }
    case wmf::kSetPolyFillMode: {
        MORVANE_TRY(const std::uint16_t mode, reader.u16());
        state_.fillMode = mode == 2 ? FillMode::winding : FillMode::alternate;
        return {};
    }
    case wmf::kSetStretchBltMode: {
        MORVANE_TRY(const std::uint16_t mode, reader.u16());
        state_.stretchMode = mode;
        return {};
    }
    case wmf::kSetTextColor: {
        MORVANE_TRY(const std::uint32_t colour, reader.u32());
        state_.textColour = readColour(colour);
        return {};
    }
    case wmf::kSetBkColor: {
        MORVANE_TRY(const std::uint32_t colour, reader.u32());
        state_.backgroundColour = readColour(colour);
        return {};
    }
    case wmf::kSetTextAlign: {
        MORVANE_TRY(const std::uint16_t align, reader.u16());
        state_.textAlign = align;
        return {};
    }
    case wmf::kSaveDc:
        if (saved_.size() < kMaxSavedStates)
            saved_.push_back(state_);
        return {};
    case wmf::kRestoreDc: {
        MORVANE_TRY(const std::int16_t which, reader.i16());
        // Negative: that many states back; positive: the state of that number.
        const std::size_t keep =
            which < 0 ? saved_.size() - std::min<std::size_t>(saved_.size(), -which)
                      : std::min<std::size_t>(saved_.size(), which > 0 ? which - 1 : saved_.size());
        if (keep < saved_.size()) {
            state_ = saved_[keep];
            saved_.resize(keep);
        }
        return {};
    }
    case wmf::kCreatePenIndirect: {
        MORVANE_TRY(const std::uint16_t style, reader.u16());
        MORVANE_TRY(const std::int16_t width, reader.i16());
        MORVANE_TRY(const std::int16_t ignored, reader.i16());
        (void)ignored;
        MORVANE_TRY(const std::uint32_t colour, reader.u32());
        return createObject(wmf::Pen{style & 0x0F, std::abs(int{width}), readColour(colour)});
    }
    case wmf::kCreateBrushIndirect: {
        MORVANE_TRY(const std::uint16_t style, reader.u16());
        MORVANE_TRY(const std::uint32_t colour, reader.u32());
        return createObject(wmf::Brush{style, readColour(colour)});
    }
    case wmf::kCreateFontIndirect: {
        wmf::Font font;
        MORVANE_TRY(const std::int16_t height, reader.i16());
        MORVANE_TRY(const std::int16_t width, reader.i16());
        (void)width;
        MORVANE_TRY(const std::int16_t escapement, reader.i16());
        MORVANE_TRY(const std::int16_t orientation, reader.i16());
        (void)orientation;
        MORVANE_TRY(const std::int16_t weight, reader.i16());
        MORVANE_TRY(const std::uint8_t italic, reader.u8());
        font.height = height;
        font.escapement = escapement;
        font.weight = weight;
        font.italic = italic != 0;
        if (auto rest = reader.bytes(std::min<std::size_t>(reader.remaining(), 3)); rest)
            (void)rest; // underline, strike out
        if (auto charset = reader.u8())
            font.charset = *charset;
        if (auto flags = reader.bytes(std::min<std::size_t>(reader.remaining(), 4)); flags)
            (void)flags; // precision, quality, pitch
        while (reader.remaining() > 0 && font.faceName.size() < 32) {
            const std::uint8_t c = *reader.u8();
            if (c == 0)
                break;
            font.faceName.push_back(static_cast<char>(c));
        }
        return createObject(font);
    }
    case wmf::kCreatePalette:
    case wmf::kCreatePatternBrush:
    case wmf::kDibCreatePatternBrush:
    case wmf::kCreateRegion:
        return createObject(wmf::OtherObject{});
    case wmf::kSelectObject: {
        MORVANE_TRY(const std::uint16_t index, reader.u16());
        return selectObject(index);
    }
    case wmf::kDeleteObject: {
        MORVANE_TRY(const std::uint16_t index, reader.u16());
        return deleteObject(index);
    }
    case wmf::kMoveTo: {
        MORVANE_TRY(const PointF to, point());
        state_.position = to;
        return {};
    }
    case wmf::kLineTo: {
        MORVANE_TRY(const PointF to, point());
        const std::vector<PointF> line{state_.toDevice(state_.position.x, state_.position.y),
                                       state_.toDevice(to.x, to.y)};
        state_.position = to;
        return drawShape({line}, false, false);
    }
    case wmf::kPolygon:
    case wmf::kPolyline: {
        MORVANE_TRY(const std::uint16_t count, reader.u16());
        MORVANE_TRY(const auto points, readPoints(reader, count));
        const bool polygon = record.function == wmf::kPolygon;
        return drawShape({points}, polygon, polygon);
    }
    case wmf::kPolyPolygon: {
        MORVANE_TRY(const std::uint16_t polygons, reader.u16());
        if (std::size_t{polygons} * 2 > reader.remaining())
            return fail("a poly-polygon's counts run past its record");
        std::vector<std::uint16_t> counts;
        for (std::uint16_t i = 0; i < polygons; ++i)
            counts.push_back(*reader.u16());
        std::vector<std::vector<PointF>> areas;
        for (const std::uint16_t count : counts) {
            MORVANE_TRY(auto points, readPoints(reader, count));
            areas.push_back(std::move(points));
        }
        return drawShape(areas, true, true);
    }
    case wmf::kRectangle:
    case wmf::kEllipse:
    case wmf::kRoundRect:
        return drawBox(record);
    case wmf::kArc:
    case wmf::kChord:
    case wmf::kPie:
        return drawArcFamily(record);
    case wmf::kTextOut:
        return drawText(reader, false);
    case wmf::kExtTextOut:
        return drawText(reader, true);
    case wmf::kStretchDib: {
        MORVANE_TRY(const std::uint32_t rop, reader.u32());
        MORVANE_TRY(const std::uint16_t usage, reader.u16());
        std::int16_t v[8];
        for (auto& value : v) {
            MORVANE_TRY(value, reader.i16());
        }
        if (usage != 0)
            return {}; // colours as palette indices: nothing to map them to
        // srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDest, xDest
        return drawDib(v[7], v[6], v[5], v[4], v[3], v[2], v[1], v[0],
                       record.parameters.subspan(reader.position()), rop);
    }
    case wmf::kDibStretchBlt:
    case wmf::kDibBitBlt: {
        const bool stretch = record.function == wmf::kDibStretchBlt;
        MORVANE_TRY(const std::uint32_t rop, reader.u32());
        const std::size_t fields = stretch ? 8 : 6;
        // Without a bitmap the record only paints with the brush; it has one
        // more reserved word then.
        if (record.parameters.size() <= 4 + 2 * (fields + 1))
            return {};
        std::int16_t v[8] = {};
        for (std::size_t i = 0; i < fields; ++i) {
            MORVANE_TRY(v[i], reader.i16());
        }
        const auto dib = record.parameters.subspan(reader.position());
        if (stretch) // srcHeight, srcWidth, ySrc, xSrc, destHeight, destWidth, yDest, xDest
            return drawDib(v[7], v[6], v[5], v[4], v[3], v[2], v[1], v[0], dib, rop);
        // ySrc, xSrc, height, width, yDest, xDest
        return drawDib(v[5], v[4], v[3], v[2], v[1], v[0], v[3], v[2], dib, rop);
    }
    case wmf::kSetDibToDev: {
        MORVANE_TRY(const std::uint16_t usage, reader.u16());
        std::int16_t v[8];
        for (auto& value : v) {
            MORVANE_TRY(value, reader.i16());
        }
        if (usage != 0)
            return {};
        // scanCount, startScan, yDib, xDib, height, width, yDest, xDest: drawn
        // unscaled, the destination's size in pixels.
        const double width = v[5] / std::max(std::abs(state_.scaleX()), 1e-9);
        const double height = v[4] / std::max(std::abs(state_.scaleY()), 1e-9);
        return drawDib(v[7], v[6], width, height, v[3], v[2], v[5], v[4],
                       record.parameters.subspan(reader.position()), 0x00CC0020);
    }
    default:
        // Records we do not draw (clipping, palettes, escapes, old
        // device-dependent bitmaps) are passed over by their size.
        return {};
    }
}

} // namespace

Expected<void> playMetafile(std::span<const std::uint8_t> bytes, const MetafileHeader& header,
                            Bitmap& target, const MetafileTextPainter& text) {
    Player player(header, target, text);
    wmf::RecordWalker walker(bytes, header.firstRecord);
    while (!walker.done()) {
        MORVANE_TRY(const wmf::RecordView record, walker.next());
        if (auto played = player.play(record); !played) {
            if (played.error().message.starts_with("WMF: "))
                return played.error();
            return fail("a record is too short for its contents (" + played.error().message + ")");
        }
    }
    return {};
}

Expected<Bitmap> renderMetafile(std::span<const std::uint8_t> bytes,
                                const MetafileTextPainter& text) {
    MORVANE_TRY(const MetafileHeader header, readMetafileHeader(bytes));
    // Every record's size is checked before the picture is allocated, so a
    // broken file costs nothing of its declared size.
    for (wmf::RecordWalker walker(bytes, header.firstRecord); !walker.done();) {
        MORVANE_TRY(const wmf::RecordView record, walker.next());
        (void)record;
    }
    // A new bitmap of the platform's default format starts white.
    Bitmap picture(header.width, header.height, PixelFormat::pfDevice);
    picture.fill(rgb(255, 255, 255));
    if (auto played = playMetafile(bytes, header, picture, text); !played)
        return played.error();
    return picture;
}

} // namespace platform
