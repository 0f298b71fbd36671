/*
 * Creates the widgets of the colour depth page once, in the constructor, and gives them their
 * places in layoutControls, which the base class runs after it has sized both panels. Nothing here
 * reacts to input.
 */
#include "editor/depth_page.h"

#include "editor/core/depth_conversion.h"
#include "platform/ui/bitmap_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace editor {

DepthPage::DepthPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("TabSheet3"));
    Panel11 = picturePanel();
    Panel11->setObjectName(QStringLiteral("Panel11"));
    Image6 = new platform::ui::BitmapView(Panel11);
    Image6->setObjectName(QStringLiteral("Image6"));

    QFrame* panel = bottomPanel();
    Label1 = new QLabel(QCoreApplication::translate("TIconEditor", "色位"), panel);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox2 = new QComboBox(panel);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    for (const std::string_view text : core::kDepthItemTexts)
        ComboBox2->addItem(QCoreApplication::translate("TIconEditor", std::string(text).c_str()));
    // Qt selects the first item added to an empty combo box; -1 clears that, so the list shows no
    // depth until one is set.
    ComboBox2->setCurrentIndex(-1);
    cbRemovealpha = new QCheckBox(QCoreApplication::translate("TIconEditor", "删除部分透明度 "), panel);
    cbRemovealpha->setObjectName(QStringLiteral("cbRemovealpha"));
    cbRemovealpha->setChecked(true);
    TBAlpha = new QSlider(Qt::Horizontal, panel);
    TBAlpha->setObjectName(QStringLiteral("TBAlpha"));
    // The range comes before the value, because a new QSlider ends at 99 and would cut 255 down to
    // that. It starts one below an alpha byte's 0, so readers of value() must accept -1.
    TBAlpha->setRange(-1, 255);
    TBAlpha->setValue(255);
    TBAlpha->setToolTip(QCoreApplication::translate("TIconEditor", "不透明"));

    BitBtn5 = makeButton(panel, "BitBtn5", QT_TRANSLATE_NOOP("TIconEditor", "<< 上一步"));
    BitBtn3 = makeButton(panel, "BitBtn3", QT_TRANSLATE_NOOP("TIconEditor", "完成"));
}

void DepthPage::placeImage6() {
    // At scale 1 a panel 501 wide gives (501 - 256) / 2 = 122. A panel 201 wide gives -27, and the
    // view is then clipped on both sides.
    Image6->setGeometry((Panel11->width() - scaled(256)) / 2, (Panel11->height() - scaled(256)) / 2,
                        scaled(256), scaled(256));
}

void DepthPage::layoutControls() {
    placeImage6();
    place(Label1, 12, 17, 40, 18);
    place(ComboBox2, 56, 12, 180, 24);
    place(cbRemovealpha, 12, 48, 200, 20);
    place(TBAlpha, 12, 76, 224, 22);
    placeButton(BitBtn3, 0);
    placeButton(BitBtn5, 1);
}

} // namespace editor
