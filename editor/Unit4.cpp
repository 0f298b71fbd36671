// The editor window's construction, its pages and controls, and the ways
// input reaches the handlers.
#include "editor/Unit4.h"

#include "editor/core/mask.h"
#include "editor/core/pattern.h"
#include "editor/event_hook.h"
#include "platform/core/imaging/stretch.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/font_height.h"
#include "platform/ui/window_scale.h"
#include "resources/editor_pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

// Null when there is no editor. The destructor clears it only if it still points to the window
// being destroyed, so a newer window's pointer survives the end of an older one.
TIconEditor* IconEditor = nullptr;

namespace {

// The client area at design size (the window with its frame is 557 x 566).
constexpr int kClientWidth = 549;
constexpr int kClientHeight = 539;
constexpr int kStatusHeight = 21;
// The pages sit inside the page control's 4-pixel border.
constexpr int kPageInset = 4;

// The 24-bit format has no alpha, so what is later stretched for the strip or made into
// BackgroundPattern is plain colour.
platform::Bitmap patternBitmap(resources::Pattern pattern) {
    platform::Bitmap picture = platform::ui::fromQImage(resources::patternPicture(pattern));
    picture.setPixelFormat(platform::PixelFormat::pf24bit);
    return picture;
}

} // namespace

TIconEditor::TIconEditor(platform::ui::Host& host, QWidget* parent)
    : QDialog(parent), host_(host),
      // The page control: one page on view at a time, its tabs hidden.
      PageControl1(new QWidget(this)), TabSheet1(new editor::SizePage(PageControl1)),
      TabSheet2(new editor::TransparencyPage(PageControl1)),
      TabSheet4(new editor::PixelPage(PageControl1)),
      TabSheet3(new editor::DepthPage(PageControl1)), StatusStrip(new editor::PatternStrip(this)) {
    setObjectName(QStringLiteral("IconEditor"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("宋体"));
    font.setBold(true);
    setFont(font);

    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    for (editor::Page* page : sheets())
        page->hide();
    takeControls();
    wireControls();
    wireViews();
    // The layout is placed by hand for the design size, which is also the least.
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);
    // A window not yet shown gets its resize event only when it is shown.
    layoutWindow();
    FormCreate();
}

TIconEditor::~TIconEditor() {
    if (IconEditor == this)
        IconEditor = nullptr;
    // The controls outlive the controllers (Qt deletes them after the
    // window's members): the hooks that call in go first, so no event of
    // a control being taken down (the pointer leaving it) reaches one.
    qDeleteAll(findChildren<editor::EventHook*>());
}

void TIconEditor::takeControls() {
    // The controls under their form names, from the pages' lists.
#define MORVANE_TAKE_CONTROL(Type, Name) Name = from->Name;
    {
        const editor::SizePage* from = TabSheet1;
        MORVANE_SIZE_PAGE_CONTROLS(MORVANE_TAKE_CONTROL)
    }
    {
        const editor::TransparencyPage* from = TabSheet2;
        MORVANE_TRANSPARENCY_PAGE_CONTROLS(MORVANE_TAKE_CONTROL)
    }
    {
        const editor::PixelPage* from = TabSheet4;
        MORVANE_PIXEL_PAGE_CONTROLS(MORVANE_TAKE_CONTROL)
    }
    {
        const editor::DepthPage* from = TabSheet3;
        MORVANE_DEPTH_PAGE_CONTROLS(MORVANE_TAKE_CONTROL)
    }
    {
        const editor::PatternStrip* from = StatusStrip;
        MORVANE_PATTERN_STRIP_CONTROLS(MORVANE_TAKE_CONTROL)
    }
#undef MORVANE_TAKE_CONTROL

    // ActionList1: the shortcuts work wherever the focus is in the window;
    // the handlers act only on the pixel page.
    MyUndo = new QAction(QCoreApplication::translate("TIconEditor", "撤消"), this);
    MyUndo->setObjectName(QStringLiteral("MyUndo"));
    MyUndo->setToolTip(QCoreApplication::translate("TIconEditor", "Ctrl + Z  撤消"));
    MyUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MyUndo->setIcon(resources::editorGlyph(resources::EditorGlyph::Undo));
    MyUndo->setEnabled(false);
    MyRedo = new QAction(QCoreApplication::translate("TIconEditor", "重做"), this);
    MyRedo->setObjectName(QStringLiteral("MyRedo"));
    MyRedo->setToolTip(QCoreApplication::translate("TIconEditor", "Ctrl + Y  重做"));
    MyRedo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
    MyRedo->setIcon(resources::editorGlyph(resources::EditorGlyph::Redo));
    MyRedo->setEnabled(false);
    addAction(MyUndo);
    addAction(MyRedo);
    SpeedButton6->setDefaultAction(MyUndo);
    SpeedButton7->setDefaultAction(MyRedo);

    ResizeTimer = new QTimer(this);
    ResizeTimer->setObjectName(QStringLiteral("ResizeTimer"));
    ResizeTimer->setInterval(700);
    ResizeTimer->setSingleShot(true);
}

void TIconEditor::wireControls() {
    const auto onClick = [this](QPushButton* button, void (TIconEditor::*handler)()) {
        connect(button, &QPushButton::clicked, this, handler);
    };
    const auto onToggle = [this](QAbstractButton* box, void (TIconEditor::*handler)()) {
        connect(box, &QAbstractButton::toggled, this, handler);
    };
    const auto onSlide = [this](QSlider* slider, void (TIconEditor::*handler)()) {
        connect(slider, &QSlider::valueChanged, this, handler);
    };

    onClick(BitBtn1, &TIconEditor::BitBtn1Click);
    connect(InitImages, &QPushButton::clicked, this, [this] { (void)InitImagesClick(); });
    onSlide(TrackBar1, &TIconEditor::TrackBar1Change);
    onSlide(TrackBar2, &TIconEditor::TrackBar2Change);
    onToggle(cbWeqH, &TIconEditor::cbWeqHClick);
    onToggle(cbStretch, &TIconEditor::cbStretchClick);
    onToggle(cbSmooth, &TIconEditor::cbSmoothClick);
    onToggle(cbRemoveTrans, &TIconEditor::cbRemoveTransClick);
    connect(ComboBox1, &QComboBox::activated, this, &TIconEditor::ComboBox1Change);

    onToggle(CheckBox1, &TIconEditor::CheckBox1Click);
    onSlide(TrackBar5, &TIconEditor::TrackBar5Change);
    onClick(BitBtn4, &TIconEditor::BitBtn4Click);
    onClick(BitBtn2, &TIconEditor::BitBtn2Click);

    connect(ComboBox3, &QComboBox::activated, this, &TIconEditor::ComboBox3Change);
    connect(SBFill1, &QToolButton::clicked, this, &TIconEditor::SBFill1Click);
    connect(SBPen, &QToolButton::clicked, this, &TIconEditor::SBPenClick);
    onSlide(TBPenSize, &TIconEditor::TBPenSizeChange);
    onSlide(TBAllowance, &TIconEditor::TBAllowanceChange);
    onSlide(tbColorAlpha, &TIconEditor::tbColorAlphaChange);
    onClick(BitBtn7, &TIconEditor::BitBtn7Click);
    onClick(BitBtn6, &TIconEditor::BitBtn6Click);
    connect(MyUndo, &QAction::triggered, this, &TIconEditor::MyUndoExecute);
    connect(MyRedo, &QAction::triggered, this, &TIconEditor::MyRedoExecute);

    connect(ComboBox2, &QComboBox::activated, this, &TIconEditor::ComboBox2Change);
    onToggle(cbRemovealpha, &TIconEditor::cbRemovealphaClick);
    onSlide(TBAlpha, &TIconEditor::TBAlphaChange);
    onClick(BitBtn5, &TIconEditor::BitBtn5Click);
    onClick(BitBtn3, &TIconEditor::BitBtn3Click);

    connect(ResizeTimer, &QTimer::timeout, this, &TIconEditor::ResizeTimerTimer);
}

void TIconEditor::wireViews() {
    using platform::ui::BitmapView;
    using platform::ui::ImageMouseEvent;
    using Handler = void (TIconEditor::*)();
    using AtHandler = void (TIconEditor::*)(int, int);
    using Signal = void (BitmapView::*)(const ImageMouseEvent&);
    // The pictures report their mouse at the picture pixel under the
    // pointer (Image1, Image2 and Image7 show their pictures at zoom 1).
    const auto at = [this](BitmapView* view, Signal signal, AtHandler handler) {
        connect(view, signal, this, [this, handler](const ImageMouseEvent& event) {
            (this->*handler)(event.pixel.x(), event.pixel.y());
        });
    };
    const auto on = [this](BitmapView* view, Signal signal, Handler handler) {
        connect(view, signal, this, [this, handler](const ImageMouseEvent&) { (this->*handler)(); });
    };
    at(Image1, &BitmapView::mousePressed, &TIconEditor::Image1MouseDown);
    at(Image1, &BitmapView::mouseReleased, &TIconEditor::Image1MouseUp);
    on(Image1, &BitmapView::mouseDoubleClicked, &TIconEditor::Image1DblClick);
    at(Image2, &BitmapView::mouseMoved, &TIconEditor::Image2MouseMove);
    on(Image2, &BitmapView::mouseReleased, &TIconEditor::Image2MouseUp);
    // A double click on the view presses it again, as a second press would.
    at(Image7, &BitmapView::mousePressed, &TIconEditor::Image7MouseDown);
    at(Image7, &BitmapView::mouseMoved, &TIconEditor::Image7MouseMove);
    on(Image7, &BitmapView::mouseReleased, &TIconEditor::Image7MouseUp);
    on(Shape44, &BitmapView::mouseReleased, &TIconEditor::Shape44MouseUp);
    on(Image8, &BitmapView::mousePressed, &TIconEditor::Image8MouseDown);
    on(Image8, &BitmapView::mouseMoved, &TIconEditor::Image8MouseMove);
    on(Image8, &BitmapView::mouseReleased, &TIconEditor::Image8MouseUp);
    on(TransImage, &BitmapView::mouseReleased, &TIconEditor::TransImageClick);
    for (BitmapView* pattern : {Image5, Image9, ImageTrans1, Image10, Image12, Image11})
        connect(pattern, &BitmapView::mouseReleased, this,
                [this, pattern](const ImageMouseEvent&) { ImageTrans1Click(pattern); });

    // Controls without a signal for the input they take.
    const auto released = [this](QWidget* control, Handler handler) {
        editor::EventHook::install(control, QEvent::MouseButtonRelease, [this, control, handler](QEvent&) {
            if (control->isEnabled())
                (this->*handler)();
            return true;
        });
    };
    released(Label2, &TIconEditor::Label2MouseUp);
    released(Shape2, &TIconEditor::Label2MouseUp);
    released(Label9, &TIconEditor::Label9Click);
    editor::EventHook::install(Image7, QEvent::Leave, [this](QEvent&) {
        pixel_.Image7MouseLeave();
        return false;
    });
    // Ctrl+Z and Ctrl+Y are the window's undo and redo, not the key box's own.
    editor::EventHook::install(IVfocus, QEvent::ShortcutOverride, [](QEvent& event) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo) ||
            key.keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
            event.ignore();
            return true;
        }
        return false;
    });
    // Enter and Space are the pixel page's own: they never press a button.
    editor::EventHook::install(IVfocus, QEvent::KeyPress, [this](QEvent& event) {
        return IVfocusKeyDown(static_cast<const QKeyEvent&>(event).key());
    });
    // The size box's keys arrive at the combo box, which hands them to its
    // line edit itself; text that comes another way is kept to the same
    // characters by the box's validator (SizeController).
    const auto sizeKey = [this](QEvent& event) {
        const QString text = static_cast<const QKeyEvent&>(event).text();
        return text.size() == 1 && text.at(0).unicode() < 0x80 &&
               !ComboBox1KeyPress(static_cast<char>(text.at(0).unicode()));
    };
    editor::EventHook::install(ComboBox1, QEvent::KeyPress, sizeKey);
    editor::EventHook::install(ComboBox1->lineEdit(), QEvent::KeyPress, sizeKey);
}

void TIconEditor::FormCreate() {
    // The patterns at full size, and their pictures in the status strip
    // (the two textures shrunk to 16 x 16).
    const std::pair<platform::ui::BitmapView*, resources::Pattern> patterns[] = {
        {Image5, resources::Pattern::BlueTexture},   {Image9, resources::Pattern::TanTexture},
        {ImageTrans1, resources::Pattern::PeachChecker8},
        {Image10, resources::Pattern::PeachChecker4}, {Image12, resources::Pattern::GreyChecker4},
        {Image11, resources::Pattern::GreyChecker8}};
    for (std::size_t i = 0; i < patternPictures_.size(); ++i) {
        patternPictures_[i] = patternBitmap(patterns[i].second);
        patternViews_[i] = patterns[i].first;
        patternViews_[i]->setBitmap(
            platform::stretched(patternPictures_[i], 16, 16, platform::StretchMode::HALFTONE));
    }
    // The grey checker of 4-pixel squares is the pattern at creation.
    BackgroundPattern = editor::core::patternFromPicture(patternPictures_[4]);
    TransImage->setBitmap(platform::stretched(BackgroundPattern, 16, 16,
                                              platform::StretchMode::COLORONCOLOR));
    // The eyedropper over the panel's own colour.
    const QImage eyedropper = resources::eyedropperPicture();
    QImage onPanel(eyedropper.size(), QImage::Format_RGB32);
    onPanel.fill(palette().color(QPalette::Window));
    {
        QPainter painter(&onPanel);
        painter.drawImage(0, 0, eyedropper);
    }
    Image8->setBitmap(platform::ui::fromQImage(onPanel));

    const int pixelsPerInch = platform::ui::screenPixelsPerInch(*this);
    ScaleBy(96, pixelsPerInch);
    QFont font = this->font();
    platform::ui::setFontHeight(font, 1248 / pixelsPerInch);
    setFont(font);
    centreOnScreen();

    MaskBitmap = editor::core::makeMask(0, 0);
    // The default-cursor state of the pickers.
    Image2->setCursor(Qt::ArrowCursor);
    editor::paintSwatch(Shape2, CanvasColour, false);
    editor::paintSwatch(Shape1, KeyColour(), true);
    tbColorAlphaChange();
    showPage(TabSheet1);
}

void TIconEditor::centreOnScreen() {
    // Placed here, the window is not placed over its owner when shown: it
    // opens in the middle of the screen whichever command opens it.
    const QScreen* where = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (where == nullptr)
        return;
    const QRect area = where->availableGeometry();
    move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
}

void TIconEditor::ScaleBy(int multiplier, int divisor) {
    if (multiplier == divisor || multiplier <= 0 || divisor <= 0)
        return;
    scale_ = {multiplier, divisor};
    setMinimumSize(scale_(kClientWidth), scale_(kClientHeight));
    resize(scale_(width()), scale_(height()));
    for (editor::Page* page : sheets())
        page->setScale(scale_);
    StatusStrip->setScale(scale_);
    layoutWindow();
}

void TIconEditor::layoutWindow() {
    const int status = scale_(kStatusHeight);
    const int inset = scale_(kPageInset);
    const int pagesHeight = std::max(0, height() - status);
    PageControl1->setGeometry(0, 0, width(), pagesHeight);
    for (editor::Page* page : sheets()) {
        page->setGeometry(inset, inset, std::max(0, width() - 2 * inset),
                          std::max(0, pagesHeight - 2 * inset));
        page->relayout();
    }
    StatusStrip->setGeometry(0, pagesHeight, width(), status);
}

// The controls are placed before FormResize() starts the timer, so the delayed handler finds the
// new sizes.
void TIconEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutWindow();
    FormResize();
}

// A spontaneous event comes from the window system, for instance when a minimised window is
// restored. The page's show handler is not run for those, only when the program itself shows the
// window.
void TIconEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page on view shows again with the window, as a tab sheet does.
    if (!event->spontaneous() && visiblePage_ != nullptr)
        pageShown(visiblePage_);
}

// Only the pixel page needs work after a resize, and it is put off until the resizing pauses.
void TIconEditor::FormResize() {
    if (activePage() == TabSheet4)
        ResizeTimer->start();
}

// Runs the same handler as a choice in ComboBox3. The timer is single-shot and has already stopped
// when it fires, so stop() matters only if this is called directly while it is still counting.
void TIconEditor::ResizeTimerTimer() {
    ResizeTimer->stop();
    ComboBox3Change();
}

std::array<editor::Page*, 4> TIconEditor::sheets() const {
    // size, transparency, pixel, depth (the order of EditorPage).
    return {TabSheet1, TabSheet2, TabSheet4, TabSheet3};
}

QWidget* TIconEditor::pageWidget(editor::core::EditorPage page) const {
    return sheets()[static_cast<std::size_t>(page)];
}

editor::core::EditorPage TIconEditor::pageOf(const QWidget* page) const {
    const std::array<editor::Page*, 4> all = sheets();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == page)
            return static_cast<editor::core::EditorPage>(i);
    return editor::core::EditorPage::size;
}

void TIconEditor::showPage(QWidget* page) {
    if (visiblePage_ != page) {
        if (visiblePage_ != nullptr)
            visiblePage_->hide();
        visiblePage_ = page;
        page->show();
    }
    session_.flow.showPage(pageOf(page));
    pageShown(page);
}

void TIconEditor::pageShown(QWidget* page) {
    if (page == TabSheet1)
        TabSheet1Show();
    else if (page == TabSheet2)
        TabSheet2Show();
    else if (page == TabSheet4)
        TabSheet4Show();
    else if (page == TabSheet3)
        TabSheet3Show();
}

// Null until the first showPage(), which is why showEvent() tests the pointer before using it.
QWidget* TIconEditor::activePage() const {
    return visiblePage_;
}

void TIconEditor::setCaptionAndStatus(editor::core::EditorPage page) {
    const editor::core::PageTitles titles = editor::core::titlesOf(page);
    setWindowTitle(QCoreApplication::translate("TIconEditor", std::string(titles.caption).c_str()));
    setStatus(titles.status);
}

void TIconEditor::setStatus(std::string_view status) {
    // Every status line is one of the editor's fixed texts.
    StatusLine->setText(QCoreApplication::translate("TIconEditor", std::string(status).c_str()));
}

// QDialog also calls this when the user closes the window by its frame, so that way out ends with
// kCancelResult too.
void TIconEditor::reject() {
    done(kCancelResult);
}

void TIconEditor::keyPressEvent(QKeyEvent* event) {
    // Escape would close the window and lose the edits: the program's
    // windows ignore it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
