#include "library/drawn_icon.h"

#include "library/sheet_geometry.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"

namespace library {

namespace {

constexpr platform::ColorRef kWhite = platform::rgb(255, 255, 255);

platform::Bitmap onWhite(const platform::IconHandle& icon) {
    platform::Bitmap drawn(icon.width(), icon.height(), platform::PixelFormat::pfDevice);
    drawn.fill(kWhite);
    platform::drawIconEx(drawn, 0, 0, icon);
    return drawn;
}

} // namespace

platform::Bitmap drawnIcon(const platform::IconHandle& icon) {
    const IconSize size = drawnIconSize(icon.width(), icon.height());
    if (size.width == icon.width() && size.height == icon.height())
        return onWhite(icon);
    // Larger than a cell: shrunk by area averaging rather than by dropping
    // pixels. The cell below it is plain white, so drawing the icon on white
    // at its own size and shrinking that gives exactly what drawing a shrunk
    // icon would.
    const platform::Bitmap full = onWhite(icon);
    platform::Bitmap drawn(size.width, size.height, platform::PixelFormat::pfDevice);
    platform::stretchBlt(drawn, platform::boundsOf(drawn), full, platform::boundsOf(full),
                         platform::StretchMode::HALFTONE);
    return drawn;
}

} // namespace library
