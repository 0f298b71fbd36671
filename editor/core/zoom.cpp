/*
 * Stateless conversions between zoom factors, list positions, their texts and view sizes.
 */
#include "editor/core/zoom.h"

#include <algorithm>
#include <charconv>

namespace editor::core {

std::string zoomItemText(int index) { return std::to_string(index + 1) + "X"; }

int fittedZoom(int clientWidth, int clientHeight, int width, int height) {
    if (width <= 0 || height <= 0)
        return 0;
    // A 640 x 480 view and a 100 x 100 image give min(4, 6) = 4. An image larger than the view
    // gives 0, for which zoomItemFor returns no item.
    return std::min(clientHeight / height, clientWidth / width);
}

std::optional<int> zoomItemFor(int zoom) {
    if (zoom < 1 || zoom > kZoomItems)
        return std::nullopt;
    return zoom - 1;
}

float zoomFromText(std::string_view text) {
    if (text.empty())
        return kDefaultZoom;
    // The last character goes whatever it is: "8X" gives 8, but "12" gives 1.
    text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses partly numeric text: "4.5X" stops at the point and gives the default.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1)
        return kDefaultZoom;
    return static_cast<float>(value);
}

ViewSize zoomedSize(int width, int height, float zoom) {
    return ViewSize{static_cast<int>(static_cast<float>(width) * zoom),
                    static_cast<int>(static_cast<float>(height) * zoom)};
}

} // namespace editor::core
