// The metafile player: headers, the records clip-art uses, the object
// table, embedded bitmaps, text, and every way a file can lie.
#include "platform/core/metafiles/metafile.h"
#include "platform/core/metafiles/metafile_objects.h"
#include "platform/core/metafiles/metafile_records.h"
#include "platform/core/pictures/picture_registry.h"
#include "tests/support/hostile_metafiles.h"
#include "tests/support/little_endian.h"
#include "tests/support/picture_writers.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using platform::Bitmap;
using platform::ColorRef;
using platform::rgb;
using test_support::Bytes;
using test_support::MetafileWriter;
namespace wmf = platform::wmf;

// Builds small metafiles in memory, plays them through the platform's renderer, and compares
// single pixels, sizes or errors with values worked out by hand. A test chains records onto a
// MetafileWriter and closes it with placeable or plain, which gives the bytes to play. Successful
// files mostly go through render, while tests that expect a refusal call renderMetafile themselves
// and look at the error's kind and text. Tables of cases drive the shapes, the bitmap layouts and
// the damaged files. The object table is also tested directly, without a file around it.
constexpr ColorRef kWhite = 0xFFFFFF;
// A ColorRef holds red in its lowest byte and blue in its third, so red is 0x0000FF and blue
// 0xFF0000, the reverse of the usual web order.
constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlue = 0xFF0000;

// A red brush (object 0) and no pen (object 1), both selected.
MetafileWriter redFill() {
    // The writer's calls change it in place and can be chained, so a test can go on adding records
    // to what this returns.
    MetafileWriter w;
    // Select records name objects by place, and places are handed out in order of creation, so the
    // brush has to come before the pen. Pen style 5 draws no outline, which keeps the edge pixels
    // down to the fill alone. A file built on this needs an object table of at least two places.
    w.brush(0, kRed).pen(5, 0, 0).record(wmf::kSelectObject, {0}).record(wmf::kSelectObject, {1});
    return w;
}

// Plays a file that should succeed. A failure is recorded with EXPECT, since ASSERT cannot be used
// in a function that returns a value, and an empty bitmap is handed back so the caller's own
// checks still run.
Bitmap render(const Bytes& file) {
    auto picture = platform::renderMetafile(file);
    EXPECT_TRUE(picture.ok()) << (picture.ok() ? "" : picture.error().message);
    return picture.ok() ? *picture : Bitmap{};
}

struct PixelCheck {
    int x, y;
    ColorRef colour;
};

// One drawing and the pixels that prove it. The records come without a file header, which the test
// adds, and the name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct ShapeCase {
    const char* name;
    MetafileWriter records;
    std::vector<PixelCheck> pixels;
};

// Shapes on a 100 x 100 picture (bounding box 0..100 at 96 units per inch).
class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, FillWhatTheyEnclose) {
    const ShapeCase& c = GetParam();
    // The box is given as left, top, right, bottom, then units per inch and the number of object
    // places. At 96 units per inch one unit is one pixel, so the coordinates in the records can be
    // read as pixels. Four places are enough for each case in the table.
    const Bitmap picture = render(c.records.placeable(0, 0, 100, 100, 96, 4));
    // The size is asserted first because the pixel positions below only mean something on a 100 x
    // 100 picture.
    ASSERT_EQ(picture.width(), 100);
    ASSERT_EQ(picture.height(), 100);
    EXPECT_EQ(picture.pixelFormat(), platform::PixelFormat::pf24bit);
    for (const PixelCheck& p : c.pixels)
        EXPECT_EQ(picture.colour(p.x, p.y), p.colour) << c.name << " at " << p.x << ", " << p.y;
}

// A five-pointed star drawn in one stroke: its centre is enclosed twice.
const std::vector<std::pair<int, int>> kStar{{50, 5}, {78, 90}, {5, 35}, {95, 35}, {22, 90}};

// Record parameters run backwards: a rectangle is bottom, right, top, left, and a point is y
// before x, while polygon points stay x, y. Right and bottom edges are left out, so {20, 30, 10,
// 10} fills x 10 to 29 and y 10 to 19. A line likewise stops short of its end point, leaving (50,
// 5) white. In the flipped window, pixel y is (y - 1000) * 100 / -1000, so logical 200 and 0 land
// on rows 80 and 100, and the rectangle lies at the bottom left.
INSTANTIATE_TEST_SUITE_P(
    Records, Shapes,
    testing::Values(
        ShapeCase{
            "rectangle",
            redFill().record(wmf::kRectangle, {20, 30, 10, 10}),
            {{10, 10, kRed}, {29, 19, kRed}, {30, 19, kWhite}, {29, 20, kWhite}, {9, 10, kWhite}}},
        ShapeCase{"ellipse",
                  redFill().record(wmf::kEllipse, {90, 90, 10, 10}),
                  {{50, 50, kRed}, {12, 12, kWhite}, {50, 12, kRed}, {88, 88, kWhite}}},
        ShapeCase{"round_rectangle",
                  redFill().record(wmf::kRoundRect, {40, 40, 90, 90, 10, 10}),
                  {{50, 50, kRed}, {11, 11, kWhite}, {50, 11, kRed}}},
        ShapeCase{"star_alternate",
                  redFill().polygon(wmf::kPolygon, kStar),
                  {{50, 50, kWhite}, {50, 15, kRed}}},
        ShapeCase{"star_winding",
                  redFill().record(wmf::kSetPolyFillMode, {2}).polygon(wmf::kPolygon, kStar),
                  {{50, 50, kRed}, {50, 15, kRed}}},
        // Two squares, one inside the other: a hole by the alternate rule.
        ShapeCase{"poly_polygon_hole",
                  redFill().record(wmf::kPolyPolygon, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30,
                                                       30, 70, 30, 70, 70, 30, 70}),
                  {{20, 20, kRed}, {50, 50, kWhite}, {80, 50, kRed}}},
        // The pie from the right (start) counter-clockwise to the top (end):
        // the top-right quarter.
        ShapeCase{"pie",
                  redFill().record(wmf::kPie, {0, 50, 50, 100, 90, 90, 10, 10}),
                  {{70, 30, kRed}, {30, 30, kWhite}, {30, 70, kWhite}, {70, 70, kWhite}}},
        // A chord over the same arc leaves the triangle at the centre out.
        ShapeCase{"chord",
                  redFill().record(wmf::kChord, {0, 50, 50, 100, 90, 90, 10, 10}),
                  {{80, 25, kRed}, {55, 45, kWhite}}},
        ShapeCase{"arc_outline_only",
                  MetafileWriter{}
                      .pen(0, 1, kBlue)
                      .record(wmf::kSelectObject, {0})
                      .record(wmf::kArc, {0, 50, 50, 100, 90, 90, 10, 10}),
                  {{70, 30, kWhite}, {78, 22, kBlue}}},
        ShapeCase{
            "line_and_wide_polyline",
            MetafileWriter{}
                .pen(0, 1, kBlue)
                .record(wmf::kSelectObject, {0})
                .record(wmf::kMoveTo, {5, 0})
                .record(wmf::kLineTo, {5, 50})
                .pen(0, 9, kRed)
                .record(wmf::kSelectObject, {1})
                .polygon(wmf::kPolyline, {{10, 80}, {90, 80}}),
            {{20, 5, kBlue}, {50, 5, kWhite}, {50, 80, kRed}, {50, 84, kRed}, {50, 86, kWhite}}},
        // The window maps logical units onto the picture; a negative extent
        // turns it over.
        ShapeCase{"window_extent_flipped",
                  redFill()
                      .record(wmf::kSetWindowOrg, {1000, 0})
                      .record(wmf::kSetWindowExt, {-1000, 1000})
                      .record(wmf::kRectangle, {0, 500, 200, 0}),
                  {{10, 90, kRed}, {10, 10, kWhite}, {60, 90, kWhite}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Metafile, PlaceableUnitsGiveThePixelSize) {
    // The box is 2160 - (-720) = 2880 units wide and 1440 high. At 1440 units per inch and 96
    // pixels per inch that gives 2880 / 1440 * 96 = 192 by 96 pixels, and the negative left edge
    // must count towards the width.
    const auto header =
        platform::readMetafileHeader(MetafileWriter{}.placeable(-720, 0, 2160, 1440, 1440, 0));
    ASSERT_TRUE(header.ok()) << header.error().message;
    EXPECT_EQ(header->width, 192);
    EXPECT_EQ(header->height, 96);
    // The registry has to know the format from the bytes alone, even when the file draws nothing.
    EXPECT_EQ(platform::PictureRegistry(platform::codecPictureRows())
                  .recognise(MetafileWriter{}.placeable(0, 0, 9, 9, 96, 0)),
              platform::PictureFormat::wmf);
}

TEST(Metafile, PlainFileTakesItsWindowAsItsSize) {
    // With no placeable header there is no box, so the window extent supplies the size. It is
    // stored height first: {40, 60} means 60 wide and 40 high. The rectangle covers x 30 to 59
    // over the full height, so the right half is red and the left half stays white.
    const Bytes file = redFill()
                           .record(wmf::kSetWindowOrg, {0, 0})
                           .record(wmf::kSetWindowExt, {40, 60})
                           .record(wmf::kRectangle, {40, 60, 0, 30})
                           .plain(2);
    // A plain file lacks the placeable key at its start, so it must be recognised by its ordinary
    // header instead.
    EXPECT_EQ(platform::PictureRegistry(platform::codecPictureRows()).recognise(file),
              platform::PictureFormat::wmf);
    const Bitmap picture = render(file);
    EXPECT_EQ(picture.width(), 60);
    EXPECT_EQ(picture.height(), 40);
    EXPECT_EQ(picture.colour(45, 20), kRed);
    EXPECT_EQ(picture.colour(10, 20), kWhite);
}

TEST(Metafile, ObjectsTakeTheLowestFreePlace) {
    // Brush 0 red, pen 1; deleting 0 and making a blue brush puts it at 0.
    const Bitmap picture = render(redFill()
                                      .record(wmf::kRectangle, {10, 10, 0, 0})
                                      .record(wmf::kDeleteObject, {0})
                                      .brush(0, kBlue)
                                      .record(wmf::kSelectObject, {0})
                                      .record(wmf::kRectangle, {20, 20, 10, 10})
                                      .placeable(0, 0, 20, 20, 96, 2));
    // What was drawn with the deleted brush stays drawn. The table has only two places, so the
    // blue brush fits only because the delete freed place 0.
    EXPECT_EQ(picture.colour(5, 5), kRed);
    EXPECT_EQ(picture.colour(15, 15), kBlue);
}

// A stretch-DIB record's parameters: copy the source, in RGB colours, with
// placement (source height, width, y, x; destination height, width, y, x),
// then the bitmap.
Bytes stretchDibParameters(std::initializer_list<int> placement, const Bytes& dib) {
    Bytes parameters;
    // The raster operation comes first as 32 bits and the colour usage after it as 16, so the
    // placement starts at byte 6 of the parameters.
    test_support::appendLe32(parameters, 0x00CC0020); // SRCCOPY
    test_support::appendLe16(parameters, 0);          // RGB colours
    for (const int v : placement)
        test_support::appendLe16(parameters, static_cast<std::uint32_t>(v));
    parameters.insert(parameters.end(), dib.begin(), dib.end());
    return parameters;
}

TEST(Metafile, EmbeddedBitmapIsStretchedIntoPlace) {
    // A 2 x 2 24-bit DIB, bottom row first: blue, red / green, white.
    Bytes dib(40, 0);
    // Only the header's own size, width, height, planes and bit depth are filled in. The bytes
    // left at zero mean an uncompressed bitmap with no colour table, so the rows start right
    // behind byte 40.
    test_support::putLe32(dib, 0, 40);
    test_support::putLe32(dib, 4, 2);
    test_support::putLe32(dib, 8, 2);
    test_support::putLe16(dib, 12, 1);
    test_support::putLe16(dib, 14, 24);
    // Pixels are stored blue, green, red. Two of them take 6 bytes, and each row is padded to a
    // multiple of 4, hence the two zeros closing each row of 8.
    const Bytes rows{255, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0};
    dib.insert(dib.end(), rows.begin(), rows.end());
    // The 2 x 2 source goes to a 20 x 20 square at (10, 10), so each source pixel covers 10 x 10
    // picture pixels. Columns 10 to 19 show the left source column and 20 to 29 the right one.
    const Bytes parameters = stretchDibParameters({2, 2, 0, 0, 20, 20, 10, 10}, dib);
    const Bitmap picture = render(
        MetafileWriter{}.recordBytes(wmf::kStretchDib, parameters).placeable(0, 0, 40, 40, 96, 0));
    EXPECT_EQ(picture.colour(12, 12), rgb(0, 255, 0));     // top left: green
    EXPECT_EQ(picture.colour(27, 12), rgb(255, 255, 255)); // top right: white
    EXPECT_EQ(picture.colour(12, 27), rgb(0, 0, 255));     // bottom left: blue
    EXPECT_EQ(picture.colour(27, 27), rgb(255, 0, 0));     // bottom right: red
    // Outside the destination the picture keeps its white background.
    EXPECT_EQ(picture.colour(5, 5), kWhite);
}

// A device-independent bitmap of 2 x 1 pixels as a bitmap record holds it:
// header, then masks or colour table, then the row.
struct DibLayout {
    const char* name;
    // 12 gives the short core header with 16-bit sizes. Any other value is written into the
    // 40-byte layout, so a wrong size can be claimed while the fields stay in place.
    std::uint32_t headerSize = 40;
    int bits = 24;
    std::uint32_t compression = 0;
    // Written only with the long header, as the core header has no field for it. Zero leaves the
    // table's length to the bit depth.
    std::uint32_t coloursUsed = 0;
    Bytes behindHeader; // masks, colour table and the row
    ColorRef left = 0;
    ColorRef right = 0;
    // When set, the file must be refused with this kind, and left and right are not looked at.
    std::optional<platform::MetafileFailureKind> failure = std::nullopt;
};

Bytes dibOf(const DibLayout& layout) {
    Bytes dib;
    // Appends v in n bytes, lowest first. Beyond the fourth byte it writes zeros instead of
    // shifting, because shifting a 32-bit value by 32 or more is undefined; this lets put(0, 12)
    // clear three fields at once.
    const auto put = [&dib](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            dib.push_back(static_cast<std::uint8_t>(i < 4 ? v >> (8 * i) : 0));
    };
    put(layout.headerSize, 4);
    if (layout.headerSize == 12) {
        put(2, 2); // width, height, planes, bits
        put(1, 2);
        put(1, 2);
        put(static_cast<std::uint32_t>(layout.bits), 2);
    } else {
        // Width and height take 4 bytes here, not 2. With the fields below this adds up to 40
        // bytes whatever headerSize claims.
        put(2, 4);
        put(1, 4);
        put(1, 2);
        put(static_cast<std::uint32_t>(layout.bits), 2);
        put(layout.compression, 4);
        put(0, 12); // image size, resolution
        put(layout.coloursUsed, 4);
        put(0, 4);
    }
    dib.insert(dib.end(), layout.behindHeader.begin(), layout.behindHeader.end());
    return dib;
}

// The bitmap stretched over the whole 20 x 10 picture.
Bytes stretchDibFile(const Bytes& dib) {
    // The two source pixels are stretched to 10 x 10 each, so the left one fills x 0 to 9 and the
    // right one x 10 to 19.
    return MetafileWriter{}
        .recordBytes(wmf::kStretchDib, stretchDibParameters({1, 2, 0, 0, 10, 20, 0, 0}, dib))
        .placeable(0, 0, 20, 10, 96, 0);
}

class EmbeddedBitmaps : public testing::TestWithParam<DibLayout> {};

TEST_P(EmbeddedBitmaps, AreReadWhereTheirHeaderPlacesTheRows) {
    const DibLayout& c = GetParam();
    const auto picture = platform::renderMetafile(stretchDibFile(dibOf(c)));
    // Refusals are settled first, since a failed result holds no picture to read pixels from.
    if (c.failure) {
        ASSERT_FALSE(picture.ok()) << c.name;
        EXPECT_EQ(picture.error().kind, *c.failure) << picture.error().message;
        return;
    }
    ASSERT_TRUE(picture.ok()) << c.name << ": " << picture.error().message;
    // Both points lie in the middle of their stretched pixel, well away from the seam at x = 10.
    EXPECT_EQ(picture->colour(5, 5), c.left) << c.name;
    EXPECT_EQ(picture->colour(15, 5), c.right) << c.name;
}

// Table entries and pixels are blue first. In the core case the row byte 0x40 is 01 in its top two
// bits, so the left pixel takes entry 0 (green) and the right one entry 1 (white). In the 565 case
// the row holds 0xF800 and 0x001F, all red and all blue. 256 claimed entries need 1024 bytes where
// only 12 follow. The 17 entries for 4 bits are all present, so only the limit of 16 can refuse
// them.
INSTANTIATE_TEST_SUITE_P(
    Layouts, EmbeddedBitmaps,
    testing::Values(DibLayout{.name = "rgb24",
                              .behindHeader = {0, 255, 0, 0, 0, 255, 0, 0},
                              .left = rgb(0, 255, 0),
                              .right = rgb(255, 0, 0)},
                    // Two colours used: the row follows the two entries, not 256.
                    DibLayout{.name = "eight_bits_two_colours_used",
                              .bits = 8,
                              .coloursUsed = 2,
                              .behindHeader = {0, 0, 255, 0, 255, 0, 0, 0, 0, 1, 0, 0},
                              .left = kRed,
                              .right = kBlue},
                    // A core header's table has 3 bytes an entry.
                    DibLayout{.name = "core_one_bit",
                              .headerSize = 12,
                              .bits = 1,
                              .behindHeader = {0, 255, 0, 255, 255, 255, 0x40, 0, 0, 0},
                              .left = rgb(0, 255, 0),
                              .right = kWhite},
                    // The masks follow a 40-byte header, the row follows the masks.
                    DibLayout{.name = "bit_fields_565",
                              .bits = 16,
                              .compression = 3,
                              .behindHeader = {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0, 0,
                                               0xF8, 0x1F, 0},
                              .left = kRed,
                              .right = kBlue},
                    DibLayout{.name = "table_past_the_record",
                              .bits = 8,
                              .coloursUsed = 256,
                              .behindHeader = {0, 0, 255, 0, 255, 0, 0, 0, 0, 1, 0, 0},
                              .failure = platform::MetafileFailureKind::damaged},
                    DibLayout{.name = "more_colours_than_the_depth_holds",
                              .bits = 4,
                              .coloursUsed = 17,
                              .behindHeader = Bytes(17 * 4 + 4, 0),
                              .failure = platform::MetafileFailureKind::damaged},
                    DibLayout{.name = "unknown_header_size",
                              .headerSize = 20,
                              .behindHeader = Bytes(40, 0),
                              .failure = platform::MetafileFailureKind::damaged}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Metafile, TextGoesToThePainterOrIsSkipped) {
    // The text record holds a length of 5, the letters, a zero that pads the odd length to a whole
    // 16-bit word, then y = 20 and x = 10. Reading on without the padding would put both
    // coordinates one byte off.
    const Bytes file =
        MetafileWriter{}
            .recordBytes(wmf::kTextOut, {5, 0, 'H', 'e', 'l', 'l', 'o', 0, 20, 0, 10, 0})
            .record(wmf::kRectangle, {4, 4, 0, 0})
            .placeable(0, 0, 50, 50, 96, 0);
    // With no painter given, a text record must not make the file fail.
    EXPECT_TRUE(platform::renderMetafile(file).ok());
    std::vector<platform::MetafileText> seen;
    const auto picture = platform::renderMetafile(
        file, [&seen](Bitmap&, const platform::MetafileText& text) { seen.push_back(text); });
    ASSERT_TRUE(picture.ok());
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "Hello");
    EXPECT_EQ(seen[0].x, 10);
    EXPECT_EQ(seen[0].y, 20);
}

using Kind = platform::MetafileFailureKind;

// A file that must be refused, with the kind expected and a piece of the message. Many cases share
// the kind damaged, so the piece of text shows that the intended check refused the file and not
// another one.
struct LieCase {
    const char* name;
    Bytes file;
    Kind kind;
    const char* message;
};

class MetafileLies : public testing::TestWithParam<LieCase> {};

TEST_P(MetafileLies, EndThePlayWithTheirKind) {
    const LieCase& c = GetParam();
    const auto picture = platform::renderMetafile(c.file);
    ASSERT_FALSE(picture.ok()) << c.name;
    EXPECT_EQ(picture.error().kind, c.kind) << c.name << ": " << picture.error().message;
    // Only a part of the message is looked for, so the wording around it may change freely.
    EXPECT_NE(picture.error().message.find(c.message), std::string::npos)
        << c.name << ": " << picture.error().message;
}

// Cuts bytes off the end of its own copy. The count must not exceed the file's size, or the
// unsigned subtraction wraps round to a huge size.
Bytes truncated(Bytes file, std::size_t by) {
    file.resize(file.size() - by);
    return file;
}

// Record sizes count 16-bit words and include a head of three words, so a size of 2 is too small,
// and 0x7FFFFFFF words is nearly 4 GiB. Cutting 9 bytes, an odd number, cannot end on a record
// boundary. The largest box is 65535 units each way at 1 unit per inch, or 65535 * 96 = 6,291,360
// pixels a side, whose product no longer fits 32 bits. The full table has one place for two
// brushes.
INSTANTIATE_TEST_SUITE_P(
    Files, MetafileLies,
    testing::Values(
        LieCase{.name = "checksum",
                .file = MetafileWriter{}.placeable(0, 0, 9, 9, 96, 0, true),
                .kind = Kind::damaged,
                .message = "checksum"},
        LieCase{.name = "no_units_per_inch",
                .file = MetafileWriter{}.placeable(0, 0, 9, 9, 0, 0),
                .kind = Kind::damaged,
                .message = "0 units"},
        LieCase{.name = "not_a_metafile",
                .file = Bytes(40, 7),
                .kind = Kind::notAMetafile,
                .message = "not a metafile"},
        LieCase{.name = "empty_box",
                .file = MetafileWriter{}.placeable(5, 5, 5, 9, 96, 0),
                .kind = Kind::noPixels,
                .message = "no pixels"},
        LieCase{.name = "near_2_to_the_31",
                .file = MetafileWriter{}.placeable(-32768, -32768, 32767, 32767, 1, 0),
                .kind = Kind::tooLarge,
                .message = "too large"},
        LieCase{.name = "plain_without_extent",
                .file = MetafileWriter{}.plain(0),
                .kind = Kind::damaged,
                .message = "window extent"},
        LieCase{.name = "record_past_the_end",
                .file = MetafileWriter{}
                            .rawRecord(0x7FFFFFFF, wmf::kRectangle, {1, 0, 1, 0})
                            .placeable(0, 0, 9, 9, 96, 0),
                .kind = Kind::damaged,
                .message = "past the end"},
        LieCase{
            .name = "record_below_its_head",
            .file = MetafileWriter{}.rawRecord(2, wmf::kRectangle, {}).placeable(0, 0, 9, 9, 96, 0),
            .kind = Kind::damaged,
            .message = "shorter than its head"},
        LieCase{
            .name = "cut_inside_a_record",
            .file = truncated(
                MetafileWriter{}.record(wmf::kRectangle, {4, 4, 0, 0}).placeable(0, 0, 9, 9, 96, 0),
                9),
            .kind = Kind::damaged,
            .message = "past the end"},
        LieCase{
            .name = "object_outside_the_table",
            .file = MetafileWriter{}.record(wmf::kSelectObject, {3}).placeable(0, 0, 9, 9, 96, 2),
            .kind = Kind::damaged,
            .message = "outside the object table"},
        LieCase{.name = "table_full",
                .file = MetafileWriter{}.brush(0, 0).brush(0, 0).placeable(0, 0, 9, 9, 96, 1),
                .kind = Kind::damaged,
                .message = "table is full"},
        LieCase{
            .name = "points_past_the_record",
            .file =
                MetafileWriter{}.record(wmf::kPolygon, {400, 1, 1}).placeable(0, 0, 9, 9, 96, 0),
            .kind = Kind::damaged,
            .message = "points run past"},
        LieCase{
            .name = "poly_polygon_counts_past_the_record",
            .file =
                MetafileWriter{}.record(wmf::kPolyPolygon, {300, 3}).placeable(0, 0, 9, 9, 96, 0),
            .kind = Kind::damaged,
            .message = "counts run past"},
        LieCase{.name = "parameters_missing",
                .file = MetafileWriter{}.record(wmf::kRectangle, {1}).placeable(0, 0, 9, 9, 96, 0),
                .kind = Kind::damaged,
                .message = "too short"},
        LieCase{
            .name = "text_past_the_record",
            .file = MetafileWriter{}.record(wmf::kTextOut, {90, 'a'}).placeable(0, 0, 9, 9, 96, 0),
            .kind = Kind::damaged,
            .message = "too short"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Metafile, UnknownRecordsAreSkippedBySize) {
    // The unknown record carries five words of parameters. The red rectangle after it appears only
    // if the player steps over exactly those and finds the next record's head.
    const Bitmap picture = render(redFill()
                                      .record(0x7777, {1, 2, 3, 4, 5})
                                      .record(wmf::kRectangle, {10, 10, 0, 0})
                                      .placeable(0, 0, 10, 10, 96, 2));
    EXPECT_EQ(picture.colour(5, 5), kRed);
}

TEST(Metafile, DrawingBeyondWhatItsSizeNeedsIsRefused) {
    // A 4000 x 4000 picture filled whole 20 times over: 320 million pixel
    // visits from a file of a few hundred bytes.
    MetafileWriter writer = redFill();
    // Each rectangle covers 4000 * 4000 = 16 million pixels. The frame itself is small enough to
    // be drawn, as 4096 x 4096 is accepted, so the refusal must come from the total drawing and
    // not from the size.
    for (int i = 0; i < 20; ++i)
        writer.record(wmf::kRectangle, {4000, 4000, 0, 0});
    const auto picture = platform::renderMetafile(writer.placeable(0, 0, 4000, 4000, 96, 2));
    ASSERT_FALSE(picture.ok());
    EXPECT_EQ(picture.error().kind, platform::MetafileFailureKind::tooMuchDrawing);
    EXPECT_NE(picture.error().message.find("more drawing"), std::string::npos);
}

// Files whose few bytes ask for hours of drawing or gigabytes of memory:
// each is drawn or refused with its kind (and quickly, as the hardening
// benchmark shows), the budget counting what the drawing really costs.
class HostileMetafiles : public testing::TestWithParam<test_support::HostileMetafile> {};

TEST_P(HostileMetafiles, AreDrawnOrRefusedWithTheirKind) {
    const test_support::HostileMetafile& c = GetParam();
    const auto picture = platform::renderMetafile(c.file);
    // A case without a refusal kind must be drawn, however costly it looks.
    if (!c.refusal) {
        EXPECT_TRUE(picture.ok()) << c.name << ": " << picture.error().message;
        return;
    }
    ASSERT_FALSE(picture.ok()) << c.name;
    EXPECT_EQ(picture.error().kind, *c.refusal) << c.name << ": " << picture.error().message;
    // Each refusal must also name the format at the start of its message.
    EXPECT_TRUE(picture.error().message.starts_with("WMF: ")) << picture.error().message;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileMetafiles,
                         testing::ValuesIn(test_support::hostileMetafiles()),
                         [](const auto& info) { return info.param.name; });

TEST(Metafile, AFrameBeyondWhatIsDrawnWholeGivesItsSize) {
    // One column more than the largest square the test below accepts. The error still carries the
    // size, so a caller can learn the dimensions of a picture that was not drawn.
    const auto picture =
        platform::renderMetafile(MetafileWriter{}.placeable(0, 0, 4097, 4096, 96, 0));
    ASSERT_FALSE(picture.ok());
    EXPECT_EQ(picture.error().kind, platform::MetafileFailureKind::tooLarge);
    // The extra parentheses keep the macro from splitting the braces at their comma.
    EXPECT_EQ(picture.error().size, (platform::PictureSize{4097, 4096}));
    EXPECT_TRUE(platform::renderMetafile(MetafileWriter{}.placeable(0, 0, 4096, 4096, 96, 0)).ok());
}

// The object table hands out the lowest free place, however the places
// were freed, and never hands one out twice.
TEST(MetafileObjects, NewObjectsTakeTheLowestFreePlace) {
    wmf::ObjectTable table(4);
    // Gives the colour of the brush at a place, or one of two marks: 0xFFFFFFFF when the lookup
    // fails and 0xFFFFFFFE when something other than a brush is there. Both lie above the 24-bit
    // colours, so neither can pass for a real one.
    const auto brushIn = [&table](std::uint16_t index) -> ColorRef {
        const auto object = table.at(index);
        if (!object.ok())
            return 0xFFFFFFFF;
        const auto* brush = std::get_if<wmf::Brush>(*object);
        return brush ? brush->colour : 0xFFFFFFFE;
    };
    for (const ColorRef colour : {10u, 11u, 12u})
        ASSERT_TRUE(table.create(wmf::Brush{0, colour}).ok());
    // After these removals places 0, 2 and 3 are free and 1 still holds colour 11. The next three
    // brushes must therefore go to 0, 2 and 3 in that order, although 2 was freed before 0. Were
    // place 0 listed as free twice, colour 21 would overwrite colour 20.
    ASSERT_TRUE(table.remove(2).ok());
    ASSERT_TRUE(table.remove(0).ok());
    ASSERT_TRUE(table.remove(0).ok()); // freed twice: still one free place
    ASSERT_TRUE(table.remove(3).ok()); // never taken
    ASSERT_TRUE(table.create(wmf::Brush{0, 20}).ok());
    ASSERT_TRUE(table.create(wmf::Brush{0, 21}).ok());
    ASSERT_TRUE(table.create(wmf::Brush{0, 22}).ok());
    EXPECT_EQ(brushIn(0), 20u);
    EXPECT_EQ(brushIn(1), 11u);
    EXPECT_EQ(brushIn(2), 21u);
    EXPECT_EQ(brushIn(3), 22u);
    // All four places are taken again, so a further object is refused with an error and replaces
    // none of them.
    const auto full = table.create(wmf::Brush{0, 23});
    ASSERT_FALSE(full.ok());
    EXPECT_EQ(full.error().kind, platform::MetafileFailureKind::damaged);
    // Places run from 0 to 3, so 4 is the first index outside, and both lookup and removal must
    // report it.
    EXPECT_FALSE(table.at(4).ok());
    EXPECT_FALSE(table.remove(4).ok());
}

TEST(MetafileObjects, TheLastOfAFullTableIsTheOneDrawnWith) {
    // Of 65,535 brushes the last is selected: a brush of colour 65,534.
    const auto files = test_support::hostileMetafiles();
    // The case is found by its name, so renaming it in the shared list makes the assertion below
    // fail before the iterator is used.
    const auto many = std::find_if(files.begin(), files.end(),
                                   [](const auto& f) { return f.name == "objects_65535"; });
    ASSERT_NE(many, files.end());
    const Bitmap picture = render(many->file);
    // Colours count up from 0 with the brushes, so 65534 can only come from the last one. An index
    // cut short or a table that stopped growing would show another colour here.
    EXPECT_EQ(picture.colour(500, 500), ColorRef{65534});
}

} // namespace
