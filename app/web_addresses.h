#pragma once
// The program's web addresses (settings of this build; change them here).

namespace app::web {

// The maker's home page, shown in the status strip and opened from it.
inline constexpr const char* kMakerHomePage = "https://morvane.org/";
inline constexpr const char* kMakerCaption = "morvane.org";
// The product's pages: help, about and home page.
inline constexpr const char* kProductHelp = "https://morvane.org/help/";
inline constexpr const char* kProductAbout = "https://morvane.org/about/";
inline constexpr const char* kProductHomePage = "https://morvane.org/";

} // namespace app::web
