#include "resources/app_icon/app_icon.h"

#include "resources/app_icon/app_icon_sizes.h"
#include "resources/png_icon.h"

#include <QString>

namespace resources {

namespace {

// Window managers draw a window's own icon at these sizes at most (title
// bars, task lists, switchers); docks and launchers take the larger ones
// from the icon theme, by the desktop entry. So a window hands over only
// these, and starting the program decodes no more than they need.
constexpr int kLargestWindowIconSide = 64;

} // namespace

QIcon appIcon() {
    std::vector<PngPicture> pictures;
    for (const int size : kAppIconSizes)
        pictures.push_back({QStringLiteral(":/app_icon/morvane-%1.png").arg(size), size});
    return pngIcon(std::move(pictures), kLargestWindowIconSide);
}

} // namespace resources
