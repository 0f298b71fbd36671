#pragma once
// The program's own icon (drawn by make_app_icon.py), built into the
// program as Qt resources at every size it was drawn at.

#include <QIcon>

namespace resources {

// The icon at every size it was drawn at, each decoded when first asked
// for; set on the application so each window shows it. A window hands the
// window manager the sizes up to 64 pixels.
QIcon appIcon();

} // namespace resources
