#pragma once
// Scalable icons that Debian's icon themes ship, and the program's own,
// for the tests that draw real SVG files.

#include <filesystem>
#include <string>
#include <vector>

namespace codec_test {

// Every one is there once scripts/deps.sh has run; a test fails on one missing.
inline std::vector<std::filesystem::path> realScalableIcons() {
    const std::vector<std::filesystem::path> named = {
        std::string(MORVANE_SOURCE_DIR) + "/resources/app_icon/morvane.svg",
        "/usr/share/icons/hicolor/scalable/apps/gvim.svg",
        "/usr/share/icons/hicolor/scalable/apps/display-im6.q16.svgz",
        "/usr/share/icons/Tango/scalable/apps/accessories-calculator.svg",
        "/usr/share/icons/Tango/scalable/apps/internet-web-browser.svg",
        "/usr/share/icons/Tango/scalable/places/user-home.svg",
        "/usr/share/icons/Tango/scalable/devices/computer.svg",
        "/usr/share/icons/Tango/scalable/mimetypes/x-office-document.svg",
        "/usr/share/icons/Adwaita/scalable/places/folder-symbolic.svg",
        "/usr/share/icons/Adwaita/scalable/status/dialog-warning-symbolic.svg",
    };
    return named;
}

inline const std::vector<int>& iconSides() {
    static const std::vector<int> sides = {16, 24, 32, 48, 64, 128, 256};
    return sides;
}

} // namespace codec_test
