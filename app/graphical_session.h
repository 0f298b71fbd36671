#pragma once
// Whether the program can hope to open a window, decided before Qt is
// started (Qt aborts the program when it finds no display).

#include <functional>
#include <span>

namespace app {

// Reads one environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// True when Qt was told which platform to use (QT_QPA_PLATFORM, or a
// "-platform" argument), or when DISPLAY or WAYLAND_DISPLAY names a display.
bool graphicalSessionMayExist(std::span<char* const> arguments, const EnvironmentLookup& lookup);

} // namespace app
