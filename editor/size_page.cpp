/*
 * Creates the size page's controls with their starting values and lays them out. The picture panel
 * holds the preview with a slider along its top and left sides, and the bottom panel holds the
 * size list, the options, the colour swatch and the buttons. Nothing is connected to a handler
 * here. Placing the preview and sliders is a step of its own, so SizeController can repeat it when
 * the page is shown.
 */
#include "editor/size_page.h"

#include "platform/ui/bitmap_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace editor {

namespace {

QSlider* makeSizeSlider(QWidget* parent, const char* name, Qt::Orientation orientation) {
    auto* slider = new QSlider(orientation, parent);
    slider->setObjectName(QString::fromLatin1(name));
    // The value is the icon's side in pixels. 0 can be reached, and SizeController then disables
    // the Next button.
    slider->setRange(0, 256);
    slider->setSingleStep(1);
    slider->setPageStep(16);
    slider->setValue(32);
    // The height slider counts downwards, as the picture's rows do.
    slider->setInvertedAppearance(orientation == Qt::Vertical);
    return slider;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const char* caption, bool checked) {
    // Callers mark the caption with QT_TRANSLATE_NOOP, since the translation tools cannot collect
    // a text that reaches translate() as a variable.
    auto* box = new QCheckBox(QCoreApplication::translate("TIconEditor", caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

} // namespace

SizePage::SizePage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("TabSheet1"));
    Panel6 = picturePanel();
    Panel6->setObjectName(QStringLiteral("Panel6"));

    Image1 = new platform::ui::BitmapView(Panel6);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::PointingHandCursor);
    TrackBar1 = makeSizeSlider(Panel6, "TrackBar1", Qt::Horizontal);
    TrackBar2 = makeSizeSlider(Panel6, "TrackBar2", Qt::Vertical);
    Lim1width = new QLabel(QCoreApplication::translate("TIconEditor", "宽"), Panel6);
    Lim1width->setObjectName(QStringLiteral("Lim1width"));
    Lim1height = new QLabel(QCoreApplication::translate("TIconEditor", "高"), Panel6);
    Lim1height->setObjectName(QStringLiteral("Lim1height"));

    QFrame* panel = bottomPanel();
    Label7 = new QLabel(QCoreApplication::translate("TIconEditor", "图标尺寸"), panel);
    Label7->setObjectName(QStringLiteral("Label7"));
    ComboBox1 = new QComboBox(panel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Being editable gives the box the line edit that SizeController attaches its validator to.
    ComboBox1->setEditable(true);
    // Typed text must not become a new item, because the controller turns an item's index into a
    // size.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The order matters for the same reason: index 3 is 64x64 and index 4 is 128x128, and
    // core::sizeOfItem has to agree.
    for (const char* item : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"})
        ComboBox1->addItem(QString::fromLatin1(item));
    // No item is selected at first; the text comes from the first DrawSizePreview.
    ComboBox1->setCurrentIndex(-1);
    Label7->setBuddy(ComboBox1);

    cbWeqH = makeCheckBox(panel, "cbWeqH", QT_TRANSLATE_NOOP("TIconEditor", "宽度=高度"), true);
    cbStretch = makeCheckBox(panel, "cbStretch", QT_TRANSLATE_NOOP("TIconEditor", "伸展"), true);
    cbSmooth = makeCheckBox(panel, "cbSmooth", QT_TRANSLATE_NOOP("TIconEditor", "平滑"), true);
    cbRemoveTrans = makeCheckBox(panel, "cbRemoveTrans", QT_TRANSLATE_NOOP("TIconEditor", "自动图标识别"), true);
    // Hidden until InitImagesClick prepares a picture that yields icon mode 1; while hidden,
    // cbRemoveTransClick does nothing.
    cbRemoveTrans->hide();

    Shape2 = new QFrame(panel);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setFrameShape(QFrame::Box);
    Shape2->setAutoFillBackground(true);
    Shape2->setCursor(Qt::PointingHandCursor);
    Label2 = new QLabel(QCoreApplication::translate("TIconEditor", "画布背景颜色"), panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setCursor(Qt::PointingHandCursor);

    InitImages = makeButton(panel, "InitImages", QT_TRANSLATE_NOOP("TIconEditor", "开始"));
    InitImages->hide();
    BitBtn1 = makeButton(panel, "BitBtn1", QT_TRANSLATE_NOOP("TIconEditor", "下一步 >>"));
}

void SizePage::layoutPicture() {
    // Image1's place is fixed by the largest icon (256 x 256) centred in the
    // panel beside the sliders; the sliders follow its top-left corner.
    const int sliderThickness = scaled(26);
    // At a scale of 1, a panel 500 wide gives (500 - 256) / 2 + 26 + 5 = 153.
    const int image1Left = (Panel6->width() - scaled(256)) / 2 + sliderThickness + scaled(5);
    const int image1Top = (Panel6->height() - scaled(256)) / 2 + sliderThickness + scaled(5);
    Image1->move(image1Left, image1Top);
    // The slider starts 7 units before the picture and ends 10 past a 256 wide one (273 - 7 -
    // 256), which leaves room for the handle at both ends.
    TrackBar1->setGeometry(image1Left - scaled(7), image1Top - sliderThickness - scaled(5),
                           scaled(273), sliderThickness);
    TrackBar2->setGeometry(image1Left - sliderThickness - scaled(5), image1Top - scaled(7),
                           sliderThickness, scaled(273));
    // Both labels are placed from the sliders' geometry, so the sliders have to be set first.
    Lim1height->setGeometry(TrackBar2->x() - scaled(10),
                            TrackBar2->y() + TrackBar2->height() + scaled(5), scaled(80),
                            scaled(16));
    Lim1width->setGeometry(TrackBar1->x() + TrackBar1->width() + scaled(5), TrackBar1->y(),
                           scaled(80), scaled(16));
}

void SizePage::layoutControls() {
    layoutPicture();
    place(Label7, 12, 16, 72, 18);
    place(ComboBox1, 86, 12, 104, 24);
    place(cbWeqH, 12, 44, 130, 20);
    place(cbStretch, 12, 70, 80, 20);
    place(cbSmooth, 100, 70, 80, 20);
    // Placed even while hidden, since InitImagesClick only shows it and does not lay it out.
    place(cbRemoveTrans, 12, 96, 170, 20);
    place(Shape2, 214, 13, 22, 22);
    place(Label2, 242, 16, 120, 18);
    place(InitImages, 214, 44, 75, 25);
    placeButton(BitBtn1, 0);
}

} // namespace editor
