#pragma once
// The program's own icon (drawn by make_app_icon.py), built into the
// program as Qt resources at every size it was drawn at.

#include <QIcon>

namespace resources {

// Every size of the icon; set on the application so each window shows it.
QIcon appIcon();

} // namespace resources
