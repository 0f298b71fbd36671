#pragma once
// Filled polygons and wide polylines on Bitmaps, the canvas's Polygon,
// PolyPolygon and Polyline. Points are in pixels, with fractions; a pixel is
// filled when its centre lies inside (the ALTERNATE or WINDING rule), so two
// polygons that share an edge cover each pixel once.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/imaging/drawing_budget.h"

#include <span>
#include <vector>

namespace platform {

struct PointF {
    double x = 0;
    double y = 0;
    friend constexpr bool operator==(const PointF&, const PointF&) = default;
};

// ALTERNATE: inside where a ray crosses the outline an odd number of times.
// WINDING: inside where the outline winds round the point at all.
enum class FillMode { alternate, winding };

// Fills the area the polygons enclose together (a poly-polygon: holes come
// out by the rule), each polygon closed from its last point to its first.
// Clipped to the target; fewer than 3 points in all fill nothing.
void fillPolygons(Bitmap& target, std::span<const std::vector<PointF>> polygons, FillMode mode,
                  ColorRef colour);
// The same within a budget: the edges and their sorting, and on each row
// of the target the edges looked at, the crossings sorted, the spans and
// their pixels. False when the budget ran out (the fill then stopped part
// way).
bool fillPolygons(Bitmap& target, std::span<const std::vector<PointF>> polygons, FillMode mode,
                  ColorRef colour, DrawingBudget& budget);

// Lines through the points (closed back to the first when closed is set),
// one pixel wide as LineTo draws them, or penWidth pixels wide with square
// ends.
void drawPolyline(Bitmap& target, std::span<const PointF> points, bool closed, ColorRef colour,
                  int penWidth = 1);
// The same within a budget: a thin line costs its steps, outside the target
// too; a wide pen costs the fill of each segment's rectangle. False when the
// budget ran out.
bool drawPolyline(Bitmap& target, std::span<const PointF> points, bool closed, ColorRef colour,
                  int penWidth, DrawingBudget& budget);

} // namespace platform
