/*
 * Builds the status strip and places its parts from the right edge inwards, so the status line
 * gets whatever width is left. A new scale, a resize or a font change each lead to layoutControls,
 * which computes every position afresh.
 */
#include "editor/pattern_strip.h"

#include "platform/ui/bitmap_view.h"

#include <QCoreApplication>
#include <QLabel>
#include <algorithm>

namespace editor {

PatternStrip::PatternStrip(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    StatusLine = new QLabel(this);
    StatusLine->setObjectName(QStringLiteral("StatusLine"));
    BackgroundLabel = new QLabel(QCoreApplication::translate("TIconEditor", "背景"), this);
    BackgroundLabel->setObjectName(QStringLiteral("Label10"));
    // The views are made without a picture; name and hand cursor are all they get here.
    const auto picture = [this](const char* name) {
        auto* view = new platform::ui::BitmapView(this);
        view->setObjectName(QString::fromLatin1(name));
        view->setCursor(Qt::PointingHandCursor);
        return view;
    };
    Image5 = picture("Image5");
    Image9 = picture("Image9");
    ImageTrans1 = picture("ImageTrans1");
    Image10 = picture("Image10");
    Image12 = picture("Image12");
    Image11 = picture("Image11");
}

void PatternStrip::setScale(DesignScale scale) {
    scale_ = scale;
    layoutControls();
}

void PatternStrip::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    layoutControls();
}

void PatternStrip::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        layoutControls();
}

void PatternStrip::layoutControls() {
    // A label wider than its place in another language takes the room it
    // needs from the status line; the patterns keep their places after it.
    const int labelWidth = std::max(
        scale_(36), BackgroundLabel->fontMetrics().horizontalAdvance(BackgroundLabel->text()));
    // At scale 1, a strip 800 wide with a label text of 50 gives grown = 14 and panelLeft = 601.
    // The first pattern stands at 601 + 14 + 46 = 661, the same as for a label that fits in 36,
    // where it is 615 + 46.
    const int grown = labelWidth - scale_(36);
    const int panelLeft = width() - scale_(185) - grown;
    const int top = (height() - scale_(16)) / 2;
    // The line ends 4 design pixels before the panel; the lower bound of 0 keeps a narrow strip
    // from asking for a negative width.
    StatusLine->setGeometry(scale_(4), 0, std::max(0, panelLeft - scale_(8)), height());
    BackgroundLabel->setGeometry(panelLeft + scale_(6), 0, labelWidth, height());
    int left = panelLeft + grown + scale_(46);
    // The order of this list is the order on screen, 16 wide with 6 between.
    for (platform::ui::BitmapView* view : {Image5, Image9, ImageTrans1, Image10, Image12, Image11}) {
        view->setGeometry(left, top, scale_(16), scale_(16));
        left += scale_(22);
    }
}

} // namespace editor
