/*
 * Keeps its own QImage copy of the sheet and paints from that, so changes to the bitmap show only
 * after setSheet or updateArea.
 */
#include "library/sheet_view.h"

#include "platform/ui/bitmap_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace library {

SheetView::SheetView(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background first, so paintEvent has to cover the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void SheetView::setSheet(const platform::Bitmap& sheet) {
    image_ = platform::ui::toQImage(sheet);
    resize(sheet.width(), sheet.height());
    update();
}

void SheetView::updateArea(const platform::Bitmap& sheet, const platform::Rect& area) {
    // The loop below writes at sheet coordinates, so both pictures must have the same size.
    if (image_.size() != QSize(sheet.width(), sheet.height())) {
        setSheet(sheet);
        return;
    }
    const platform::Rect clipped = area.intersected(platform::boundsOf(sheet));
    if (clipped.empty())
        return;
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        // The cast needs toQImage to have given 32-bit pixels.
        auto* out = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = clipped.left; x < clipped.right; ++x) {
            const platform::Rgba p = sheet.pixel(x, y);
            out[x] = qRgb(p.red, p.green, p.blue);
        }
    }
    update(QRect(clipped.left, clipped.top, clipped.width(), clipped.height()));
}

void SheetView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(event->rect(), palette().window());
        return;
    }
    painter.drawImage(event->rect(), image_, event->rect());
}

} // namespace library
