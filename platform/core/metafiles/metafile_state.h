#pragma once
// What a metafile's records change as it plays: the drawing state of the
// device context and the object table.

#include "platform/core/imaging/canvas_polygon.h"
#include "platform/core/imaging/colour.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform::wmf {

struct Pen {
    int style = 0; // 0 solid ... 5 none, 6 inside frame
    int width = 0; // logical units; 0 is one pixel
    ColorRef colour = 0;
    bool visible() const { return style != 5; }
};

struct Brush {
    int style = 0; // 0 solid, 1 none, 2 hatched; patterns are drawn as none
    ColorRef colour = 0xFFFFFF;
    bool visible() const { return style == 0 || style == 2; }
};

struct Font {
    int height = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    int charset = 0;
    std::string faceName;
};

// An object the file made that the player does not draw with (a palette,
// a region, a pattern brush): it still takes its place in the table.
struct OtherObject {};

using Object = std::variant<std::monostate, Pen, Brush, Font, OtherObject>;

enum MapMode { kMapText = 1, kMapIsotropic = 7, kMapAnisotropic = 8 };

struct DeviceState {
    Pen pen;
    Brush brush;
    Font font;
    ColorRef textColour = 0;
    ColorRef backgroundColour = 0xFFFFFF;
    unsigned textAlign = 0;
    FillMode fillMode = FillMode::alternate;
    int stretchMode = 1;
    int mapMode = kMapAnisotropic;
    PointF windowOrigin;
    PointF windowExtent{1, 1};
    PointF viewportOrigin;
    PointF viewportExtent{1, 1};
    PointF position;

    // A logical point in target pixels.
    PointF toDevice(double x, double y) const;
    // A logical length along x in target pixels (for pen widths and fonts).
    double scaleX() const;
    double scaleY() const;

private:
    double scale(double viewport, double window, double otherViewport, double otherWindow) const;
};

} // namespace platform::wmf
