#include "platform/core/metafiles/metafile_state.h"

#include <algorithm>
#include <cmath>

namespace platform::wmf {

namespace {

double ratio(double viewport, double window) {
    return window == 0 ? 0 : viewport / window;
}

} // namespace

// One axis's scale; an isotropic mapping takes the smaller of the two for
// both, each keeping its own direction.
double DeviceState::scale(double viewport, double window, double otherViewport,
                          double otherWindow) const {
    const double own = ratio(viewport, window);
    if (mapMode != kMapIsotropic)
        return own;
    const double other = ratio(otherViewport, otherWindow);
    return std::copysign(std::min(std::abs(own), std::abs(other)), own);
}

double DeviceState::scaleX() const {
    return scale(viewportExtent.x, windowExtent.x, viewportExtent.y, windowExtent.y);
}

double DeviceState::scaleY() const {
    return scale(viewportExtent.y, windowExtent.y, viewportExtent.x, windowExtent.x);
}

PointF DeviceState::toDevice(double x, double y) const {
    return {viewportOrigin.x + (x - windowOrigin.x) * scaleX(),
            viewportOrigin.y + (y - windowOrigin.y) * scaleY()};
}

} // namespace platform::wmf
