// The library window's construction, layout and life cycle.
#include "library/Unit5.h"

#include "library/caption_fit.h"
#include "library/group_frame.h"
#include "platform/ui/bitmap_view.h"
#include "platform/core/files/files.h"
#include "platform/ui/font_height.h"
#include "platform/ui/window_scale.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

int TListIcons::SheetColumns = 2;
platform::Rect TListIcons::SelectionFrame = TListIcons::kNoFrame;
int TListIcons::AddCounter = 0;

namespace {

// The client area at design size (the outer window is 615 x 478).
constexpr int kClientWidth = 607;
constexpr int kClientHeight = 451;
constexpr int kPanelHeight = 100;
constexpr int kStatusHeight = 19;
// Small enough for any screen, large enough that the buttons anchored to the
// right never reach over the group box on the left.
constexpr int kMinimumWidth = 470;
constexpr int kMinimumHeight = 300;

QPushButton* makeButton(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QCoreApplication::translate("TListIcons", caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    // Enter in the hidden key box must not press a button.
    button->setAutoDefault(false);
    return button;
}

// The platform's virtual key number of a Qt key, for the keys the sheet
// knows and for letters and digits; 0 for the rest.
int virtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_F5:
        return library::keys::F5;
    case Qt::Key_Down:
        return library::keys::Down;
    case Qt::Key_Right:
        return library::keys::Right;
    case Qt::Key_PageDown:
        return library::keys::PageDown;
    case Qt::Key_Up:
        return library::keys::Up;
    case Qt::Key_Left:
        return library::keys::Left;
    case Qt::Key_PageUp:
        return library::keys::PageUp;
    default:
        break;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    return 0;
}

} // namespace

TListIcons::TListIcons(platform::ui::Host& host, std::string workFolder, QWidget* parent)
    : QDialog(parent), host_(host), workFolder_(std::move(workFolder)),
      extractor_(workFolder_, host) {
    setObjectName(QStringLiteral("ListIcons"));
    setWindowTitle(tr("提取图标"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("宋体"));
    platform::ui::setFontHeight(font, -12);
    setFont(font);

    OpenDialog1.kind = library::FileDialog::Kind::Open;
    OpenDialog1.request.name = "OpenDialog1";
    OpenDialog1.request.filter = "Icon|*.ico;*.exe;*.dll;*.ocx;*.scr|*.*|*.*";
    SaveDialog1.kind = library::FileDialog::Kind::Save;
    SaveDialog1.request.name = "SaveDialog1";
    SaveDialog1.request.filter = "Icon|*.ico";

    buildControls();
    buildActions();
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    resize(kClientWidth, kClientHeight);
    layoutControls();
    FormCreate();
}

TListIcons::~TListIcons() {
    // FormDestroy: the part files belong to the window; the caller has copied
    // what it keeps.
    for (const std::string& part : PartFiles)
        platform::files::deleteFile(part);
}

void TListIcons::resetUnitState() {
    SheetColumns = 2;
    SelectionFrame = kNoFrame;
    AddCounter = 0;
}

void TListIcons::buildControls() {
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(false);
    // A sheet smaller than the view sits in its middle.
    ScrollBox1->setAlignment(Qt::AlignCenter);
    ScrollBox1->setBackgroundRole(QPalette::Window);

    Image1 = new platform::ui::BitmapView;
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->resize(1, 1);
    connect(Image1, &platform::ui::BitmapView::mousePressed, this,
            [this](const platform::ui::ImageMouseEvent& mouse) {
                Image1MouseDown(mouse.button, mouse.modifiers, mouse.pixel.x(), mouse.pixel.y());
            });
    connect(Image1, &platform::ui::BitmapView::mouseReleased, this,
            [this](const platform::ui::ImageMouseEvent& mouse) {
                Image1MouseUp(mouse.button, mouse.modifiers, mouse.pixel.x(), mouse.pixel.y());
                if (mouse.button == Qt::RightButton)
                    PopupMenu1->popup(mouse.globalPosition);
            });
    connect(Image1, &platform::ui::BitmapView::mouseDoubleClicked, this,
            [this](const platform::ui::ImageMouseEvent&) { Image1DblClick(); });
    // The popup opens when the right button comes up, after the press has
    // selected the icon under the pointer and the release ended the drag.
    Image1->setContextMenuPolicy(Qt::PreventContextMenu);
    ScrollBox1->setWidget(Image1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);

    // Out of sight at the panel's left; it has the focus and takes the keys.
    Edit1 = new QLineEdit(Panel1);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->installEventFilter(this);

    GroupBox1 = new library::GroupFrame(tr("选取图标"), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Button1 = makeButton(GroupBox1, "Button1", QT_TRANSLATE_NOOP("TListIcons", "最初"));
    Button2 = makeButton(GroupBox1, "Button2", QT_TRANSLATE_NOOP("TListIcons", "返回"));
    Button3 = makeButton(GroupBox1, "Button3", QT_TRANSLATE_NOOP("TListIcons", "下一步"));
    Button4 = makeButton(GroupBox1, "Button4", QT_TRANSLATE_NOOP("TListIcons", "最后"));
    Button5 = makeButton(GroupBox1, "Button5", QT_TRANSLATE_NOOP("TListIcons", "添加图标"));
    Button6 = makeButton(GroupBox1, "Button6", QT_TRANSLATE_NOOP("TListIcons", "全部保存为一个"));
    ProgressBar1 = new QProgressBar(GroupBox1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    BitBtn6 = makeButton(Panel1, "BitBtn6", QT_TRANSLATE_NOOP("TListIcons", "刷新"));
    BitBtn3 = makeButton(Panel1, "BitBtn3", QT_TRANSLATE_NOOP("TListIcons", "取消"));
    BitBtn7 = makeButton(Panel1, "BitBtn7", QT_TRANSLATE_NOOP("TListIcons", "确定"));
    connect(BitBtn6, &QPushButton::clicked, this, &TListIcons::BitBtn6Click);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { done(2); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { done(1); });

    ResizeTimer = new QTimer(this);
    ResizeTimer->setObjectName(QStringLiteral("ResizeTimer"));
    ResizeTimer->setInterval(700);
    connect(ResizeTimer, &QTimer::timeout, this, &TListIcons::ResizeTimerTimer);
}

void TListIcons::buildActions() {
    const auto makeAction = [this](const char* name, const char* caption,
                                   void (TListIcons::*handler)()) {
        auto* action = new QAction(tr(caption), this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    MoveToFirst = makeAction("MoveToFirst", QT_TR_NOOP("最初"), &TListIcons::MoveToFirstExecute);
    MoveToPrevious = makeAction("MoveToPrevious", QT_TR_NOOP("返回"), &TListIcons::MoveToPreviousExecute);
    MoveToNext = makeAction("MoveToNext", QT_TR_NOOP("下一步"), &TListIcons::MoveToNextExecute);
    MoveToLast = makeAction("MoveToLast", QT_TR_NOOP("最后"), &TListIcons::MoveToLastExecute);
    AddIcon = makeAction("AddIcon", QT_TR_NOOP("添加图标"), &TListIcons::AddIconExecute);
    DeleteSelectedIcon =
        makeAction("DeleteSelectedIcon", QT_TR_NOOP("删除选定的图标"), &TListIcons::DeleteSelectedIconExecute);
    SaveSelectedIcon =
        makeAction("SaveSelectedIcon", QT_TR_NOOP("保存选择的图标"), &TListIcons::SaveSelectedIconExecute);
    SaveIcons = makeAction("SaveIcons", QT_TR_NOOP("保存所有图标"), &TListIcons::SaveIconsExecute);
    SaveAll = new QAction(tr("全部保存为一个"), this);
    SaveAll->setObjectName(QStringLiteral("SaveAll"));
    connect(SaveAll, &QAction::triggered, this, [this] { SaveAllExecute(); });

    // The buttons run their actions and follow their enabling.
    const std::pair<QPushButton*, QAction*> links[] = {
        {Button1, MoveToFirst}, {Button2, MoveToPrevious}, {Button3, MoveToNext},
        {Button4, MoveToLast},  {Button5, AddIcon},        {Button6, SaveAll}};
    for (const auto& [button, action] : links) {
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button,
                [button, action] { button->setEnabled(action->isEnabled()); });
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(SaveSelectedIcon);
    // The menu item has a caption of its own; it runs the same action.
    QAction* saveAllItem = PopupMenu1->addAction(tr("保存所有图标为一个文件"));
    saveAllItem->setObjectName(QStringLiteral("SaveAllItem"));
    connect(saveAllItem, &QAction::triggered, SaveAll, &QAction::trigger);
    PopupMenu1->addAction(SaveIcons);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(DeleteSelectedIcon);
    PopupMenu1->addAction(AddIcon);
}

void TListIcons::FormCreate() {
    const int pixelsPerInch = platform::ui::screenPixelsPerInch(*this);
    ScaleBy(96, pixelsPerInch);
    QFont font = this->font();
    platform::ui::setFontHeight(font, 1248 / pixelsPerInch);
    setFont(font);
    // The action buttons keep the form's 12-pixel characters, for which
    // their captions were sized: at 13, "全部保存为一个" no longer fits in
    // its 89 pixels, nor "下一步" in 40.
    QFont captions = font;
    platform::ui::setFontHeight(captions, -platform::ui::scaledLength(12, 96, pixelsPerInch));
    for (QPushButton* action : {Button1, Button2, Button3, Button4, Button5, Button6})
        action->setFont(captions);
    // Qt's buttons keep more of their width for the frame than the form's
    // platform did: the longest caption gets a smaller face where it would
    // otherwise touch the edges.
    library::fitCaption(*Button6, platform::ui::scaledLength(2, 96, pixelsPerInch));
    Modified = false;
    ActionList1Update();
}

void TListIcons::ScaleBy(int multiplier, int divisor) {
    if (!scale_.scaleBy(multiplier, divisor))
        return;
    const auto by = [multiplier, divisor](int length) {
        return platform::ui::scaledLength(length, multiplier, divisor);
    };
    setMinimumSize(by(minimumWidth()), by(minimumHeight()));
    resize(by(width()), by(height()));
    layoutControls();
}

int TListIcons::scaled(int designLength) const {
    return scale_.scaled(designLength);
}

void TListIcons::layoutControls() {
    // The design layout, in pixels at 96 per inch, at the window's scale.
    const auto place = [this](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
    };
    const int width = this->width();
    const int height = this->height();
    const int panelHeight = scaled(kPanelHeight);
    const int statusHeight = scaled(kStatusHeight);
    const int panelTop = height - panelHeight;
    Panel1->setGeometry(0, panelTop, width, panelHeight);
    StatusBar1->setGeometry(0, panelTop - statusHeight, width, statusHeight);
    ScrollBox1->setGeometry(0, 0, width, std::max(0, panelTop - statusHeight));

    place(Edit1, -200, 8, 121, 21);
    place(GroupBox1, 8, 4, 205, 90);
    const int firstRow[] = {8, 55, 102, 149};
    QPushButton* const moves[] = {Button1, Button2, Button3, Button4};
    for (int i = 0; i < 4; ++i)
        place(moves[i], firstRow[i], 22, 40, 25);
    place(Button5, 8, 52, 89, 25);
    place(Button6, 100, 52, 89, 25);
    place(ProgressBar1, 2, 84, 201, 4);

    // Anchored to the panel's right and bottom.
    const int buttonTop = scaled(kPanelHeight - 34);
    const auto anchorRight = [&](QPushButton* button, int fromRight) {
        button->setGeometry(width - scaled(fromRight), buttonTop, scaled(75), scaled(25));
    };
    anchorRight(BitBtn6, 249);
    anchorRight(BitBtn7, 166);
    anchorRight(BitBtn3, 83);
}

void TListIcons::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls();
    FormResize();
}

void TListIcons::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The platform updates actions when it is idle; the first time is when
    // the window comes up, with the lists its caller filled.
    ActionList1Update();
    if (drawingSkipped_) {
        drawingSkipped_ = false;
        // Once the window is on screen and laid out.
        QMetaObject::invokeMethod(this, &TListIcons::fullRefresh, Qt::QueuedConnection);
    }
}

void TListIcons::FormResize() {
    // A running timer is left running: a continuous resize redraws at most
    // once per interval. Opening the window is its first resize, so the
    // first drawing comes from here too.
    if (!ResizeTimer->isActive())
        ResizeTimer->start();
}

void TListIcons::ResizeTimerTimer() {
    ResizeTimer->stop();
    fullRefresh();
}

void TListIcons::done(int result) {
    FormClose();
    QDialog::done(result);
}

void TListIcons::reject() {
    done(2);
}

bool TListIcons::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        Edit1KeyDown(virtualKey(key->key()), key->modifiers());
        // The key goes on to the text box, which nobody sees.
    }
    return QDialog::eventFilter(watched, event);
}
