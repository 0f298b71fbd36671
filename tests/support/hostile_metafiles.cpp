#include "tests/support/hostile_metafiles.h"

#include "platform/core/metafiles/metafile_records.h"
#include "tests/support/little_endian.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace test_support {

namespace {

namespace wmf = platform::wmf;
using Kind = platform::MetafileFailureKind;
using Points = std::vector<std::pair<int, int>>;

// A 1000 x 1000 picture (96 units per inch) with the records given.
Bytes picture(const MetafileWriter& records, int objects) {
    return records.placeable(0, 0, 1000, 1000, 96, objects);
}

// A pen of width pixels (object 0), selected.
MetafileWriter withPen(int width) {
    MetafileWriter w;
    w.pen(0, width, 0x0000FF).record(wmf::kSelectObject, {0});
    return w;
}

// A blue brush (object 0) and no pen (object 1), both selected.
MetafileWriter withBrush() {
    MetafileWriter w;
    w.brush(0, 0xFF0000)
        .pen(5, 0, 0)
        .record(wmf::kSelectObject, {0})
        .record(wmf::kSelectObject, {1});
    return w;
}

// A run-length encoded 8-bit bitmap of width x height that ends at once
// (all of it the first colour), padded so that its data is not too short
// for its size (128 pixels a byte).
Bytes blankRleBitmap(std::uint32_t width, std::uint32_t height) {
    Bytes dib;
    appendLe32(dib, 40);
    appendLe32(dib, width);
    appendLe32(dib, height);
    appendLe16(dib, 1);
    appendLe16(dib, 8);
    appendLe32(dib, 1); // RLE8
    for (int i = 0; i < 3; ++i)
        appendLe32(dib, 0); // image size, resolution
    appendLe32(dib, 2);     // colours used
    appendLe32(dib, 0);
    appendLe32(dib, 0x0000FF);
    appendLe32(dib, 0xFF0000);
    dib.push_back(0); // end of bitmap
    dib.push_back(1);
    dib.resize(dib.size() + width * height / 128 + 2, 0);
    return dib;
}

// The bitmap stretched over the whole picture.
MetafileWriter& stretchBitmap(MetafileWriter& w, const Bytes& dib, int width, int height) {
    Bytes parameters;
    appendLe32(parameters, 0x00CC0020); // SRCCOPY
    appendLe16(parameters, 0);          // RGB colours
    for (const int v : {height, width, 0, 0, 1000, 1000, 0, 0})
        appendLe16(parameters, static_cast<unsigned>(v));
    parameters.insert(parameters.end(), dib.begin(), dib.end());
    return w.recordBytes(wmf::kStretchDib, parameters);
}

Bytes widePenPolyline() {
    // 4,000 points within 10 x 10 pixels: each segment a 1000-pixel square.
    Points points;
    for (int i = 0; i < 4000; ++i)
        points.emplace_back(500 + (i % 2) * 10, 500 + (i / 2 % 2) * 10);
    return picture(withPen(1000).polygon(wmf::kPolyline, points), 1);
}

Bytes thinLinesFarApart() {
    Points points;
    for (int i = 0; i < 16000; ++i)
        points.emplace_back(i % 2 == 0 ? -32767 : 32767, i % 2 == 0 ? -32767 : 32767);
    return picture(withPen(1).polygon(wmf::kPolyline, points), 1);
}

Bytes manyObjects() {
    MetafileWriter w;
    for (int i = 0; i < 65535; ++i)
        w.brush(0, static_cast<platform::ColorRef>(i));
    w.record(wmf::kSelectObject, {static_cast<std::int16_t>(65534)})
        .record(wmf::kRectangle, {1000, 1000, 0, 0});
    return picture(w, 65535);
}

Bytes bigPolygonsOverAndOver() {
    // Every edge crosses every row: each row sorts 65,532 crossings.
    Points zigzag;
    for (int i = 0; i < 65532; ++i)
        zigzag.emplace_back(i * 1000 / 65532, i % 2 == 0 ? 0 : 999);
    MetafileWriter w = withBrush();
    for (int i = 0; i < 50; ++i)
        w.polygon(wmf::kPolygon, zigzag);
    return picture(w, 2);
}

Bytes bigEllipses() {
    MetafileWriter w = withBrush();
    for (int i = 0; i < 20000; ++i)
        w.record(wmf::kEllipse, {32767, 32767, -32767, -32767});
    return picture(w, 2);
}

Bytes bitmapOverAndOver() {
    const Bytes dib = blankRleBitmap(2048, 2048);
    MetafileWriter w;
    for (int i = 0; i < 40; ++i)
        stretchBitmap(w, dib, 2048, 2048);
    return picture(w, 0);
}

Bytes bitmapTooLarge() {
    MetafileWriter w;
    return picture(stretchBitmap(w, blankRleBitmap(4096, 1025), 4096, 1025), 0);
}

} // namespace

std::vector<HostileMetafile> hostileMetafiles() {
    return {
        {.name = "wide_pen_polyline", .file = widePenPolyline(), .refusal = Kind::tooMuchDrawing},
        {.name = "thin_lines_far_apart",
         .file = thinLinesFarApart(),
         .refusal = Kind::tooMuchDrawing},
        {.name = "objects_65535", .file = manyObjects(), .refusal = std::nullopt},
        {.name = "polygons_65532_points_50_times",
         .file = bigPolygonsOverAndOver(),
         .refusal = Kind::tooMuchDrawing},
        {.name = "frame_5792",
         .file = MetafileWriter{}.placeable(0, 0, 5792, 5792, 96, 0),
         .refusal = Kind::tooLarge},
        {.name = "big_ellipses", .file = bigEllipses(), .refusal = Kind::tooMuchDrawing},
        {.name = "bitmap_over_and_over",
         .file = bitmapOverAndOver(),
         .refusal = Kind::tooMuchDrawing},
        {.name = "bitmap_too_large", .file = bitmapTooLarge(), .refusal = Kind::tooLarge},
    };
}

Bytes ordinaryMetafile(std::size_t bytes) {
    MetafileWriter w;
    w.brush(0, 0x3366CC)
        .pen(0, 1, 0)
        .record(wmf::kSelectObject, {0})
        .record(wmf::kSelectObject, {1});
    // Each polygon record of 8 points takes 40 bytes; the shapes are small,
    // as clip-art's are, so that all of them together cover the picture
    // about twice.
    const std::size_t count = std::max<std::size_t>(bytes / 40, 1);
    const int side =
        std::clamp(static_cast<int>(2000 / std::sqrt(static_cast<double>(count))), 4, 300);
    std::uint32_t seed = 1;
    const auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(below));
    };
    for (std::size_t k = 0; k < count; ++k) {
        const int left = next(1000 - side), top = next(1000 - side);
        Points points;
        for (int i = 0; i < 8; ++i)
            points.emplace_back(left + next(side), top + next(side));
        w.polygon(wmf::kPolygon, points);
    }
    return picture(w, 2);
}

} // namespace test_support
