/*
 * Paints a push button in layers: the style's bevel first, then the glyph, the caption and the
 * focus frame. The setters only store a value and schedule a repaint; both rectangles are worked
 * out afresh from the stored values and the current width, so a resize needs no extra step.
 */
#include "platform/ui/glyph_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace platform::ui {

GlyphButton::GlyphButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void GlyphButton::setGlyph(const QIcon& glyph, QSize size) {
    glyph_ = glyph;
    glyphSize_ = size;
    update();
}

void GlyphButton::setMargin(int margin) {
    margin_ = margin;
    update();
}

void GlyphButton::setSpacing(int spacing) {
    spacing_ = spacing;
    update();
}

QRect GlyphButton::glyphRect() const {
    // A 32 pixel glyph on a button 100 wide starts at 34; one wider than the button sticks out on
    // both sides.
    return {(width() - glyphSize_.width()) / 2, margin_, glyphSize_.width(), glyphSize_.height()};
}

QRect GlyphButton::captionRect() const {
    // The glyph's height counts even when no glyph is set, so the caption keeps its place: 5 + 32
    // + 0 = 37 with the defaults.
    const int top = margin_ + glyphSize_.height() + spacing_;
    return {0, top, width(), fontMetrics().height()};
}

void GlyphButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const bool enabled = isEnabled();
    // Pressed buttons shift their content a little, as push buttons do.
    const QPoint shift =
        isDown() ? QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
                 : QPoint();
    if (!glyph_.isNull()) {
        // The pixmap is requested for the screen's pixel ratio, then scaled into the logical
        // rectangle.
        const QPixmap pixmap = glyph_.pixmap(glyphSize_, devicePixelRatio(),
                                             enabled ? QIcon::Normal : QIcon::Disabled);
        painter.drawPixmap(glyphRect().translated(shift), pixmap);
    }
    painter.drawItemText(captionRect().translated(shift), Qt::AlignHCenter | Qt::AlignTop,
                         palette(), enabled, text(), QPalette::ButtonText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace platform::ui
