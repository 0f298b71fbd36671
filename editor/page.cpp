/*
 * Gives a page its two panels and turns design lengths into widget geometry. A change of scale or
 * size leads to relayout, which sizes the panels first and then calls the derived page's
 * layoutControls. The free functions at the end build buttons and show pictures and colours for
 * the pages.
 */
#include "editor/page.h"

#include "platform/ui/bitmap_view.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QResizeEvent>

namespace editor {

// No layout is done here: layoutControls is pure virtual at this point, and the derived page has
// not made its controls yet.
Page::Page(QWidget* parent)
    : QWidget(parent), picturePanel_(new QFrame(this)), bottomPanel_(new QFrame(this)) {
    bottomPanel_->setFrameShape(QFrame::StyledPanel);
    bottomPanel_->setFrameShadow(QFrame::Raised);
}

void Page::setScale(DesignScale scale) {
    scale_ = scale;
    relayout();
}

int Page::scaled(int designLength) const {
    return scale_(designLength);
}

void Page::place(QWidget* control, int left, int top, int width, int height) const {
    control->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
}

// At scale 1 in a panel 600 wide, slot 0 spans 508 to 592 and slot 1 spans 418 to 502, which
// leaves a gap of 6.
void Page::placeButton(QPushButton* button, int slotFromRight) const {
    const int width = scaled(84);
    const int right = bottomPanel_->width() - scaled(8) - slotFromRight * (width + scaled(6));
    button->setGeometry(right - width, bottomPanel_->height() - scaled(36), width, scaled(27));
}

// The panels must be sized before layoutControls, since placeButton reads the bottom panel's width
// and height. In a page shorter than the bottom panel the picture area shrinks to nothing and the
// panel starts at 0, cut off below.
void Page::relayout() {
    const int panel = scaled(kBottomPanelHeight);
    picturePanel_->setGeometry(0, 0, width(), std::max(0, height() - panel));
    bottomPanel_->setGeometry(0, std::max(0, height() - panel), width(), panel);
    layoutControls();
}

void Page::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QCoreApplication::translate("TIconEditor", caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

void showPicture(platform::ui::BitmapView* view, const platform::Bitmap& picture) {
    view->setBitmap(picture);
    view->resize(picture.width(), picture.height());
}

void paintSwatch(QFrame* swatch, platform::ColorRef colour, bool dotted) {
    const QString rgb = QStringLiteral("rgb(%1,%2,%3)")
                            .arg(platform::redOf(colour))
                            .arg(platform::greenOf(colour))
                            .arg(platform::blueOf(colour));
    const QString border = dotted ? QStringLiteral("1px dotted rgb(128,0,0)")
                                  : QStringLiteral("1px solid black");
    // The selector uses the object name, so the swatch needs its name before this call; it also
    // keeps the style from reaching child widgets.
    swatch->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: %3; }")
                              .arg(swatch->objectName(), rgb, border));
}

} // namespace editor
