#pragma once
// Outlines of ellipses and their parts, as point lists for fillPolygons and
// drawPolyline: the canvas's Ellipse, Arc, Chord, Pie and RoundRect. The
// ellipse is the one inscribed in a bounding box; angles run counter-
// clockwise as seen on the screen (y grows downwards), as arcs are drawn by
// default.

#include "platform/core/imaging/canvas_polygon.h"

#include <vector>

namespace platform {

struct BoxF {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The whole ellipse inscribed in box, closed implicitly.
std::vector<PointF> ellipseOutline(const BoxF& box);

// The arc of that ellipse from where the ray from its centre towards start
// meets it to where the ray towards end does, counter-clockwise; start and
// end on the same ray give the whole ellipse.
std::vector<PointF> arcOutline(const BoxF& box, PointF start, PointF end);

// A rectangle whose corners are quarters of an ellipse of cornerWidth x
// cornerHeight.
std::vector<PointF> roundRectOutline(const BoxF& box, double cornerWidth, double cornerHeight);

} // namespace platform
