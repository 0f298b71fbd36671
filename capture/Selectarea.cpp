// The capture dialog's window: its controls, layout and scaling, and OK
// and cancel.
#include "capture/Selectarea.h"

#include "capture/capture_geometry.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/font_height.h"
#include "platform/ui/window_scale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>


// Builds a fixed-size capture dialog and wires its controls to the handlers that do the work. The
// constructor creates the controls, lays them out at their design coordinates, lets FormCreate
// rescale window and font to the screen's density, and centres the result. Each later ScaleBy goes
// through the same layoutControls, so the design numbers there stay the one source of every
// position. The cross is the exception to the signal wiring: its presses and releases come through
// eventFilter, which starts and ends the tracking. The dialog closes through done with 1, -1 or 2.
TForm2* Form2 = nullptr;

// Static, so they outlive each dialog. The constructor does not reset them: layoutControls gives
// Image1 whatever AreaWidth and AreaHeight hold at that moment.
int TForm2::AreaWidth = 32;
int TForm2::AreaHeight = 32;
int TForm2::OffsetX = 0;
int TForm2::OffsetY = 0;
int TForm2::DragStartX = 0;
int TForm2::DragStartY = 0;
bool TForm2::Dragging = false;
int TForm2::LastCursorX = 0;
int TForm2::LastCursorY = 0;

namespace {

// Design size, before scaling. ScaleBy computes the window from these and not from its present
// size, so rounding does not pile up over repeated scalings.
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 346;

// A QPixmap needs a running QGuiApplication, so the icon must not become a constant initialised at
// load time.
QIcon crossIcon() {
    return QIcon(QPixmap::fromImage(platform::ui::toQImage(capture::crossGlyph())));
}

} // namespace

// The values must stay the same as the initialisers above, or a reset run would differ from a
// fresh one.
void TForm2::resetUnitState() {
    AreaWidth = 32;
    AreaHeight = 32;
    OffsetX = 0;
    OffsetY = 0;
    DragStartX = 0;
    DragStartY = 0;
    Dragging = false;
    LastCursorX = 0;
    LastCursorY = 0;
}

TForm2::TForm2(platform::ui::Host& host, QWidget* parent) : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("捕获屏幕图像"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("宋体"));
    // Holds only until FormCreate, called below, sets the height again from the screen's density.
    platform::ui::setFontHeight(font, -12);
    setFont(font);

    SaveDialog1.name = "SaveDialog1";
    SaveDialog1.filter = "Bitmap|*.bmp";

    // The order matters: layoutControls uses every control and reads the window's size, FormCreate
    // lays out again through ScaleBy, and centring needs the final size.
    buildControls();
    setFixedSize(kClientWidth, kClientHeight);
    layoutControls();
    FormCreate();
    centreOnScreen();
}

// With a free area of 1920 x 1080 at (0, 0) and a 492 x 346 window, the corner goes to (714, 367).
// Without a screen the window stays where it is.
void TForm2::centreOnScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

// FormDestroy: CapturedBitmap goes with the dialog; a capture still under
// way gives the mouse back.
TForm2::~TForm2() = default;

void TForm2::buildControls() {
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);

    Image1 = new platform::ui::BitmapView(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::DragMoveCursor);
    connect(Image1, &platform::ui::BitmapView::mousePressed, this,
            [this](const platform::ui::ImageMouseEvent& mouse) {
                Image1MouseDown(mouse.button, mouse.modifiers, mouse.pixel.x(), mouse.pixel.y());
            });
    connect(Image1, &platform::ui::BitmapView::mouseReleased, this,
            [this](const platform::ui::ImageMouseEvent& mouse) {
                Image1MouseUp(mouse.button, mouse.modifiers, mouse.pixel.x(), mouse.pixel.y());
            });
    connect(Image1, &platform::ui::BitmapView::mouseDoubleClicked, this,
            [this](const platform::ui::ImageMouseEvent&) { Image1DblClick(); });

    const auto makeTrackBar = [this](const char* name, Qt::Orientation orientation) {
        auto* bar = new QSlider(orientation, Panel1);
        bar->setObjectName(QString::fromLatin1(name));
        bar->setRange(0, capture::kMaxSide);
        bar->setTickPosition(QSlider::NoTicks);
        return bar;
    };
    TrackBar1 = makeTrackBar("TrackBar1", Qt::Horizontal);
    TrackBar2 = makeTrackBar("TrackBar2", Qt::Vertical);
    // The height grows downwards, with the preview.
    TrackBar2->setInvertedAppearance(true);
    // The inverted appearance puts 0 at the top; this turns the keys round to match, so that Down
    // increases the height.
    TrackBar2->setInvertedControls(true);
    // valueChanged also fires when code sets a slider to a new value, so a handler that moves a
    // slider can set off the other handler or itself.
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm2::sTrackBar1Change);
    connect(TrackBar2, &QSlider::valueChanged, this, &TForm2::TrackBar2Change);

    // tr gets a variable here, which lupdate cannot extract; the QT_TR_NOOP around each literal is
    // what puts the caption in the translation files.
    const auto makeLabel = [this](const char* name, const char* caption) {
        auto* label = new QLabel(tr(caption), Panel1);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    Label3 = makeLabel("Label3", QT_TR_NOOP("宽"));
    Label4 = makeLabel("Label4", QT_TR_NOOP("高"));
    Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1 = makeLabel("Label1", QT_TR_NOOP("拖动下面的十字架以确定捕获区域"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Enter in the box must not append the typed text, or the list would no longer match the
    // indices of capture::listItemText.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    for (int item = 0; item < capture::kListItems; ++item)
        ComboBox1->addItem(QString::fromUtf8(capture::listItemText(item)));
    // The box changes when the user picks an item or types; the redraw's
    // own text fires nothing.
    connect(ComboBox1, &QComboBox::activated, this, &TForm2::ComboBox1Change);
    // lineEdit() is null until setEditable(true) has been called.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm2::ComboBox1Change);

    const auto makeCross = [this](const char* name) {
        auto* button = new QToolButton(Panel1);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(crossIcon());
        button->setIconSize(QSize(32, 31));
        return button;
    };
    SpeedButton4 = makeCross("SpeedButton4");
    SpeedButton4->setAutoRaise(true);
    SpeedButton4->setCheckable(true);
    SpeedButton4->setChecked(true);
    SpeedButton4->setCursor(Qt::CrossCursor);
    SpeedButton4->installEventFilter(this);
    SpeedButton1 = makeCross("SpeedButton1");
    SpeedButton1->hide();
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm2::SpeedButton1Click);

    CheckBox2 = new QCheckBox(tr("宽度=高度"), Panel1);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);

    const auto makeButton = [this](const char* name, const char* caption,
                                   void (TForm2::*handler)()) {
        auto* button = new QPushButton(tr(caption), Panel1);
        button->setObjectName(QString::fromLatin1(name));
        // Otherwise Enter, for example after typing a size, could press one of these buttons, as
        // QDialog makes its push buttons auto-default.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, handler);
        return button;
    };
    suiButton5 = makeButton("suiButton5", QT_TR_NOOP("从剪贴板载入"), &TForm2::suiButton5Click);
    BitBtn2 = makeButton("BitBtn2", QT_TR_NOOP("复制到剪贴板"), &TForm2::BitBtn2Click);
    BitBtn3 = makeButton("BitBtn3", QT_TR_NOOP("保存为位图文件"), &TForm2::BitBtn3Click);
    BitBtn4 = makeButton("BitBtn4", QT_TR_NOOP("确定"), &TForm2::BitBtn4Click);
    BitBtn5 = makeButton("BitBtn5", QT_TR_NOOP("取消"), &TForm2::BitBtn5Click);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Ten ticks a second once started; it is left stopped here.
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &TForm2::Timer2Timer);
}

void TForm2::layoutControls() {
    const auto scaled = [this](int length) { return scale_.scaled(length); };
    const auto place = [&](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
    };
    // Takes the window's present size, so setFixedSize must come before this call.
    Panel1->setGeometry(0, 0, width(), height());
    // The preview keeps the area's own size; only its place scales.
    Image1->setGeometry(scaled(32), scaled(32), AreaWidth, AreaHeight);
    place(TrackBar1, 26, 10, 267, 15);
    place(TrackBar2, 8, 26, 17, 266);
    place(Label3, 299, 8, 28, 13);
    place(Label4, 3, 290, 31, 13);
    place(ComboBox1, 320, 33, 144, 21);
    place(Label1, 320, 72, 153, 29);
    place(SpeedButton4, 344, 104, 73, 57);
    place(SpeedButton1, 128, 64, 65, 57);
    place(CheckBox2, 320, 174, 97, 17);
    // These three buttons are 25 high but start 24 apart, so at design size neighbours overlap by
    // one pixel row.
    place(suiButton5, 320, 200, 153, 25);
    place(BitBtn2, 320, 224, 153, 25);
    place(BitBtn3, 320, 248, 153, 25);
    place(BitBtn4, 320, 280, 60, 25);
    place(BitBtn5, 413, 280, 60, 25);
}

void TForm2::FormCreate() {
    const int pixelsPerInch = platform::ui::screenPixelsPerInch(*this);
    ScaleBy(96, pixelsPerInch);
    QFont font = this->font();
    // Integer division: 96 pixels per inch gives 13, 120 gives 10 and 144 gives 8. A density of 0
    // would divide by zero.
    platform::ui::setFontHeight(font, 1248 / pixelsPerInch);
    setFont(font);
}

void TForm2::ScaleBy(int multiplier, int divisor) {
    // When the scale reports false, size and layout are left untouched.
    if (!scale_.scaleBy(multiplier, divisor))
        return;
    setFixedSize(scale_.scaled(kClientWidth), scale_.scaled(kClientHeight));
    layoutControls();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the mouse events from the button itself, so a click never toggles it
    // and it stays drawn as checked. A quick second press arrives as a double click and has to
    // start a drag as well.
    if (watched == SpeedButton4) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!tracking())
                SpeedButton4MouseDown(mouse->button(), mouse->modifiers(),
                                      mouse->position().toPoint().x(),
                                      mouse->position().toPoint().y());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            // The release normally reaches the overlay, which holds the
            // mouse; where the platform gives it to the pressed button, it
            // ends the tracking all the same.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A release that comes after the tracking has ended is swallowed without a second
            // capture.
            if (tracking())
                SpeedButton4MouseUp(mouse->button(), mouse->modifiers(),
                                    mouse->position().toPoint().x(),
                                    mouse->position().toPoint().y());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Callers must compare the result with 1: the cancel results -1 and 2 are not zero either.
void TForm2::BitBtn4Click() {
    done(1);
}

void TForm2::BitBtn5Click() {
    done(-1);
}

// Replaces QDialog's own result of 0, which keeps this way out distinct from the cancel button's
// -1.
void TForm2::reject() {
    done(2);
}
