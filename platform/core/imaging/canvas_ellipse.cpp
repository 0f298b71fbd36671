#include "platform/core/imaging/canvas_ellipse.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Enough steps that no chord strays half a pixel from the curve, and never
// so many that a huge ellipse costs more than its visible part could.
int stepsFor(double rx, double ry, double sweep) {
    const double radius = std::max(std::abs(rx), std::abs(ry));
    if (!std::isfinite(radius) || radius < 1)
        return 8;
    const double step = 2 * std::acos(std::max(-1.0, 1 - 0.25 / radius));
    const double wanted = std::ceil(std::abs(sweep) / std::max(step, 1e-3));
    return static_cast<int>(std::clamp(wanted, 8.0, 4096.0));
}

struct Ellipse {
    double cx, cy, rx, ry;
    explicit Ellipse(const BoxF& box)
        : cx((box.left + box.right) / 2), cy((box.top + box.bottom) / 2),
          rx(std::abs(box.right - box.left) / 2), ry(std::abs(box.bottom - box.top) / 2) {}
    // Counter-clockwise on screen: y goes up as the angle grows.
    PointF at(double angle) const { return {cx + rx * std::cos(angle), cy - ry * std::sin(angle)}; }
    double angleTowards(PointF p) const { return std::atan2(-(p.y - cy), p.x - cx); }
};

void appendArc(std::vector<PointF>& points, const Ellipse& e, double from, double sweep) {
    const int steps = stepsFor(e.rx, e.ry, sweep);
    for (int i = 0; i <= steps; ++i)
        points.push_back(e.at(from + sweep * i / steps));
}

} // namespace

std::vector<PointF> ellipseOutline(const BoxF& box) {
    const Ellipse e(box);
    std::vector<PointF> points;
    appendArc(points, e, 0, kTwoPi);
    points.pop_back(); // the last point is the first again
    return points;
}

std::vector<PointF> arcOutline(const BoxF& box, PointF start, PointF end) {
    const Ellipse e(box);
    const double from = e.angleTowards(start);
    double sweep = e.angleTowards(end) - from;
    while (sweep <= 0)
        sweep += kTwoPi;
    std::vector<PointF> points;
    appendArc(points, e, from, sweep);
    return points;
}

std::vector<PointF> roundRectOutline(const BoxF& box, double cornerWidth, double cornerHeight) {
    const double left = std::min(box.left, box.right), right = std::max(box.left, box.right);
    const double top = std::min(box.top, box.bottom), bottom = std::max(box.top, box.bottom);
    const double w = std::min(std::abs(cornerWidth), right - left);
    const double h = std::min(std::abs(cornerHeight), bottom - top);
    std::vector<PointF> points;
    const double quarter = kTwoPi / 4;
    // Top right, top left, bottom left, bottom right, counter-clockwise.
    appendArc(points, Ellipse({right - w, top, right, top + h}), 0, quarter);
    appendArc(points, Ellipse({left, top, left + w, top + h}), quarter, quarter);
    appendArc(points, Ellipse({left, bottom - h, left + w, bottom}), 2 * quarter, quarter);
    appendArc(points, Ellipse({right - w, bottom - h, right, bottom}), 3 * quarter, quarter);
    return points;
}

} // namespace platform
