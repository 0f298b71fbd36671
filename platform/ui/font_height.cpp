#include "platform/ui/font_height.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace platform::ui {

void setFontHeight(QFont& font, int height) {
    if (height == 0)
        return;
    if (height < 0) {
        font.setPixelSize(-height);
        return;
    }
    // The cell height: measure the face at this size and shrink to fit.
    font.setPixelSize(height);
    const int cell = QFontMetrics(font).height();
    if (cell > height)
        font.setPixelSize(std::max(
            1, static_cast<int>(std::lround(static_cast<double>(height) * height / cell))));
}

} // namespace platform::ui
