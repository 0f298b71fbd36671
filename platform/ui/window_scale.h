#pragma once
// Windows are laid out in pixels at 96 pixels per inch and scale themselves
// on creation by 96 / the screen's pixels per inch. Qt already scales whole
// windows on dense screens and then reports 96, so on most desktops this
// changes nothing; where a desktop reports its own dpi it shrinks the layout
// as the program's windows always did.

#include <QRect>

class QWidget;

namespace platform::ui {

// The logical pixels per inch of the screen the widget is on (the primary
// screen before it is shown); 96 when nothing says otherwise.
int screenPixelsPerInch(const QWidget& widget);

// value x multiplier / divisor, rounded to the nearest pixel.
int scaledLength(int value, int multiplier, int divisor);
QRect scaledRect(const QRect& rect, int multiplier, int divisor);

// The scale a window's design layout is shown at: every ScaleBy so far,
// multiplied together and kept as a reduced fraction.
class LayoutScale {
public:
    // False, and nothing changes, for 1 / 1 or a factor that is not positive.
    bool scaleBy(int multiplier, int divisor);
    // A length of the design layout at this scale.
    int scaled(int designLength) const;

private:
    int multiplier_ = 1;
    int divisor_ = 1;
};

// Scales the geometry of every child widget of the window (not of windows
// it owns) by multiplier / divisor. The caller sizes the window itself.
void scaleChildren(QWidget& window, int multiplier, int divisor);

} // namespace platform::ui
