// Playing a metafile's records onto a bitmap: each record is parsed into
// its value, then drawn, through the table of the records we know.

#include "platform/core/imaging/canvas_ellipse.h"
#include "platform/core/imaging/drawing_budget.h"
#include "platform/core/imaging/stretch.h"
#include "platform/core/metafiles/metafile.h"
#include "platform/core/metafiles/metafile_bitmap.h"
#include "platform/core/metafiles/metafile_objects.h"
#include "platform/core/metafiles/metafile_parse.h"
#include "platform/core/metafiles/metafile_records.h"
#include "platform/core/metafiles/metafile_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

using wmf::DeviceState;

// Saved states kept at most; further saves are ignored, as a device
// context's stack has its limits too.
constexpr std::size_t kMaxSavedStates = 1024;
// Pixel visits (drawing_budget.h) the whole play of one picture may cost: a
// part whatever its size, 32 visits a byte of the file (its records and
// points), and 64 a pixel of the target (clip-art spends 1 to 4), up to a
// ceiling little enough to end well within a second.
constexpr std::uint64_t kBaseBudget = std::uint64_t{1} << 24;
constexpr std::uint64_t kVisitsPerByte = 32;
constexpr std::uint64_t kVisitsPerPixel = 64;
constexpr std::uint64_t kDrawingBudget = std::uint64_t{1} << 28;

// Multiplies in 64 bits, so a large target does not overflow before the ceiling applies. A 1000 by
// 1000 target and a 100,000-byte file get 16,777,216 + 3,200,000 + 64,000,000 = 83,977,216 visits.
// At about 3.9 million pixels the pixel share alone brings the sum to the ceiling of 268,435,456.
std::uint64_t budgetFor(const Bitmap& target, std::size_t bytes) {
    const std::uint64_t pixels =
        static_cast<std::uint64_t>(target.width()) * static_cast<std::uint64_t>(target.height());
    return std::min(kDrawingBudget,
                    kBaseBudget + kVisitsPerByte * std::uint64_t{bytes} + kVisitsPerPixel * pixels);
}
// What a record costs beside its drawing: its head and dispatch, and the
// reading of its parameters (a point, say, in four bytes).
constexpr std::uint64_t kRecordVisits = 4;
// The division drops the remainder: ten parameter bytes cost 2 visits, and with the record's own 4
// that makes 6. Records with no parameters still cost 4, so a long run of empty ones uses up the
// budget too.
constexpr std::size_t kParameterBytesPerVisit = 4;
// A point of a curve's outline (a sine and a cosine).
constexpr std::uint64_t kCurvePointVisits = 32;
// A row of a rectangle or a picture, beside its pixels.
constexpr std::uint64_t kRowVisits = 16;
// A pixel of an embedded bitmap decoded and turned over (each pixel read and
// written on its own, twice), and one read by the stretch.
constexpr double kStoredPixelVisits = 8;
constexpr double kSourcePixelVisits = 4;

MetafileFailure tooMuchDrawing() {
    return wmf::failure(MetafileFailureKind::tooMuchDrawing,
                        "the picture takes more drawing than a picture of its size can need");
}

// Four raster operation codes have a counterpart here. Any other code, SRCCOPY's own 0x00CC0020
// among them, draws as a plain copy and is not reported as an error.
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

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. The result must fit an int, which is
// why the text code clamps its values before it calls this.
int rounded(double value) {
    return static_cast<int>(std::lround(value));
}

// Puts two opposite corners in order, so that left is not beyond right nor top beyond bottom, even
// where the mapping mirrors an axis or a record gives its corners the other way round.
BoxF boxBetween(PointF a, PointF b) {
    return BoxF{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// What the records do to the picture and to the device context, one
// function a record kind, each taking the record's parsed value.
class Player {
public:
    // The target and the text painter are kept as references, so both must outlive the player. The
    // mapping starts with the header's frame as the window and the whole target as the viewport,
    // so a file that sets no window of its own still has a mapping to draw with. Later records
    // replace these values.
    Player(const MetafileHeader& header, std::size_t bytes, Bitmap& target,
           const MetafileTextPainter& text)
        : target_(target), text_(text), objects_(static_cast<std::size_t>(header.objectCount)),
          budget_(budgetFor(target, bytes)) {
        state_.windowOrigin = {static_cast<double>(header.left), static_cast<double>(header.top)};
        state_.windowExtent = {static_cast<double>(header.right - header.left),
                               static_cast<double>(header.bottom - header.top)};
        state_.viewportExtent = {static_cast<double>(target.width()),
                                 static_cast<double>(target.height())};
    }

    MetafileResult<void> setWindowOrigin(const wmf::PointRecord& r) {
        state_.windowOrigin = logical(r.point);
        return {};
    }
    MetafileResult<void> setWindowExtent(const wmf::PointRecord& r) {
        state_.windowExtent = logical(r.point);
        return {};
    }
    // The sum is kept in doubles, so repeated offsets can go beyond the 16-bit range of a single
    // record's values without wrapping.
    MetafileResult<void> offsetWindowOrigin(const wmf::PointRecord& r) {
        state_.windowOrigin.x += r.point.x;
        state_.windowOrigin.y += r.point.y;
        return {};
    }
    MetafileResult<void> setViewportOrigin(const wmf::PointRecord& r) {
        state_.viewportOrigin = logical(r.point);
        return {};
    }
    MetafileResult<void> setViewportExtent(const wmf::PointRecord& r) {
        state_.viewportExtent = logical(r.point);
        return {};
    }
    // Modes other than isotropic are all kept as anisotropic, so those with fixed physical units
    // also go by the window and viewport extents.
    MetafileResult<void> setMapMode(const wmf::WordRecord& r) {
        state_.mapMode = r.value == wmf::kMapIsotropic ? wmf::kMapIsotropic : wmf::kMapAnisotropic;
        return {};
    }
    // Only the value 2 selects winding; any other word gives alternate. The mode is read when a
    // shape is filled, so it affects later records and not what is already drawn.
    MetafileResult<void> setPolyFillMode(const wmf::WordRecord& r) {
        state_.fillMode = r.value == 2 ? FillMode::winding : FillMode::alternate;
        return {};
    }
    // The word is kept as stored, without a check; bitmap() decides what it means when a picture
    // is stretched.
    MetafileResult<void> setStretchMode(const wmf::WordRecord& r) {
        state_.stretchMode = r.value;
        return {};
    }
    MetafileResult<void> setTextAlign(const wmf::WordRecord& r) {
        state_.textAlign = r.value;
        return {};
    }
    MetafileResult<void> setTextColour(const wmf::ColourRecord& r) {
        state_.textColour = r.colour;
        return {};
    }
    MetafileResult<void> setBackgroundColour(const wmf::ColourRecord& r) {
        state_.backgroundColour = r.colour;
        return {};
    }
    MetafileResult<void> saveState(const wmf::NoParameters&);
    MetafileResult<void> restoreState(const wmf::WordRecord& r);

    MetafileResult<void> createPen(const wmf::Pen& pen) { return createObject(pen); }
    MetafileResult<void> createBrush(const wmf::Brush& brush) { return createObject(brush); }
    MetafileResult<void> createFont(const wmf::Font& font) { return createObject(font); }
    // Later records name objects by index, so an object that is not drawn with must still be put
    // in the table, or the indices after it would no longer agree with the file.
    MetafileResult<void> createOther(const wmf::NoParameters&) {
        return createObject(wmf::OtherObject{});
    }
    MetafileResult<void> selectObject(const wmf::WordRecord& r);
    MetafileResult<void> deleteObject(const wmf::WordRecord& r);

    // The position stays in logical units and is mapped when lineTo() draws, so a change of window
    // or viewport between the two moves the start of the line as well.
    MetafileResult<void> moveTo(const wmf::PointRecord& r) {
        state_.position = logical(r.point);
        return {};
    }
    MetafileResult<void> lineTo(const wmf::PointRecord& r);
    MetafileResult<void> polygon(const wmf::PolyRecord& r) { return drawPoly(r, true); }
    MetafileResult<void> polyline(const wmf::PolyRecord& r) { return drawPoly(r, false); }
    MetafileResult<void> polyPolygon(const wmf::PolyRecord& r) { return drawPoly(r, true); }
    MetafileResult<void> rectangle(const wmf::BoxRecord& r);
    MetafileResult<void> ellipse(const wmf::BoxRecord& r) {
        return drawCurve(ellipseOutline(deviceBox(r.left, r.top, r.right, r.bottom)), true, true);
    }
    // The corner's size is a length and not a point, so it is scaled without the origins. The
    // absolute value keeps it positive when an axis is mirrored.
    MetafileResult<void> roundRectangle(const wmf::BoxRecord& r) {
        return drawCurve(roundRectOutline(deviceBox(r.left, r.top, r.right, r.bottom),
                                          std::abs(r.cornerWidth * state_.scaleX()),
                                          std::abs(r.cornerHeight * state_.scaleY())),
                         true, true);
    }
    // An arc is an open line: it is neither filled nor joined up. chord() takes the same points,
    // but fills them and closes the outline with a straight line between the ends.
    MetafileResult<void> arc(const wmf::ArcRecord& r) {
        return drawCurve(arcPoints(r), false, false);
    }
    MetafileResult<void> chord(const wmf::ArcRecord& r) {
        return drawCurve(arcPoints(r), true, true);
    }
    MetafileResult<void> pie(const wmf::ArcRecord& r);
    MetafileResult<void> text(const wmf::TextRecord& r);
    MetafileResult<void> bitmap(const wmf::BitmapRecord& r);

    // What reading and dispatching a record costs.
    MetafileResult<void> chargeRecord(const wmf::RecordView& record) {
        return spend(kRecordVisits + record.parameters.size() / kParameterBytesPerVisit);
    }

private:
    static PointF logical(wmf::LogicalPoint p) {
        return PointF{static_cast<double>(p.x), static_cast<double>(p.y)};
    }
    PointF device(double x, double y) const { return state_.toDevice(x, y); }
    // Maps the two corners first and orders them afterwards. Ordering the logical values would not
    // be enough, since a negative scale swaps them again.
    BoxF deviceBox(double left, double top, double right, double bottom) const {
        return boxBetween(device(left, top), device(right, bottom));
    }
    std::vector<PointF> arcPoints(const wmf::ArcRecord& r) const {
        return arcOutline(deviceBox(r.left, r.top, r.right, r.bottom), device(r.start.x, r.start.y),
                          device(r.end.x, r.end.y));
    }

    // Turns a refusal by the budget into the failure that ends the play. The drawing functions
    // call it, or ask the budget themselves, ahead of the work they pay for.
    MetafileResult<void> spend(std::uint64_t visits) {
        if (!budget_.spend(visits))
            return tooMuchDrawing();
        return {};
    }
    // The pixels of the area the box covers on the target, and its rows.
    MetafileResult<void> spendOnArea(double left, double top, double right, double bottom);
    MetafileResult<void> drawPoly(const wmf::PolyRecord& r, bool closed);
    MetafileResult<void> drawShape(const std::vector<std::vector<PointF>>& areas, bool fill,
                                   bool outlineClosed);
    // The charge reads the outline's size, so it has to come before the outline is moved away. An
    // outline of 100 points costs 3,200 visits here, and drawShape() then passes the budget on for
    // the filling and the lines.
    MetafileResult<void> drawCurve(std::vector<PointF> outline, bool fill, bool outlineClosed) {
        MORVANE_TRY_VOID(spend(std::uint64_t{outline.size()} * kCurvePointVisits));
        return drawShape({std::move(outline)}, fill, outlineClosed);
    }
    MetafileResult<void> createObject(wmf::Object object) {
        return objects_.create(std::move(object));
    }
    int penPixels() const;

    Bitmap& target_;
    const MetafileTextPainter& text_;
    // The table and the current state are separate: selecting copies an object out of the table
    // into state_. Saving and restoring states therefore leaves the table as it is.
    wmf::ObjectTable objects_;
    DeviceState state_;
    std::vector<DeviceState> saved_;
    // One budget serves the whole play, so many cheap records can exhaust it just as one costly
    // record can.
    DrawingBudget budget_;
};

// Counts only what lies on the target, as nothing outside it is written. On a 100 by 100 target, a
// box from (-50, 10) to (50, 20) is cut to 50 columns and 10 rows and costs 10 * (50 + 16) = 660.
// A box wholly above or below the target has no rows and costs nothing. The corners may come in
// either order.
MetafileResult<void> Player::spendOnArea(double left, double top, double right, double bottom) {
    const auto width = static_cast<double>(target_.width());
    const auto height = static_cast<double>(target_.height());
    const double x0 = std::clamp(std::min(left, right), 0.0, width);
    const double x1 = std::clamp(std::max(left, right), 0.0, width);
    const double y0 = std::clamp(std::min(top, bottom), 0.0, height);
    const double y1 = std::clamp(std::max(top, bottom), 0.0, height);
    const double rows = std::ceil(y1 - y0);
    if (!budget_.spendArea(rows * (std::ceil(x1 - x0) + static_cast<double>(kRowVisits))))
        return tooMuchDrawing();
    return {};
}

// The pen's width follows the horizontal scale alone. A width of 20 at a scale of 0.25 gives 5
// pixels. A width of 0, or one that rounds to 0, still draws a line of one pixel, and 4096 is the
// upper bound.
int Player::penPixels() const {
    const double width = std::abs(state_.pen.width * state_.scaleX());
    return static_cast<int>(std::clamp(std::lround(width), 1L, 4096L));
}

// Fills first and outlines after, so the pen's line lies on top of the brush's colour. The areas
// are filled in a single call, which lets the fill mode decide where they overlap, while each one
// is outlined by itself. A failure can leave part of the shape on the target.
MetafileResult<void> Player::drawShape(const std::vector<std::vector<PointF>>& areas, bool fill,
                                       bool outlineClosed) {
    if (fill && state_.brush.visible() &&
        !fillPolygons(target_, areas, state_.fillMode, state_.brush.colour, budget_))
        return tooMuchDrawing();
    if (state_.pen.visible())
        for (const auto& area : areas)
            if (!drawPolyline(target_, area, outlineClosed, state_.pen.colour, penPixels(),
                              budget_))
                return tooMuchDrawing();
    return {};
}

// The one flag decides both things: a polygon is filled and joined back to its first point, a
// polyline neither. The current position is not used or moved, unlike in lineTo().
MetafileResult<void> Player::drawPoly(const wmf::PolyRecord& r, bool closed) {
    std::vector<std::vector<PointF>> areas;
    areas.reserve(r.polygons.size());
    for (const auto& polygon : r.polygons) {
        std::vector<PointF> points;
        points.reserve(polygon.size());
        for (const wmf::LogicalPoint p : polygon)
            points.push_back(device(p.x, p.y));
        areas.push_back(std::move(points));
    }
    return drawShape(areas, closed, closed);
}

// Both ends are mapped before the position changes, since the line starts at the old one. The
// position then moves to the new point even when the pen is invisible, so that a chain of line-to
// records stays connected.
MetafileResult<void> Player::lineTo(const wmf::PointRecord& r) {
    const PointF to = logical(r.point);
    const std::vector<PointF> line{device(state_.position.x, state_.position.y),
                                   device(to.x, to.y)};
    state_.position = to;
    return drawShape({line}, false, false);
}

MetafileResult<void> Player::rectangle(const wmf::BoxRecord& r) {
    const BoxF box = deviceBox(r.left, r.top, r.right, r.bottom);
    // The right and bottom edges lie outside the rectangle's pixels.
    const std::vector<PointF> outline{{box.left, box.top},
                                      {box.right - 1, box.top},
                                      {box.right - 1, box.bottom - 1},
                                      {box.left, box.bottom - 1}};
    // With no visible brush, drawShape() skips the fill and draws just the outline. With one, the
    // inside is painted as a plain rectangle of whole pixels instead of going through the polygon
    // filler, and the outline follows on top. A box from 10 to 20 has its outline at 10 and 19.
    if (!state_.brush.visible())
        return drawShape({outline}, true, true);
    // fillRect() is not given the budget, so its cost has to be charged here, before it runs.
    MORVANE_TRY_VOID(spendOnArea(box.left, box.top, box.right, box.bottom));
    fillRect(target_,
             Rect{rounded(box.left), rounded(box.top), rounded(box.right), rounded(box.bottom)},
             state_.brush.colour);
    return drawShape({outline}, false, true);
}

MetafileResult<void> Player::pie(const wmf::ArcRecord& r) {
    const BoxF box = deviceBox(r.left, r.top, r.right, r.bottom);
    std::vector<PointF> outline = arcPoints(r);
    // The box's centre goes in as the last point, so the line from the arc's end to it and the
    // closing line back to the arc's start form the two straight sides. A box from (0, 0) to (100,
    // 50) has its centre at (50, 25).
    outline.push_back({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
    return drawShape({outline}, true, true);
}

// The copy holds the whole drawing state: mapping, position, modes, colours, and the selected pen,
// brush and font. A save beyond the limit is dropped without an error.
MetafileResult<void> Player::saveState(const wmf::NoParameters&) {
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(state_);
    return {};
}

// Negative: that many states back; positive: the state of that number.
MetafileResult<void> Player::restoreState(const wmf::WordRecord& r) {
    const auto which = static_cast<std::int16_t>(r.value);
    // keep is the index of the state to restore, and also the number of saved states left
    // afterwards. With three saved, -1 gives 2 (the newest), 2 gives 1 (the second), and -5 is
    // held to 0 (the oldest). 0 and 5 both give 3, which restores nothing, as does any value when
    // nothing is saved.
    const std::size_t keep =
        which < 0 ? saved_.size() - std::min<std::size_t>(saved_.size(), -which)
                  : std::min<std::size_t>(saved_.size(), which > 0 ? which - 1 : saved_.size());
    if (keep < saved_.size()) {
        // The state is copied out before the resize destroys it. The states saved after it go as
        // well, so they cannot be restored later.
        state_ = saved_[keep];
        saved_.resize(keep);
    }
    return {};
}

MetafileResult<void> Player::selectObject(const wmf::WordRecord& r) {
    // An index the table refuses ends the play with its error. Otherwise the object is copied into
    // the state, so deleting it from the table later does not change what is being drawn with.
    MORVANE_TRY(const wmf::Object* object, objects_.at(r.value));
    if (const auto* pen = std::get_if<wmf::Pen>(object))
        state_.pen = *pen;
    else if (const auto* brush = std::get_if<wmf::Brush>(object))
        state_.brush = *brush;
    else if (const auto* font = std::get_if<wmf::Font>(object))
        state_.font = *font;
    else if (std::holds_alternative<wmf::OtherObject>(*object))
        state_.brush.style = 1; // a pattern brush we do not draw with
    return {};
}

MetafileResult<void> Player::deleteObject(const wmf::WordRecord& r) {
    return objects_.remove(r.value);
}

MetafileResult<void> Player::text(const wmf::TextRecord& r) {
    // Without a text painter the record is skipped, and nothing beyond the record's own cost is
    // charged.
    if (!text_)
        return {};
    const PointF at = device(r.at.x, r.at.y);
    MetafileText text;
    // Extreme mappings can put the point far beyond an int's range, so it is clamped before it is
    // rounded.
    text.x = rounded(std::clamp(at.x, -1e6, 1e6));
    text.y = rounded(std::clamp(at.y, -1e6, 1e6));
    text.text.assign(r.text.begin(), r.text.end());
    // The scale is taken without its sign but the font height keeps its own, so the painter can
    // still tell a negative height from a positive one.
    text.fontHeight =
        rounded(std::clamp(state_.font.height * std::abs(state_.scaleY()), -4096.0, 4096.0));
    text.weight = state_.font.weight;
    text.italic = state_.font.italic;
    text.escapementTenths = state_.font.escapement;
    text.charset = state_.font.charset;
    text.faceName = state_.font.faceName;
    text.align = state_.textAlign;
    text.colour = state_.textColour;
    // Whatever the alignment, the characters (none wider than high) lie
    // within a box of the text's length and the font's height around the
    // point.
    const double size = std::max(std::abs(static_cast<double>(text.fontHeight)), 1.0);
    const double length = size * static_cast<double>(r.text.size());
    // The painter is not handed the budget, so the text is paid for before it is called. Ten bytes
    // at a height of 20 cost 11 visits, then a box reaching 200 pixels to either side and 20 up
    // and down: 40 * (400 + 16) = 16,640 if it lies wholly on the target.
    MORVANE_TRY_VOID(spend(std::uint64_t{r.text.size()} + 1));
    MORVANE_TRY_VOID(spendOnArea(at.x - length, at.y - size, at.x + length, at.y + size));
    text_(target_, text);
    return {};
}

MetafileResult<void> Player::bitmap(const wmf::BitmapRecord& r) {
    if (!r.drawn)
        return {};
    // A bitmap set to the device keeps its own size in pixels.
    const double width = r.unscaled ? r.width / std::max(std::abs(state_.scaleX()), 1e-9) : r.width;
    const double height =
        r.unscaled ? r.height / std::max(std::abs(state_.scaleY()), 1e-9) : r.height;
    const PointF a = device(r.x, r.y);
    const PointF b = device(r.x + width, r.y + height);
    // The bitmap is decoded and turned whole, then the part stretched
    // is read and the covered part of the target written.
    const PictureSize stored = wmf::recordBitmapSize(r.dib);
    if (!budget_.spendArea(kStoredPixelVisits * static_cast<double>(stored.width) *
                           (static_cast<double>(stored.height) + kRowVisits)))
        return tooMuchDrawing();
    // A record may ask for more than the bitmap holds, or give a negative size. The charge goes by
    // the size without its sign, and by no more than the stored width and height.
    const double sourceWidth = std::min<double>(std::abs(r.sourceWidth), stored.width);
    const double sourceHeight = std::min<double>(std::abs(r.sourceHeight), stored.height);
    if (!budget_.spendArea(kSourcePixelVisits * sourceWidth * (sourceHeight + kRowVisits)))
        return tooMuchDrawing();
    MORVANE_TRY_VOID(spendOnArea(a.x, a.y, b.x, b.y));
    // Decoding waits until the three charges for storing, reading and writing have gone through. A
    // bitmap that cannot be decoded ends the play with the decoder's failure.
    MORVANE_TRY(const Bitmap picture, wmf::decodeRecordBitmap(r.dib));
    // Device-independent rows count from the bottom: the source rectangle's
    // y is measured from the picture's last row.
    const int top = picture.height() - (r.sourceY + r.sourceHeight);
    const Bitmap source = wmf::mirrored(picture, b.x < a.x, b.y < a.y);
    const Rect from{r.sourceX, top, r.sourceX + r.sourceWidth, top + r.sourceHeight};
    // The second corner may lie to the left of or above the first, through a negative size or a
    // mirrored mapping, so the destination is put in order here.
    const Rect to{rounded(std::min(a.x, b.x)), rounded(std::min(a.y, b.y)),
                  rounded(std::max(a.x, b.x)), rounded(std::max(a.y, b.y))};
    // 4 and 3 are told apart; every other stored word, including values that name no mode, becomes
    // BLACKONWHITE.
    const StretchMode mode = state_.stretchMode == 4   ? StretchMode::HALFTONE
                             : state_.stretchMode == 3 ? StretchMode::COLORONCOLOR
                                                       : StretchMode::BLACKONWHITE;
    stretchBlt(target_, to, source, from, mode, rasterOpOf(r.rop));
    return {};
}

// The table of the records we play: a parse function and a draw function
// for each, sorted by record number. Records not in it (clipping, palettes,
// escapes, old device-dependent bitmaps) are passed over by their size.
using RecordPlay = MetafileResult<void> (*)(Player&, const wmf::RecordView&);

// Gives each pair of parser and draw function one common signature, so that the table can hold
// plain function pointers. A parser's result type must suit the draw function, which the compiler
// checks for each entry. When parsing fails the draw function is not called, so a damaged record
// leaves the state and the target as they were.
template <auto parse, auto draw>
MetafileResult<void> parseThenDraw(Player& player, const wmf::RecordView& record) {
    MORVANE_TRY(const auto parsed, parse(record));
    return (player.*draw)(parsed);
}

struct RecordEntry {
    std::uint16_t function;
    RecordPlay play;
};

using namespace wmf;
// A new record needs its entry at the place its number gives it, or the build stops at the
// assertion below. Records that differ only in their layout share a draw function: both kinds of
// text-out go to text(), and the four bitmap records go to bitmap(). Palettes, pattern brushes and
// regions are entered only to take their place among the objects.
constexpr RecordEntry kRecordTable[] = {
    {kSaveDc, parseThenDraw<parseNothing, &Player::saveState>},
    {kCreatePalette, parseThenDraw<parseNothing, &Player::createOther>},
    {kSetMapMode, parseThenDraw<parseWord, &Player::setMapMode>},
    {kSetPolyFillMode, parseThenDraw<parseWord, &Player::setPolyFillMode>},
    {kSetStretchBltMode, parseThenDraw<parseWord, &Player::setStretchMode>},
    {kRestoreDc, parseThenDraw<parseWord, &Player::restoreState>},
    {kSelectObject, parseThenDraw<parseWord, &Player::selectObject>},
    {kSetTextAlign, parseThenDraw<parseWord, &Player::setTextAlign>},
    {kDibCreatePatternBrush, parseThenDraw<parseNothing, &Player::createOther>},
    {kDeleteObject, parseThenDraw<parseWord, &Player::deleteObject>},
    {kCreatePatternBrush, parseThenDraw<parseNothing, &Player::createOther>},
    {kSetBkColor, parseThenDraw<parseColour, &Player::setBackgroundColour>},
    {kSetTextColor, parseThenDraw<parseColour, &Player::setTextColour>},
    {kSetWindowOrg, parseThenDraw<parsePoint, &Player::setWindowOrigin>},
    {kSetWindowExt, parseThenDraw<parsePoint, &Player::setWindowExtent>},
    {kSetViewportOrg, parseThenDraw<parsePoint, &Player::setViewportOrigin>},
    {kSetViewportExt, parseThenDraw<parsePoint, &Player::setViewportExtent>},
    {kOffsetWindowOrg, parseThenDraw<parsePoint, &Player::offsetWindowOrigin>},
    {kLineTo, parseThenDraw<parsePoint, &Player::lineTo>},
    {kMoveTo, parseThenDraw<parsePoint, &Player::moveTo>},
    {kCreatePenIndirect, parseThenDraw<parsePen, &Player::createPen>},
    {kCreateFontIndirect, parseThenDraw<parseFont, &Player::createFont>},
    {kCreateBrushIndirect, parseThenDraw<parseBrush, &Player::createBrush>},
    {kPolygon, parseThenDraw<parsePoly, &Player::polygon>},
    {kPolyline, parseThenDraw<parsePoly, &Player::polyline>},
    {kEllipse, parseThenDraw<parseBox, &Player::ellipse>},
    {kRectangle, parseThenDraw<parseBox, &Player::rectangle>},
    {kTextOut, parseThenDraw<parseText, &Player::text>},
    {kPolyPolygon, parseThenDraw<parsePolyPolygon, &Player::polyPolygon>},
    {kRoundRect, parseThenDraw<parseBox, &Player::roundRectangle>},
    {kCreateRegion, parseThenDraw<parseNothing, &Player::createOther>},
    {kArc, parseThenDraw<parseArc, &Player::arc>},
    {kPie, parseThenDraw<parseArc, &Player::pie>},
    {kChord, parseThenDraw<parseArc, &Player::chord>},
    {kDibBitBlt, parseThenDraw<parseDibBlt, &Player::bitmap>},
    {kExtTextOut, parseThenDraw<parseExtendedText, &Player::text>},
    {kDibStretchBlt, parseThenDraw<parseDibBlt, &Player::bitmap>},
    {kSetDibToDev, parseThenDraw<parseSetDibToDevice, &Player::bitmap>},
    {kStretchDib, parseThenDraw<parseStretchDib, &Player::bitmap>},
};

// Checked while compiling, so it costs nothing when playing. Equal neighbours would pass this
// test, and the lookup would then reach only the first of them, so a number belongs in the table
// once.
constexpr bool sortedByFunction() {
    return std::is_sorted(
        std::begin(kRecordTable), std::end(kRecordTable),
        [](const RecordEntry& a, const RecordEntry& b) { return a.function < b.function; });
}
static_assert(sortedByFunction(), "the record table is looked up by binary search");

RecordPlay playerFor(std::uint16_t function) {
    const auto* found = std::lower_bound(
        std::begin(kRecordTable), std::end(kRecordTable), function,
        [](const RecordEntry& entry, std::uint16_t wanted) { return entry.function < wanted; });
    // The search gives the first entry not below the wanted number, which need not be that number:
    // 0x0102 is not in the table and lands on 0x0103. The end is tested before the entry is read,
    // as a number above the last one lands there.
    return found != std::end(kRecordTable) && found->function == function ? found->play : nullptr;
}

} // namespace

// The header must come from these same bytes, since it says where the first record starts. Drawing
// goes straight onto the target, so after a failure the target keeps what the earlier records
// drew. Records are played strictly in file order, because each depends on the state and objects
// left by those before it.
MetafileResult<void> playMetafile(std::span<const std::uint8_t> bytes, const MetafileHeader& header,
                                  Bitmap& target, const MetafileTextPainter& text) {
    Player player(header, bytes.size(), target, text);
    wmf::RecordWalker walker(bytes, header.firstRecord);
    while (!walker.done()) {
        MORVANE_TRY(const wmf::RecordView record, walker.next());
        MORVANE_TRY_VOID(player.chargeRecord(record));
        // An unknown record is no error: the walker has already moved past it by its size.
        if (const RecordPlay play = playerFor(record.function)) {
            MORVANE_TRY_VOID(play(player, record));
        }
    }
    return {};
}

MetafileResult<Bitmap> renderMetafile(std::span<const std::uint8_t> bytes,
                                      const MetafileTextPainter& text) {
    MORVANE_TRY(const MetafileHeader header, readMetafileHeader(bytes));
    // Every record's size is checked before the picture is allocated, so a
    // broken file costs nothing of its declared size.
    for (wmf::RecordWalker walker(bytes, header.firstRecord); !walker.done();) {
        MORVANE_TRY(const wmf::RecordView record, walker.next());
        (void)record;
    }
    const PictureSize size{static_cast<std::uint64_t>(header.width),
                           static_cast<std::uint64_t>(header.height)};
    // The limit is tested before the bitmap is allocated, with the product taken in 64 bits. The
    // failure carries the size, so the caller can tell how large the picture wanted to be.
    if (size.width * size.height > kMaxMetafilePixels)
        return wmf::failure(MetafileFailureKind::tooLarge,
                            "the picture is too large to draw (" +
                                pictureSizeText(size.width, size.height) + ")",
                            size);
    // A new bitmap starts white.
    Bitmap picture(header.width, header.height, PixelFormat::pf24bit);
    picture.fill(rgb(255, 255, 255));
    // If the play fails, its error is returned and the partly drawn picture is dropped, so a
    // caller gets either a picture played to its end or a failure.
    MORVANE_TRY_VOID(playMetafile(bytes, header, picture, text));
    return picture;
}

} // namespace platform
