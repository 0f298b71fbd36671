/*
 * Turns polygons and polylines into horizontal pixel spans on a Bitmap. A fill becomes a list of
 * edges sorted from the top down; a sweep over the rows finds where edges cross the row's centre
 * line and hands the stretches between crossings to a span filler. Wide polylines go through the
 * same sweep as one four-cornered polygon per segment, while thin ones use drawLine. Work is
 * charged to a DrawingBudget before it is done, and a refused charge ends the call with false,
 * leaving what was already painted. The overloads without a budget run the same code with an
 * unlimited one.
 */
#include "platform/core/imaging/canvas_polygon.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace platform {

namespace {

// What work costs beside the pixels it fills, in pixel visits (see
// drawing_budget.h): starting a span, starting a segment of a polyline,
// and a step of a thin line (a pixel set on its own).
constexpr std::uint64_t kSpanVisits = 16;
constexpr std::uint64_t kSegmentVisits = 8;
// A thin segment of 10 steps is charged 8 + 4 * 10 = 48 visits.
constexpr std::uint64_t kLineStepVisits = 4;

// Sorting n items: a comparison and a move cost about two visits.
std::uint64_t sortVisits(std::size_t n) {
    // bit_width stands in for the logarithm: 8 items give 2 * 8 * 4 = 64, and no items cost
    // nothing.
    return 2 * std::uint64_t{n} * static_cast<std::uint64_t>(std::bit_width(n));
}

// A polygon side stored top end first, so y0 < y1 holds whichever way the side was drawn;
// direction keeps the original sense for the winding rule.
struct Edge {
    double x0, y0, x1, y1;
    int direction; // +1 downwards, -1 upwards
};

struct Crossing {
    double x;
    int direction;
};

// Keeps coordinates where int conversions stay defined, far outside any bitmap.
double bounded(double value) {
    // Infinities and NaN become 0, since clamp would let a NaN through to the int casts.
    constexpr double limit = 1 << 24;
    if (!std::isfinite(value))
        return 0;
    return std::clamp(value, -limit, limit);
}

std::vector<Edge> edgesOf(std::span<const std::vector<PointF>> polygons) {
    std::vector<Edge> edges;
    for (const auto& polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        // The modulo joins the last point back to the first, so callers need not repeat the
        // starting point.
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF a = polygon[i];
            const PointF b = polygon[(i + 1) % polygon.size()];
            const double ay = bounded(a.y), by = bounded(b.y);
            // Horizontal sides are dropped: the sides next to them already bound the rows, and a
            // zero height would divide by zero when the crossing is worked out.
            if (ay == by)
                continue;
            if (ay < by)
                edges.push_back({bounded(a.x), ay, bounded(b.x), by, 1});
            else
                edges.push_back({bounded(b.x), by, bounded(a.x), ay, -1});
        }
    }
    return edges;
}

// Fills spans of one row with one colour, the bytes fillRect would write:
// the colour's stored form is worked out once, and a run of it grown to the
// widest span so far is copied into each span.
class SpanFiller {
public:
    SpanFiller(Bitmap& target, ColorRef colour)
        : target_(target), paletted_(isPaletted(target.pixelFormat())),
          bytes_(static_cast<std::size_t>(target.bitsPerPixel() / 8)) {
        // A one-pixel bitmap with the target's format and palette does the colour conversion,
        // giving either a palette index or the bytes of one pixel.
        Bitmap sample(1, 1, target.pixelFormat());
        sample.setPalette(target.palette());
        sample.setColour(0, 0, colour);
        if (paletted_) {
            index_ = sample.index(0, 0);
        } else {
            const auto stored = sample.scanLine(0);
            stored_.assign(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(bytes_));
        }
    }

    int width() const { return target_.width(); }

    // Pixels whose centres lie in [from, to) on row y, within the budget.
    bool fill(int y, double from, double to, DrawingBudget& budget) {
        // Pixel x has its centre at x + 0.5, so a span from 2.5 to 5.2 gives ceil(2.0) = 2 and
        // ceil(4.7) = 5, filling pixels 2, 3 and 4. Spans that meet at a crossing therefore share
        // no pixel.
        const double left = std::ceil(from - 0.5);
        const double right = std::ceil(to - 0.5);
        const int x0 = static_cast<int>(std::max(left, 0.0));
        const int x1 = static_cast<int>(std::min(right, static_cast<double>(width())));
        if (x1 <= x0)
            return true;
        // Charged after clipping, so a span that covers no pixel centre inside the bitmap is free.
        if (!budget.spend(kSpanVisits + static_cast<std::uint64_t>(x1 - x0)))
            return false;
        if (paletted_) {
            for (int x = x0; x < x1; ++x)
                target_.setIndex(x, y, index_);
            return true;
        }
        const std::size_t length = bytes_ * static_cast<std::size_t>(x1 - x0);
        // The run only grows and is kept between calls, so later spans of the same or a smaller
        // width need just the copy.
        while (run_.size() < length)
            run_.insert(run_.end(), stored_.begin(), stored_.end());
        std::copy_n(run_.begin(), length,
                    target_.scanLine(y).begin() +
                        static_cast<std::ptrdiff_t>(bytes_ * static_cast<std::size_t>(x0)));
        return true;
    }

private:
    // Held by reference: the bitmap has to outlive the filler.
    Bitmap& target_;
    bool paletted_;
    std::size_t bytes_;
    int index_ = 0;
    std::vector<std::uint8_t> stored_;
    std::vector<std::uint8_t> run_;
};

bool fillWith(SpanFiller& filler, int height, std::span<const std::vector<PointF>> polygons,
              FillMode mode, DrawingBudget& budget);

// Steps of a one-pixel line, as drawLine takes them.
std::uint64_t lineSteps(int x0, int y0, int x1, int y1) {
    // The longer axis moves on every step of drawLine, so (0, 0) to (5, 2) takes 5 steps. Steps
    // outside the bitmap count too, because drawLine still walks them.
    return static_cast<std::uint64_t>(
        std::max(std::labs(static_cast<long>(x1) - x0), std::labs(static_cast<long>(y1) - y0)));
}

} // namespace

void fillPolygons(Bitmap& target, std::span<const std::vector<PointF>> polygons, FillMode mode,
                  ColorRef colour) {
    DrawingBudget unlimited = DrawingBudget::unlimited();
    (void)fillPolygons(target, polygons, mode, colour, unlimited);
}

bool fillPolygons(Bitmap& target, std::span<const std::vector<PointF>> polygons, FillMode mode,
                  ColorRef colour, DrawingBudget& budget) {
    if (target.empty())
        return true;
    SpanFiller filler(target, colour);
    return fillWith(filler, target.height(), polygons, mode, budget);
}

namespace {

bool fillWith(SpanFiller& filler, int height, std::span<const std::vector<PointF>> polygons,
              FillMode mode, DrawingBudget& budget) {
    std::size_t points = 0;
    for (const auto& polygon : polygons)
        points += polygon.size();
    // Paid before the edge list is built; a point yields at most one edge, so the point count
    // bounds the sort.
    if (!budget.spend(sortVisits(points) + 1))
        return false;
    std::vector<Edge> edges = edgesOf(polygons);
    if (edges.empty())
        return true;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    double top = edges.front().y0, bottom = top;
    for (const Edge& e : edges)
        bottom = std::max(bottom, e.y1);
    // The first row whose centre is at or below the top, and one past the last row whose centre is
    // above the bottom: 1.5 to 4.2 gives rows 1 to 3. Clipping to the bitmap here keeps the sweep
    // off rows that cannot be seen.
    const int firstRow = static_cast<int>(std::max(0.0, std::ceil(top - 0.5)));
    const int lastRow =
        static_cast<int>(std::min(static_cast<double>(height), std::ceil(bottom - 0.5)));

    // Points into edges, which must not be resized or reordered from here on.
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    for (int y = firstRow; y < lastRow; ++y) {
        const double centre = y + 0.5;
        // The sort by y0 lets next move forward only; edges that begin above the bitmap all join
        // on the first row.
        while (next < edges.size() && edges[next].y0 <= centre)
            active.push_back(&edges[next++]);
        if (!budget.spend(std::uint64_t{active.size()} + 1))
            return false;
        // An edge counts while y0 <= centre < y1, so where one side ends and the next carries on
        // downwards exactly on a centre line, the crossing is counted once.
        std::erase_if(active, [centre](const Edge* e) { return e->y1 <= centre; });
        crossings.clear();
        for (const Edge* e : active) {
            if (e->y0 > centre)
                continue;
            // For an edge from (0, 0) to (10, 4), row 1 has its centre at 1.5, so t = 0.375 and
            // the crossing is at x = 3.75.
            const double t = (centre - e->y0) / (e->y1 - e->y0);
            crossings.push_back({e->x0 + t * (e->x1 - e->x0), e->direction});
        }
        if (!budget.spend(sortVisits(crossings.size())))
            return false;
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            // Alternate mode merely counts crossings and fills after odd ones. Two nested squares
            // drawn the same way cross as +1, +1, -1, -1: winding gives 1, 2, 1 and fills
            // throughout, while alternate gives 1, 2, 3 and leaves the inner square open.
            winding += mode == FillMode::alternate ? 1 : crossings[i].direction;
            const bool inside = mode == FillMode::alternate ? (winding % 2) != 0 : winding != 0;
            if (inside && !filler.fill(y, crossings[i].x, crossings[i + 1].x, budget))
                return false;
        }
    }
    return true;
}

} // namespace

void drawPolyline(Bitmap& target, std::span<const PointF> points, bool closed, ColorRef colour,
                  int penWidth) {
    DrawingBudget unlimited = DrawingBudget::unlimited();
    (void)drawPolyline(target, points, closed, colour, penWidth, unlimited);
}

bool drawPolyline(Bitmap& target, std::span<const PointF> points, bool closed, ColorRef colour,
                  int penWidth, DrawingBudget& budget) {
    if (points.empty())
        return true;
    // A single open point has no segments and draws nothing; a closed one has a single segment of
    // zero length.
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    if (penWidth <= 1) {
        for (std::size_t i = 0; i < segments; ++i) {
            const PointF a = points[i];
            const PointF b = points[(i + 1) % points.size()];
            const int x0 = static_cast<int>(std::lround(bounded(a.x)));
            const int y0 = static_cast<int>(std::lround(bounded(a.y)));
            const int x1 = static_cast<int>(std::lround(bounded(b.x)));
            const int y1 = static_cast<int>(std::lround(bounded(b.y)));
            if (!budget.spend(kSegmentVisits + kLineStepVisits * lineSteps(x0, y0, x1, y1)))
                return false;
            // drawLine leaves out the end point, which the next segment then paints as its start;
            // the last point of an open polyline stays unpainted.
            drawLine(target, x0, y0, x1, y1, PenMode::pmCopy, colour);
        }
        return true;
    }
    // A wide pen: each segment as a rectangle around it, reaching half the
    // pen past both ends so that corners close. A point names a pixel, so
    // the pen is centred on the pixel's centre, as a thin line's pixel is.
    if (target.empty())
        return true;
    // Shared by all segments, so the colour is converted once; where their rectangles overlap at
    // corners the same colour is simply written again.
    SpanFiller filler(target, colour);
    std::array<std::vector<PointF>, 1> quad; // one polygon, its four points reused
    const double half = penWidth / 2.0;
    for (std::size_t i = 0; i < segments; ++i) {
        const PointF a{points[i].x + 0.5, points[i].y + 0.5};
        const PointF b{points[(i + 1) % points.size()].x + 0.5,
                       points[(i + 1) % points.size()].y + 0.5};
        double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        // A segment without a usable direction is treated as pointing right, which avoids dividing
        // by zero. With a pen of 3, a zero-length segment at (10, 10) becomes a square from 9 to
        // 12, covering pixels 9 to 11 both ways.
        if (length == 0 || !std::isfinite(length)) {
            dx = 1;
            dy = 0;
        } else {
            dx /= length;
            dy /= length;
        }
        // (nx, ny) is half the pen across the segment and (ex, ey) half the pen along it; the
        // corners below go round the rectangle in order, so its outline does not cross itself.
        const double nx = -dy * half, ny = dx * half;
        const double ex = dx * half, ey = dy * half;
        quad[0] = {{a.x - ex + nx, a.y - ey + ny},
                   {b.x + ex + nx, b.y + ey + ny},
                   {b.x + ex - nx, b.y + ey - ny},
                   {a.x - ex - nx, a.y - ey - ny}};
        if (!budget.spend(kSegmentVisits) ||
            !fillWith(filler, target.height(), quad, FillMode::winding, budget))
            return false;
    }
    return true;
}

} // namespace platform
