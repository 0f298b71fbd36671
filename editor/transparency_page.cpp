/*
 * Builds the transparency page's controls and lays them out: the picture in a frame beside the
 * icon's preview, and the magnifier, the transparency group and the step buttons in the panel
 * below. The constructor creates the controls with their starting states, and layoutControls gives
 * them their places. placeImage2 depends on the frame's geometry, so the layout sets the frame
 * first and then centres the picture again.
 */
#include "editor/transparency_page.h"

#include "platform/ui/bitmap_view.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace editor {

TransparencyPage::TransparencyPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("TabSheet2"));
    QFrame* pictures = picturePanel();
    pictures->setObjectName(QStringLiteral("Panel7"));

    // The frame is created before Image2, which puts the picture above it among the panel's
    // children.
    Shape3 = new QFrame(pictures);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setFrameShape(QFrame::Box);
    Image2 = new platform::ui::BitmapView(pictures);
    Image2->setObjectName(QStringLiteral("Image2"));
    // The press that starts a pick holds the mouse until its release, so a
    // colour may be picked anywhere on the screen.
    Image2->setMouseTracking(true);
    Image3 = new platform::ui::BitmapView(pictures);
    Image3->setObjectName(QStringLiteral("Image3"));

    QFrame* panel = bottomPanel();
    Image4 = new platform::ui::BitmapView(panel);
    Image4->setObjectName(QStringLiteral("Image4"));
    Image4->setCursor(Qt::PointingHandCursor);

    GroupBox1 = new QGroupBox(QCoreApplication::translate("TIconEditor", "透明"), panel);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // The third argument tells this text from the group box's equal one, so the two can be
    // translated differently.
    CheckBox1 = new QCheckBox(QCoreApplication::translate("TIconEditor", "透明", "check box"), GroupBox1);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    Shape1 = new QFrame(GroupBox1);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAutoFillBackground(true);
    // The swatch and Label9 start disabled to match the unchecked box; the controller's
    // CheckBox1Click switches them with it.
    Shape1->setEnabled(false);
    Label9 = new QLabel(QCoreApplication::translate("TIconEditor", "取色"), GroupBox1);
    Label9->setObjectName(QStringLiteral("Label9"));
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setCursor(Qt::PointingHandCursor);
    // The label lies on the swatch and has to let its colour show through.
    Label9->setAttribute(Qt::WA_TranslucentBackground);
    Label9->setEnabled(false);
    Label3 = new QLabel(QCoreApplication::translate("TIconEditor", "相似性 "), GroupBox1);
    Label3->setObjectName(QStringLiteral("Label3"));
    TrackBar5 = new QSlider(Qt::Horizontal, GroupBox1);
    TrackBar5->setObjectName(QStringLiteral("TrackBar5"));
    TrackBar5->setRange(1, 255);
    TrackBar5->setValue(1);

    // The text is only marked for translation here; makeButton receives the source string.
    BitBtn4 = makeButton(panel, "BitBtn4", QT_TRANSLATE_NOOP("TIconEditor", "<< 上一步"));
    BitBtn2 = makeButton(panel, "BitBtn2", QT_TRANSLATE_NOOP("TIconEditor", "下一步 >>"));
}

// Half of the space left over goes on either side: a 48 wide picture in a 265 wide frame starts
// (265 - 48) / 2 = 108 to the right of the frame's edge. The picture keeps its own pixel size
// while the frame is scaled.
void TransparencyPage::placeImage2(int width, int height) {
    Image2->setGeometry(Shape3->x() + (Shape3->width() - width) / 2,
                        Shape3->y() + (Shape3->height() - height) / 2, width, height);
}

void TransparencyPage::layoutControls() {
    const QFrame* pictures = picturePanel();
    // Three equal gaps: left of the frame, between frame and preview, and right of the preview. At
    // scale 1 a 581 wide panel gives (581 - 265 - 256) / 3 = 20, so the preview starts at 2 * 20 +
    // 265 = 305.
    const int gap = (pictures->width() - scaled(265) - scaled(256)) / 3;
    Shape3->setGeometry(gap, (pictures->height() - scaled(265)) / 2, scaled(265), scaled(265));
    Image3->setGeometry(2 * gap + scaled(265), (pictures->height() - scaled(256)) / 2,
                        scaled(256), scaled(256));
    // The frame has just moved, so the picture is centred in it again at the size it already has.
    placeImage2(Image2->width(), Image2->height());

    place(Image4, 1, 1, 128, 128);
    place(GroupBox1, 138, 4, 212, 120);
    // Label9 lies over the swatch, centred.
    place(CheckBox1, 12, 22, 90, 20);
    place(Shape1, 110, 22, 80, 20);
    place(Label9, 110, 22, 80, 20);
    place(Label3, 12, 62, 62, 18);
    place(TrackBar5, 76, 60, 124, 22);
    placeButton(BitBtn2, 0);
    placeButton(BitBtn4, 1);
}

} // namespace editor
