#pragma once
// The screen on Wayland: no program may read it, so a picture of it is asked
// of the desktop portal (org.freedesktop.portal.Screenshot over D-Bus).

#include "platform/core/imaging/bitmap.h"
#include "platform/ui/screen.h"

#include <chrono>

namespace platform::ui {

// True when the program runs as a native Wayland client.
bool onWayland();

// The whole screen in the display format, taken by the portal without
// asking the user to choose. NoPortal when no portal answers within
// timeout, PortalDenied when the portal or the user refuses.
ScreenResult<Bitmap> portalScreenshot(std::chrono::milliseconds timeout = std::chrono::seconds(30));

} // namespace platform::ui
