#pragma once
// The sizes make_app_icon.py draws the program's icon at: the freedesktop
// hicolor sizes from 16 to 256 pixels.

#include <array>

namespace resources {

inline constexpr std::array<int, 8> kAppIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

} // namespace resources
