#include "platform/core/imaging/canvas_polygon.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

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
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const PointF a = polygon[i];
            const PointF b = polygon[(i + 1) % polygon.size()];
            const double ay = bounded(a.y), by = bounded(b.y);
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

void fillSpan(Bitmap& target, int y, double from, double to, ColorRef colour) {
    // Pixels whose centres lie in [from, to).
    const double left = std::ceil(from - 0.5);
    const double right = std::ceil(to - 0.5);
    const int x0 = static_cast<int>(std::max(left, 0.0));
    const int x1 = static_cast<int>(std::min(right, static_cast<double>(target.width())));
    if (x1 > x0)
        fillRect(target, Rect{x0, y, x1, y + 1}, colour);
}

} // namespace

void fillPolygons(Bitmap& target, std::span<const std::vector<PointF>> polygons, FillMode mode,
                  ColorRef colour) {
    std::vector<Edge> edges = edgesOf(polygons);
    if (edges.empty() || target.empty())
        return;
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
    double top = edges.front().y0, bottom = top;
    for (const Edge& e : edges)
        bottom = std::max(bottom, e.y1);
    const int firstRow = static_cast<int>(std::max(0.0, std::ceil(top - 0.5)));
    const int lastRow =
        static_cast<int>(std::min(static_cast<double>(target.height()), std::ceil(bottom - 0.5)));

    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    for (int y = firstRow; y < lastRow; ++y) {
        const double centre = y + 0.5;
        while (next < edges.size() && edges[next].y0 <= centre)
            active.push_back(&edges[next++]);
        std::erase_if(active, [centre](const Edge* e) { return e->y1 <= centre; });
        crossings.clear();
        for (const Edge* e : active) {
            if (e->y0 > centre)
                continue;
            const double t = (centre - e->y0) / (e->y1 - e->y0);
            crossings.push_back({e->x0 + t * (e->x1 - e->x0), e->direction});
        }
        std::sort(crossings.begin(), crossings.end(),
                  [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding += mode == FillMode::alternate ? 1 : crossings[i].direction;
            const bool inside = mode == FillMode::alternate ? (winding % 2) != 0 : winding != 0;
            if (inside)
                fillSpan(target, y, crossings[i].x, crossings[i + 1].x, colour);
        }
    }
}

void drawPolyline(Bitmap& target, std::span<const PointF> points, bool closed, ColorRef colour,
                  int penWidth) {
    if (points.empty())
        return;
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    if (penWidth <= 1) {
        for (std::size_t i = 0; i < segments; ++i) {
            const PointF a = points[i];
            const PointF b = points[(i + 1) % points.size()];
            drawLine(target, static_cast<int>(std::lround(bounded(a.x))),
                     static_cast<int>(std::lround(bounded(a.y))),
                     static_cast<int>(std::lround(bounded(b.x))),
                     static_cast<int>(std::lround(bounded(b.y))), PenMode::pmCopy, colour);
        }
        return;
    }
    // A wide pen: each segment as a rectangle around it, reaching half the
    // pen past both ends so that corners close. A point names a pixel, so
    // the pen is centred on the pixel's centre, as a thin line's pixel is.
    const double half = penWidth / 2.0;
    for (std::size_t i = 0; i < segments; ++i) {
        const PointF a{points[i].x + 0.5, points[i].y + 0.5};
        const PointF b{points[(i + 1) % points.size()].x + 0.5,
                       points[(i + 1) % points.size()].y + 0.5};
        double dx = b.x - a.x, dy = b.y - a.y;
        const double length = std::hypot(dx, dy);
        if (length == 0 || !std::isfinite(length)) {
            dx = 1;
            dy = 0;
        } else {
            dx /= length;
            dy /= length;
        }
        const double nx = -dy * half, ny = dx * half;
        const double ex = dx * half, ey = dy * half;
        const std::vector<PointF> quad{{a.x - ex + nx, a.y - ey + ny},
                                       {b.x + ex + nx, b.y + ey + ny},
                                       {b.x + ex - nx, b.y + ey - ny},
                                       {a.x - ex - nx, a.y - ey - ny}};
        fillPolygons(target, std::span<const std::vector<PointF>>(&quad, 1), FillMode::winding,
                     colour);
    }
}

} // namespace platform
