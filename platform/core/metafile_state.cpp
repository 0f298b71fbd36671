/*
 * Maps logical coordinates to device pixels: each axis is scaled by viewport extent over window
 * extent, then moved from the window origin to the viewport origin.
 */
#include "platform/core/metafile_state.h"

#include <algorithm>
#include <cmath>

namespace platform::wmf {

namespace {

double ratio(double viewport, double window) {
    // With no window extent the scale is 0, so the whole axis collapses onto the viewport origin.
    return window == 0 ? 0 : viewport / window;
}

} // namespace

double DeviceState::scaleX() const {
    const double x = ratio(viewportExtent.x, windowExtent.x);
    if (mapMode != kMapIsotropic)
        return x;
    const double y = ratio(viewportExtent.y, windowExtent.y);
    // Both axes share the smaller magnitude but keep their own signs: ratios 2 and -3 give 2 here
    // and -2 in scaleY.
    return std::copysign(std::min(std::abs(x), std::abs(y)), x);
}

double DeviceState::scaleY() const {
    const double y = ratio(viewportExtent.y, windowExtent.y);
    if (mapMode != kMapIsotropic)
        return y;
    const double x = ratio(viewportExtent.x, windowExtent.x);
    return std::copysign(std::min(std::abs(x), std::abs(y)), y);
}

PointF DeviceState::toDevice(double x, double y) const {
    return {viewportOrigin.x + (x - windowOrigin.x) * scaleX(),
            viewportOrigin.y + (y - windowOrigin.y) * scaleY()};
}

} // namespace platform::wmf
