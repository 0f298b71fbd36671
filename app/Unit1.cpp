/*
 * Builds the main window in code and turns a command-line file, a drop or a mouse action into
 * calls on the command handlers. The constructor prepares the working folder, lays out the
 * controls at their design size and then has FormCreate fit fonts and window to the screen, so
 * layout must come before scaling. The first show queues FormShow, which imports the first
 * argument. FormShow and WMDropFiles both fill LoadFileName, set suiButton1Tag to 1 and run
 * suiButton1Click, so they share the load button's handler.
 */
#include "app/Unit1.h"

#include "app/backdrop.h"
#include "app/program_fonts.h"
#include "app/open_picture_preview.h"
#include "app/web_addresses.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/glyph_button.h"
#include "platform/ui/window_scale.h"
#include "resources/glyphs.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QUrl>

TIconConverter* IconConverter = nullptr;

namespace {

// Design size, before ScaleBy. The panels tile it exactly, 90 + 341 + 90 = 521 across and 355 + 13
// = 368 down, so a change here also means changing the rectangles in buildLayout.
constexpr int kClientWidth = 521;
constexpr int kClientHeight = 368;
constexpr int kGlyphSize = 48;

// Keeps the order and drops links that are not local: a web link followed by /tmp/a.png yields
// just /tmp/a.png. Null data gives an empty list, which the drag and drop handlers take as nothing
// to import.
QStringList localFiles(const QMimeData* mime) {
    QStringList files;
    if (mime == nullptr)
        return files;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

QFrame* makePanel(QWidget* parent, const char* name, QRect geometry, bool lowered) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setGeometry(geometry);
    // NoFrame draws nothing, so the shadow and line width below matter only for a lowered panel.
    panel->setFrameShape(lowered ? QFrame::Panel : QFrame::NoFrame);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(1);
    return panel;
}

QLabel* makeLabel(QWidget* parent, const char* name, QRect geometry, const QString& caption,
                  Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setAlignment(alignment);
    return label;
}

} // namespace

// Members are initialised in declaration order, and host_ comes after workingFolder_, so prepare
// must be given the host parameter and not the member.
TIconConverter::TIconConverter(platform::ui::Host& host, std::vector<std::string> arguments,
                               const std::string& tempFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      workingFolder_(app::WorkingFolder::prepare(
          tempFolder.empty() ? platform::files::userTempFolder() : tempFolder, host)),
      WorkFolder(workingFolder_.path()), host_(host), arguments_(std::move(arguments)) {
    setObjectName(QStringLiteral("IconConverter"));
    setWindowTitle(QStringLiteral("Morvane"));
    QFont font(QStringLiteral("宋体"));
    // A starting height only; FormCreate sets another one from the screen's density.
    app::setFontHeight(font, -12);
    setFont(font);
    buildLayout();
    // Files dropped from the desktop become an import (dropEvent).
    setAcceptDrops(true);
    // Needs the finished layout, because it scales the controls and sets the fonts of the three
    // labels.
    FormCreate();
}

TIconConverter::~TIconConverter() {
    // Destroying a window that is not the registered one leaves the global pointer alone.
    if (IconConverter == this)
        IconConverter = nullptr;
}

// Positions are unscaled pixels relative to each control's parent. The Qt parents own the widgets,
// so the pointer fields must not be deleted by hand.
void TIconConverter::buildLayout() {
    setFixedSize(kClientWidth, kClientHeight);

    Panel1 = makePanel(this, "Panel1", {0, 355, 521, 13}, false);
    Label2 =
        makeLabel(Panel1, "Label2", {0, 0, 92, 13}, QString::fromLatin1(app::web::kMakerCaption),
                  Qt::AlignHCenter | Qt::AlignTop);
    Label2->setCursor(Qt::PointingHandCursor);
    // It reads as the link it is.
    QPalette linkColours = Label2->palette();
    // A label paints plain text in the WindowText role; the Link role applies to anchors in rich
    // text, so the colour is copied across.
    linkColours.setColor(QPalette::WindowText, linkColours.color(QPalette::Link));
    Label2->setPalette(linkColours);
    // QLabel has no signal for a click on plain text, so eventFilter recognises it.
    Label2->installEventFilter(this);
    Label1 = makeLabel(Panel1, "Label1", {92, 0, 339, 13}, tr("图标信息"),
                       Qt::AlignHCenter | Qt::AlignTop);
    Label3 =
        makeLabel(Panel1, "Label3", {431, 0, 90, 13}, QString(), Qt::AlignRight | Qt::AlignTop);

    Panel3 = makePanel(this, "Panel3", {0, 0, 90, 355}, false);
    Panel2 = makePanel(this, "Panel2", {90, 0, 341, 355}, true);
    Panel4 = makePanel(this, "Panel4", {431, 0, 90, 355}, false);

    Image1 = new platform::ui::BitmapView(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Leaves the panel's one-pixel frame visible: 341 - 2 = 339 and 355 - 2 = 353. Image2 takes
    // the same rectangle.
    Image1->setGeometry(1, 1, 339, 353);
    Image1Picture = app::makeBackdrop();
    Image1->setBitmap(Image1Picture);
    Image2 = new platform::ui::BitmapView(Panel2);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(1, 1, 339, 353);
    // The preview has to stay on top, both to cover the backdrop and to receive the mouse presses
    // that eventFilter watches for.
    Image2->raise();
    Image2->installEventFilter(this);
    Image2->setContextMenuPolicy(Qt::CustomContextMenu);

    // One row describes one button. The member entry is the address of the pointer field, so the
    // loop can create the button and store it in the same pass.
    struct ButtonLayout {
        platform::ui::GlyphButton** member;
        QWidget* panel;
        const char* name;
        QRect geometry;
        const char* caption;
        resources::Glyph glyph;
        void (TIconConverter::*handler)();
    };
    // Left column tops are 90 apart, at 1, 91, 181 and 271; the last button is 84 high so that it
    // ends at the panel's 355. QT_TR_NOOP only marks a caption for translation, and tr in the loop
    // looks it up.
    const ButtonLayout buttons[] = {
        {&suiButton1,
         Panel3,
         "suiButton1",
         {0, 1, 90, 87},
         QT_TR_NOOP("载入图标"),
         resources::Glyph::Load,
         &TIconConverter::suiButton1Click},
        {&suiButton4,
         Panel3,
         "suiButton4",
         {0, 91, 90, 87},
         QT_TR_NOOP("捕获图标"),
         resources::Glyph::Capture,
         &TIconConverter::suiButton4Click},
        {&suiButton2,
         Panel3,
         "suiButton2",
         {0, 181, 90, 87},
         QT_TR_NOOP("修改图标"),
         resources::Glyph::Modify,
         &TIconConverter::suiButton2Click},
        {&suiButton3,
         Panel3,
         "suiButton3",
         {0, 271, 90, 84},
         QT_TR_NOOP("保存图标"),
         resources::Glyph::Save,
         &TIconConverter::suiButton3Click},
        {&suiButton5,
         Panel4,
         "suiButton5",
         {1, 2, 90, 87},
         QT_TR_NOOP("帮助"),
         resources::Glyph::Help,
         &TIconConverter::suiButton5Click},
        {&suiButton7,
         Panel4,
         "suiButton7",
         {1, 91, 90, 87},
         QT_TR_NOOP("关于"),
         resources::Glyph::About,
         &TIconConverter::suiButton7Click},
        {&BitBtn1,
         Panel4,
         "BitBtn1",
         {1, 181, 90, 87},
         QT_TR_NOOP("主页"),
         resources::Glyph::HomePage,
         &TIconConverter::BitBtn1Click},
    };
    for (const ButtonLayout& layout : buttons) {
        auto* button =
            new platform::ui::GlyphButton(tr(layout.caption), layout.panel);
        button->setObjectName(QString::fromLatin1(layout.name));
        button->setGeometry(layout.geometry);
        button->setGlyph(resources::glyph(layout.glyph), QSize(kGlyphSize, kGlyphSize));
        button->setMargin(5);
        button->setSpacing(0);
        connect(button, &QPushButton::clicked, this, layout.handler);
        *layout.member = button;
    }
    // Must follow the loop: until then the button fields are null.
    addShortcuts();

    // A child of the window made after the panels, so it lies above them when shown.
    suiColorBox1 = new QComboBox(this);
    suiColorBox1->setObjectName(QStringLiteral("suiColorBox1"));
    suiColorBox1->setGeometry(89, 248, 145, 22);
    suiColorBox1->hide();
    fillColourBox();
    // activated is sent for the user's choices only, even when the same entry is picked again;
    // filling the list or setting its index from code does not trigger it.
    connect(suiColorBox1, &QComboBox::activated, this, &TIconConverter::suiColorBox1Select);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto addItem = [this](const char* name, const char* caption,
                                void (TIconConverter::*handler)()) {
        QAction* item = PopupMenu1->addAction(tr(caption));
        item->setObjectName(QString::fromLatin1(name));
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    SaveasICON1 = addItem("SaveasICON1", QT_TR_NOOP("保存为ICON"), &TIconConverter::SaveasICON1Click);
    SaveasPNG1 = addItem("SaveasPNG1", QT_TR_NOOP("保存为PNG"), &TIconConverter::SaveasPNG1Click);
    SaveasBMP1 = addItem("SaveasBMP1", QT_TR_NOOP("保存为BMP"), &TIconConverter::SaveasBMP1Click);
    SetBMPbackgroundcolor1 = addItem("SetBMPbackgroundcolor1", QT_TR_NOOP("设置BMP背景颜色"),
                                     &TIconConverter::SetBMPbackgroundcolor1Click);
    // The menu opens on a right click on the preview and on the save button.
    for (QWidget* owner : {static_cast<QWidget*>(Image2), static_cast<QWidget*>(suiButton3)}) {
        owner->setContextMenuPolicy(Qt::CustomContextMenu);
        // The signal gives the point in the owner's own coordinates, while popup expects screen
        // coordinates.
        connect(owner, &QWidget::customContextMenuRequested, this,
                [this, owner](const QPoint& at) { PopupMenu1->popup(owner->mapToGlobal(at)); });
    }

    OpenPictureDialog1.name = "OpenPictureDialog1";
    // Labels and patterns alternate between the bars, so each entry needs both parts; a missing
    // bar would shift every pair after it.
    OpenPictureDialog1.filter =
        "All "
        "(*.jpg;*.jpeg;*.bmp;*.png;*.ico;*.exe;*.ocx;*.scr;*.dll;*.wmf;*.gif;*.cur;*.svg;*.svgz)|"
        "*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.wmf;*.exe;*.dll;*.ocx;*.scr;*.gif;*.cur;*.svg;*.svgz|"
        "JPEG Image File "
        "(*.jpg)|*.jpg|JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp|Icons "
        "(*.ico)|*.ico|Exe File (*.exe, *.dll, *.scr, *.ocx)|*.exe;*.dll;*.ocx;*.scr|PNG "
        "(*.png)|*.png|GIF (*.gif)|*.gif|Cursor (*.cur)|*.cur|WMF (*.wmf)|*.wmf|SVG (*.svg, "
        "*.svgz)|*.svg;*.svgz|*.*|*.*";
    // The file under the cursor is shown beside the list.
    OpenPictureDialog1.preview = std::make_shared<app::OpenPicturePreview>();
    SaveDialog1.name = "SaveDialog1";
    SaveDialog1.filter = "ICON|*.ico|BMP|*.bmp|PNG|*.png";
    SaveDialog1.defaultExt = "ico";
}

void TIconConverter::ScaleBy(int multiplier, int divisor) {
    // A ratio of one changes nothing, and a zero or negative value is ignored before it can reach
    // a division.
    if (multiplier == divisor || multiplier <= 0 || divisor <= 0)
        return;
    platform::ui::scaleChildren(*this, multiplier, divisor);
    // The size was fixed in buildLayout, so a plain resize could not change it; the fixed size
    // itself is replaced. With 96 / 192 a height of 368 becomes 184.
    setFixedSize(platform::ui::scaledLength(width(), multiplier, divisor),
                 platform::ui::scaledLength(height(), multiplier, divisor));
}

void TIconConverter::FormCreate() {
    const int pixelsPerInch = platform::ui::screenPixelsPerInch(*this);
    QFont font = this->font();
    // 1344 is 14 * 96, so the font follows the same 96 / pixelsPerInch ratio as the window: 14 at
    // 96, 7 at 192, and 9 at 144, where the division truncates.
    app::setFontHeight(font, 1344 / pixelsPerInch);
    setFont(font);
    ScaleBy(96, pixelsPerInch);
    // The status strip's lines keep one pixel clear of the window's bottom
    // edge, which the window font's full cell would touch.
    QFont statusFont = font;
    // Read after ScaleBy, so it follows the scaled strip: 13 - 1 = 12 at 96 pixels per inch.
    app::setFontHeight(statusFont, Panel1->height() - 1);
    for (QLabel* label : {Label1, Label2, Label3})
        label->setFont(statusFont);
    // Comes last because it needs the final window size.
    centreOnScreen();
}

void TIconConverter::centreOnScreen() {
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (where == nullptr)
        return;
    const QRect area = where->availableGeometry();
    // The area's own origin is added because it need not be at 0, 0. In a 1920 x 1040 area at the
    // origin, the 521 x 368 window goes to 699, 336.
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TIconConverter::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Showing the window again after it was hidden must not repeat the import.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // Once the window is on screen, so that an import's own windows open
    // over it rather than before it.
    QMetaObject::invokeMethod(this, &TIconConverter::FormShow, Qt::QueuedConnection);
}

void TIconConverter::FormShow() {
    if (arguments_.empty() || arguments_.front().empty())
        return;
    LoadFileName = arguments_.front();
    // Set before the click, so that the handler takes LoadFileName as it is instead of asking for
    // a file.
    suiButton1Tag = 1;
    suiButton1Click();
}

void TIconConverter::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TIconConverter::FormClose() {
    // WorkFolder ends in a slash, so the name is simply appended.
    platform::files::deleteFile(WorkFolder + "mvtemp.ico");
    app::ClearWorkFolder(WorkFolder);
}

// Qt delivers the drop only if the drag was accepted here, so drags without a local file are
// refused from the start.
void TIconConverter::dragEnterEvent(QDragEnterEvent* event) {
    if (!localFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TIconConverter::dropEvent(QDropEvent* event) {
    const QStringList files = localFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    WMDropFiles(files);
}

// Comes to the front even for an empty list. Only the first file is used, and its name is stored
// as UTF-8.
void TIconConverter::WMDropFiles(const QStringList& files) {
    raise();
    activateWindow();
    if (files.isEmpty())
        return;
    LoadFileName = files.first().toStdString();
    suiButton1Tag = 1;
    suiButton1Click();
}

// Observes without consuming: the handlers run first, then the base class result lets the widget
// get the event as well.
bool TIconConverter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image2 && (event->type() == QEvent::MouseButtonPress ||
                              event->type() == QEvent::MouseButtonRelease)) {
        // The event type was tested above, which is what makes this cast valid.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress)
            Image2MouseDown(mouse->button(), mouse->modifiers(), at.x(), at.y());
        else
            Image2MouseUp(mouse->button(), mouse->modifiers(), at.x(), at.y());
    } else if (watched == Label2 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that was pressed, even when the pointer has left it,
        // so dragging off the label before letting go cancels the click.
        if (mouse->button() == Qt::LeftButton &&
            Label2->rect().contains(mouse->position().toPoint()))
            Label2Click();
    }
    return QWidget::eventFilter(watched, event);
}
