#pragma once
// The pixel page's magnification: the zoom list "1X" .. "15X", the zoom
// fitted to the view on showing the page, and the fallback zoom 4.

#include <optional>
#include <string>
#include <string_view>

namespace editor::core {

inline constexpr float kDefaultZoom = 4.0f;
inline constexpr int kZoomItems = 15;

// Text of ComboBox3's item index: "1X" for 0 ... "15X" for 14.
std::string zoomItemText(int index);

// TabSheet4Show: the smaller of clientHeight / height and clientWidth /
// width (integer divisions); 0 for an empty image.
int fittedZoom(int clientWidth, int clientHeight, int width, int height);
// The item whose text is the zoom followed by "x" (any case): zoom - 1 for
// 1 .. 15, nothing otherwise.
std::optional<int> zoomItemFor(int zoom);
// ComboBox3Change: the text without its last character as a number; 4 when
// that is no number or below 1.
float zoomFromText(std::string_view text);

// The view's size for an image at a zoom, each side truncated toward zero.
struct ViewSize {
    int width = 0;
    int height = 0;
};
ViewSize zoomedSize(int width, int height, float zoom);

} // namespace editor::core
