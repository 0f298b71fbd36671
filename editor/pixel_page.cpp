/*
 * Builds the pixel page: a scroll area with the zoomed view above, and below it the groups for
 * paint, tools and zoom beside the Back and Next buttons. The constructor sets names, ranges and
 * starting states, and layoutControls places everything at design coordinates relative to each
 * control's parent. Keyboard input is meant for one text box kept out of sight, which is why the
 * tool buttons and the zoom list refuse focus.
 */
#include "editor/pixel_page.h"

#include "platform/ui/bitmap_view.h"
#include "resources/editor_pictures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

namespace editor {

namespace {

// The range is set before the position: a new QSlider runs from 0 to 99, so a position of 255 set
// first would end up as 99.
QSlider* makeSlider(QWidget* parent, const char* name, int minimum, int maximum, int position) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(minimum, maximum);
    slider->setValue(position);
    return slider;
}

// The caption is looked up at run time in the TIconEditor context. Callers wrap the literal in
// QT_TRANSLATE_NOOP, because Qt's extraction tool cannot see a text that is passed through a
// variable.
QLabel* makeLabel(QWidget* parent, const char* name, const char* caption) {
    auto* label = new QLabel(QCoreApplication::translate("TIconEditor", caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QToolButton* makeToolButton(QWidget* parent, const char* name, const char* caption,
                            const char* hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QCoreApplication::translate("TIconEditor", caption));
    button->setToolTip(QCoreApplication::translate("TIconEditor", hint));
    button->setCheckable(true);
    button->setAutoRaise(true);
    // A click on the button leaves the keyboard focus where it is, so the arrow keys go on moving
    // the pointer.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

PixelPage::PixelPage(QWidget* parent) : Page(parent) {
    setObjectName(QStringLiteral("TabSheet4"));

    ScrollBox1 = new QScrollArea(picturePanel());
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // The view keeps the size the controller gives it for the zoom; a resizable widget would be
    // stretched to fill the viewport.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setBackgroundRole(QPalette::Window);
    // A view smaller than the scroll box sits in its middle; a larger one scrolls.
    ScrollBox1->setAlignment(Qt::AlignCenter);
    Image7 = new platform::ui::BitmapView;
    Image7->setObjectName(QStringLiteral("Image7"));
    // Without tracking, Qt sends moves only while a button is held, and the pen's footprint could
    // not follow a hovering pointer.
    Image7->setMouseTracking(true);
    // The scroll area takes ownership, which is why Image7 is made without a parent.
    ScrollBox1->setWidget(Image7);

    QFrame* panel = bottomPanel();
    // Out of sight at the panel's left; it takes the keys of the pixel page.
    IVfocus = new QLineEdit(QStringLiteral("IV"), panel);
    IVfocus->setObjectName(QStringLiteral("IVfocus"));

    GroupBox2 = new QGroupBox(QCoreApplication::translate("TIconEditor", "颜色刷"), panel);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    CBSolidC = new QRadioButton(QCoreApplication::translate("TIconEditor", "纯色"), GroupBox2);
    CBSolidC->setObjectName(QStringLiteral("CBSolidC"));
    // Radio buttons with the same parent exclude each other, so checking CBSolidC anywhere also
    // clears CBTransC, and the other way round. The controller relies on this when it only ever
    // checks one of them.
    CBSolidC->setChecked(true);
    CBTransC = new QRadioButton(QCoreApplication::translate("TIconEditor", "透明色"), GroupBox2);
    CBTransC->setObjectName(QStringLiteral("CBTransC"));
    Shape4 = new QFrame(GroupBox2);
    Shape4->setObjectName(QStringLiteral("Shape4"));
    Shape4->setFrameShape(QFrame::Box);
    Shape44 = new platform::ui::BitmapView(GroupBox2);
    Shape44->setObjectName(QStringLiteral("Shape44"));
    Shape44->setCursor(Qt::PointingHandCursor);
    Image8 = new platform::ui::BitmapView(GroupBox2);
    Image8->setObjectName(QStringLiteral("Image8"));
    Image8->setCursor(Qt::PointingHandCursor);
    TransImage = new platform::ui::BitmapView(GroupBox2);
    TransImage->setObjectName(QStringLiteral("TransImage"));
    TransImage->setCursor(Qt::PointingHandCursor);
    Label8 = makeLabel(GroupBox2, "Label8", QT_TRANSLATE_NOOP("TIconEditor", "不透明"));
    tbColorAlpha = makeSlider(GroupBox2, "tbColorAlpha", 0, 255, 255);

    GroupBox3 = new QGroupBox(QCoreApplication::translate("TIconEditor", "工具"), panel);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    SBFill1 = makeToolButton(GroupBox3, "SBFill1", QT_TRANSLATE_NOOP("TIconEditor", "填充"), QT_TRANSLATE_NOOP("TIconEditor", "填色"));
    SBFill1->setIcon(resources::editorGlyph(resources::EditorGlyph::Fill));
    SBPen = makeToolButton(GroupBox3, "SBPen", QT_TRANSLATE_NOOP("TIconEditor", "取色"), QT_TRANSLATE_NOOP("TIconEditor", "填色"));
    SBPen->setIcon(resources::editorGlyph(resources::EditorGlyph::Pen));
    for (QToolButton* tool : {SBFill1, SBPen}) {
        tool->setIconSize(QSize(20, 20));
        tool->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Stands for having no tool. A button in an exclusive group cannot simply be unchecked, so the
    // visible two are released by checking this third, hidden one.
    SBFill2 = makeToolButton(GroupBox3, "SBFill2", QT_TRANSLATE_NOOP("TIconEditor", "填色"), "");
    SBFill2->setChecked(true);
    SBFill2->hide();
    // Group 1: exactly one of the three is down.
    auto* tools = new QButtonGroup(this);
    tools->setExclusive(true);
    for (QToolButton* tool : {SBFill1, SBPen, SBFill2})
        tools->addButton(tool);
    Label4 = makeLabel(GroupBox3, "Label4", QT_TRANSLATE_NOOP("TIconEditor", "相似性 "));
    TBAllowance = makeSlider(GroupBox3, "TBAllowance", 1, 255, 1);
    Label6 = makeLabel(GroupBox3, "Label6", QT_TRANSLATE_NOOP("TIconEditor", "笔尺寸"));
    TBPenSize = makeSlider(GroupBox3, "TBPenSize", 1, 20, 1);
    // Matches the starting state, in which no tool is chosen; the controller turns on one label
    // and slider along with a tool.
    for (QWidget* off : std::initializer_list<QWidget*>{Label4, TBAllowance, Label6, TBPenSize})
        off->setEnabled(false);

    GroupBox4 = new QGroupBox(panel);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    SpeedButton6 = new QToolButton(GroupBox4);
    SpeedButton6->setObjectName(QStringLiteral("SpeedButton6"));
    SpeedButton7 = new QToolButton(GroupBox4);
    SpeedButton7->setObjectName(QStringLiteral("SpeedButton7"));
    for (QToolButton* button : {SpeedButton6, SpeedButton7}) {
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIconSize(QSize(20, 20));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    Label5 = makeLabel(GroupBox4, "Label5", QT_TRANSLATE_NOOP("TIconEditor", "缩放"));
    ComboBox3 = new QComboBox(GroupBox4);
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    // The item for a zoom sits at index zoom - 1, so 8X is item 7. The controller reads the zoom
    // from the item's text, so the format matters beyond display.
    for (int zoom = 1; zoom <= 15; ++zoom)
        ComboBox3->addItem(QStringLiteral("%1X").arg(zoom));
    // Undoes Qt's automatic choice of the first item; the controller selects one when the page is
    // shown.
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->setFocusPolicy(Qt::NoFocus);

    BitBtn7 = makeButton(panel, "BitBtn7", QT_TRANSLATE_NOOP("TIconEditor", "<< 上一步"));
    BitBtn6 = makeButton(panel, "BitBtn6", QT_TRANSLATE_NOOP("TIconEditor", "下一步 >>"));
}

void PixelPage::layoutControls() {
    // Taken as it is, without scaled(), because the panel's size is already in real pixels.
    ScrollBox1->setGeometry(0, 0, picturePanel()->width(), picturePanel()->height());

    // From -300 to -260 the box lies outside the panel and is clipped away, yet it still counts as
    // shown. A hidden widget could not hold the focus and would get no keys.
    place(IVfocus, -300, 8, 40, 21);
    place(GroupBox2, 4, 4, 170, 120);
    place(CBSolidC, 10, 22, 64, 20);
    place(Shape4, 78, 20, 20, 20);
    // Set 2 in from each side of the 20 x 20 Shape4, so that frame stays visible around the
    // swatch.
    place(Shape44, 80, 22, 16, 16);
    place(Image8, 118, 16, 26, 29);
    // The eyedropper stays inside the group's frame, clear of its line.
    const int inside = GroupBox2->contentsRect().top();
    // The top of the contents depends on the style and the title's font, so it is known only at
    // run time. If it is 22, the view moves from 16 to 22 at scale 1; if it is 12, the view stays
    // at 16.
    if (Image8->y() < inside)
        Image8->move(Image8->x(), inside);
    place(CBTransC, 10, 52, 76, 20);
    place(TransImage, 90, 54, 16, 16);
    place(Label8, 10, 86, 52, 18);
    place(tbColorAlpha, 62, 84, 100, 22);

    place(GroupBox3, 178, 4, 176, 120);
    place(SBFill1, 8, 18, 78, 28);
    place(SBPen, 90, 18, 78, 28);
    place(SBFill2, 8, 18, 1, 1);
    place(Label4, 10, 58, 60, 18);
    place(TBAllowance, 70, 56, 98, 22);
    place(Label6, 10, 88, 60, 18);
    place(TBPenSize, 70, 86, 98, 22);

    // The groups stand 4 apart: 4 to 174, 178 to 354, 358 to 537. This one ends at 84 while the
    // others reach 124, so the Back and Next buttons, whose top is 130 - 36 = 94, can slide under
    // it in a narrow window. They take 182 from the right edge, so they meet GroupBox3 once the
    // panel is narrower than 536.
    place(GroupBox4, 358, 4, 179, 80);
    place(SpeedButton6, 8, 18, 30, 28);
    place(SpeedButton7, 40, 18, 30, 28);
    place(Label5, 8, 54, 40, 18);
    place(ComboBox3, 52, 50, 70, 24);
    placeButton(BitBtn6, 0);
    placeButton(BitBtn7, 1);
}

} // namespace editor
