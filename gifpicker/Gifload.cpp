// The frame picker's construction, the strip and the picking.
#include "gifpicker/Gifload.h"

#include "platform/ui/bitmap_view.h"
#include "platform/ui/window_scale.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

// The constructor leaves this pointer alone; whoever creates the picker stores it here, and the
// destructor clears it.
TGifLoader* GifLoader = nullptr;

namespace {

constexpr int kClientWidth = 550;
constexpr int kClientHeight = 368;
constexpr int kLabelHeight = 20;
constexpr int kBoxHeight = 220;
constexpr int kBarSize = 16;
constexpr int kPreviewWidth = 385;
constexpr int kPreviewHeight = 68;
// What one step of a scroll bar's arrow, or one line of the mouse wheel,
// moves the strip: rows of pixels, not whole frames.
constexpr int kScrollRows = 16;

} // namespace

TGifLoader::TGifLoader(platform::ui::Host& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("GifLoader"));
    setWindowTitle(tr("选择Gif图像"));
    // A single fixed border and no close box: only "确定" ends the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(kClientWidth, kClientHeight);
    QFont formFont(QStringLiteral("宋体"));
    formFont.setPixelSize(12);
    setFont(formFont);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, kClientWidth, kClientHeight);

    Label1 = new QLabel(tr("选择一个图像"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(0, 0, kClientWidth, kLabelHeight);

    ScrollBox1 = new QFrame(Panel1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    ScrollBox1->setGeometry(0, kLabelHeight, kClientWidth, kBoxHeight);
    Image1 = new platform::ui::BitmapView(ScrollBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    ScrollBox1Vert = new QScrollBar(Qt::Vertical, ScrollBox1);
    ScrollBox1Vert->setObjectName(QStringLiteral("ScrollBox1Vert"));
    ScrollBox1Horz = new QScrollBar(Qt::Horizontal, ScrollBox1);
    ScrollBox1Horz->setObjectName(QStringLiteral("ScrollBox1Horz"));
    connect(ScrollBox1Vert, &QScrollBar::valueChanged, this, [this] { drawStrip(); });
    connect(ScrollBox1Horz, &QScrollBar::valueChanged, this, [this] { drawStrip(); });

    Label2 = new QLabel(tr("选择框架:"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(8, 277);
    Label2->adjustSize();
    Image2 = new platform::ui::BitmapView(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(8, 293, kPreviewWidth, kPreviewHeight);

    BitBtn1 = new QPushButton(tr("确定"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(416, 312, 75, 25);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(1); });
    LoadGifImage = new QPushButton(tr("载入Gif"), Panel1);
    LoadGifImage->setObjectName(QStringLiteral("LoadGifImage"));
    LoadGifImage->setVisible(false);
    connect(LoadGifImage, &QPushButton::clicked, this, [this] { LoadGifImageClick(); });

    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    Savecurrentframeasbitmapfile1 =
        PopupMenu2->addAction(tr("保存当前框架为位图文件."));
    Savecurrentframeasbitmapfile1->setObjectName(QStringLiteral("Savecurrentframeasbitmapfile1"));
    Saveallframesasbitmapfile1 = PopupMenu2->addAction(tr("保存所有框架为位图文件."));
    Saveallframesasbitmapfile1->setObjectName(QStringLiteral("Saveallframesasbitmapfile1"));
    connect(Savecurrentframeasbitmapfile1, &QAction::triggered, this,
            &TGifLoader::Savecurrentframeasbitmapfile1Click);
    connect(Saveallframesasbitmapfile1, &QAction::triggered, this,
            &TGifLoader::Saveallframesasbitmapfile1Click);

    SaveDialog1.name = "SaveDialog1";
    SaveDialog1.filter = "BMP |*.bmp";

    // The empty strip: white, as the picture control starts.
    SelectedFrame = 0;
    FormCreate();
    layoutStrip();
}

TGifLoader::~TGifLoader() {
    // Checked first so that destroying one picker does not clear the pointer to another.
    if (GifLoader == this)
        GifLoader = nullptr;
}

void TGifLoader::FormCreate() {
    // The controls scale with the screen; the form keeps its font.
    const int dpi = platform::ui::screenPixelsPerInch(*this);
    if (dpi != 96)
        platform::ui::scaleChildren(*this, 96, dpi);
}

// A bar counts when the layout shows it, whether or not the window is on
// screen yet.
std::int64_t TGifLoader::scrollX() const {
    return ScrollBox1Horz->isHidden() ? 0 : ScrollBox1Horz->value();
}

std::int64_t TGifLoader::scrollY() const {
    return ScrollBox1Vert->isHidden() ? 0 : ScrollBox1Vert->value();
}

void TGifLoader::layoutStrip() {
    const gifpicker::StripSize strip = gifpicker::stripSize(GifPicture);
    const int boxWidth = ScrollBox1->width();
    const int boxHeight = ScrollBox1->height();
    stripPlace_ = gifpicker::stripPosition(strip, boxWidth, boxHeight);
    // The view inside the box's border, less the bars it needs.
    const bool tall = strip.height > boxHeight - 4;
    const bool wide = strip.width > boxWidth - 4 - (tall ? kBarSize : 0);
    const int viewWidth = boxWidth - 4 - (tall ? kBarSize : 0);
    const int viewHeight = boxHeight - 4 - (wide ? kBarSize : 0);
    ScrollBox1Vert->setVisible(tall);
    ScrollBox1Horz->setVisible(wide);
    ScrollBox1Vert->setGeometry(boxWidth - 2 - kBarSize, 2, kBarSize, viewHeight);
    ScrollBox1Horz->setGeometry(2, boxHeight - 2 - kBarSize, viewWidth, kBarSize);
    // Scroll bars count in int; a strip that long is clamped at its end.
    const auto range = [](std::int64_t length, int view) {
        return static_cast<int>(std::clamp<std::int64_t>(length - view, 0, 0x7FFFFFFF));
    };
    ScrollBox1Vert->setRange(0, range(strip.height, viewHeight));
    ScrollBox1Vert->setPageStep(std::max(viewHeight, 1));
    ScrollBox1Vert->setSingleStep(kScrollRows);
    ScrollBox1Horz->setSingleStep(kScrollRows);
    ScrollBox1Horz->setRange(0, range(strip.width, viewWidth));
    ScrollBox1Horz->setPageStep(std::max(viewWidth, 1));
    ScrollBox1Vert->setValue(0);
    ScrollBox1Horz->setValue(0);
    const int shownWidth = static_cast<int>(std::min<std::int64_t>(strip.width, viewWidth));
    const int shownHeight = static_cast<int>(std::min<std::int64_t>(strip.height, viewHeight));
    Image1->setGeometry(stripPlace_.left, stripPlace_.top, std::max(shownWidth, 1),
                        std::max(shownHeight, 1));
    drawStrip();
}

void TGifLoader::drawStrip() {
    Image1Picture =
        gifpicker::stripPart(GifPicture, scrollX(), scrollY(), Image1->width(), Image1->height());
    Image1->setBitmap(Image1Picture);
}

bool TGifLoader::LoadGifImageClick() {
    // The program moved the pointer to the window's corner here; a desktop
    // program has no business moving the user's pointer, so this one does not.
    auto loaded = GifPicture.LoadFromFile(GifFileName);
    layoutStrip();
    if (!loaded)
        return false;
    // As a left-button release at (1, 1) of the strip.
    Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 1, 1);
    //: followed directly by the number of frames and " 框架"
    Label1->setText(tr("从下面选择一个框架") + QString::number(GifPicture.Count()) + tr(" 框架"));
    return true;
}

void TGifLoader::Image1MouseMove(Qt::KeyboardModifiers, int, int y) {
    const auto number = gifpicker::frameNumberAt(GifPicture, y);
    if (!number)
        return;
    //: "NO. " + the frame under the pointer + this + the number of frames
    Label1->setText(tr("NO. ") + QString::number(*number) + tr("     总框架: ") +
                    QString::number(GifPicture.Count()) +
                    //: followed by the picked frame's number
                    tr("      选择框架: ") + QString::number(SelectedFrame));
}

// Any button picks the frame under the pointer, so a right click selects before its menu opens and
// the menu acts on that frame. A release that hits no frame keeps the earlier selection and
// preview.
void TGifLoader::Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (const auto frame = gifpicker::frameAt(GifPicture, y)) {
        SelectedFrame = *frame;
        Image2Picture =
            gifpicker::previewPicture(GifPicture, SelectedFrame, Image2->width(), Image2->height());
        Image2->setBitmap(Image2Picture);
    }
    if (button == Qt::RightButton) {
        // Undoes the offset added in eventFilter, since mapToGlobal expects widget coordinates:
        // with the bar at 500, a strip y of 530 is row 30 of Image1.
        const QPoint local(static_cast<int>(x - scrollX()), static_cast<int>(y - scrollY()));
        PopupMenu2->popup(Image1->mapToGlobal(local));
    }
}

void TGifLoader::reject() {}

void TGifLoader::closeEvent(QCloseEvent* event) { event->ignore(); }

bool TGifLoader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1 && event->type() == QEvent::Wheel) {
        // The wheel over the strip scrolls it as over its scroll bar: up and
        // down while the strip is taller than the box, else sideways.
        QScrollBar* bar = !ScrollBox1Vert->isHidden() ? ScrollBox1Vert
                          : !ScrollBox1Horz->isHidden() ? ScrollBox1Horz
                                                        : nullptr;
        if (bar)
            QCoreApplication::sendEvent(bar, event);
        return true;
    }
    if (watched == Image1 &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        const int x = static_cast<int>(at.x() + scrollX());
        const int y = static_cast<int>(std::min<std::int64_t>(at.y() + scrollY(), 0x7FFFFFFF));
        if (event->type() == QEvent::MouseMove)
            Image1MouseMove(mouse->modifiers(), x, y);
        else
            Image1MouseUp(mouse->button(), mouse->modifiers(), x, y);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
