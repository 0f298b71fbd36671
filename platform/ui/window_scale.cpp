/*
 * Resizes layouts by a fraction, with scaledLength doing the rounding for rectangles, child
 * widgets and LayoutScale alike. LayoutScale keeps its running product as integers, so a design
 * length is rounded once rather than at every step. scaleBy and scaleChildren pass over the same
 * factors, so a window that calls both with one factor keeps them in step.
 */
#include "platform/ui/window_scale.h"

#include <numeric>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace platform::ui {

int screenPixelsPerInch(const QWidget& widget) {
    const QScreen* where =
        widget.screen() != nullptr ? widget.screen() : QGuiApplication::primaryScreen();
    if (where == nullptr)
        return 96;
    const int dpi = static_cast<int>(std::lround(where->logicalDotsPerInch()));
    return dpi > 0 ? dpi : 96;
}

int scaledLength(int value, int multiplier, int divisor) {
    if (divisor == 0)
        return value;
    // The product is formed in double, out of reach of int overflow. Halves round away from zero:
    // 5 x 1 / 2 gives 3.
    return static_cast<int>(
        std::lround(static_cast<double>(value) * multiplier / static_cast<double>(divisor)));
}

QRect scaledRect(const QRect& rect, int multiplier, int divisor) {
    return {scaledLength(rect.x(), multiplier, divisor),
            scaledLength(rect.y(), multiplier, divisor),
            scaledLength(rect.width(), multiplier, divisor),
            scaledLength(rect.height(), multiplier, divisor)};
}

bool LayoutScale::scaleBy(int multiplier, int divisor) {
    if (multiplier == divisor || multiplier <= 0 || divisor <= 0)
        return false;
    multiplier_ *= multiplier;
    divisor_ *= divisor;
    // Both stay positive, so the divisor common is never 0. 96 / 120 is kept as 4 / 5; a later 120
    // / 96 brings back 1 / 1.
    const int common = std::gcd(multiplier_, divisor_);
    multiplier_ /= common;
    divisor_ /= common;
    return true;
}

int LayoutScale::scaled(int designLength) const {
    return scaledLength(designLength, multiplier_, divisor_);
}

void scaleChildren(QWidget& window, int multiplier, int divisor) {
    if (multiplier == divisor || multiplier <= 0 || divisor <= 0)
        return;
    // The search is recursive, and each geometry is relative to its parent, so scaling every
    // widget once is enough.
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // A window it owns (a dialog, a popup) scales itself.
        if (child->isWindow() || child->window() != &window)
            continue;
        child->setGeometry(scaledRect(child->geometry(), multiplier, divisor));
    }
}

} // namespace platform::ui
