// The editor window's construction, its pages and controls, and the ways
// input reaches the handlers.
#include "editor/Unit4.h"

#include "editor/core/mask.h"
#include "editor/core/page_flow.h"
#include "editor/core/pattern.h"
#include "editor/depth_page.h"
#include "editor/pattern_strip.h"
#include "editor/pixel_page.h"
#include "editor/size_page.h"
#include "editor/transparency_page.h"
#include "platform/core/imaging/stretch.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/font_height.h"
#include "platform/ui/window_scale.h"
#include "resources/editor_pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

TIconEditor* IconEditor = nullptr;

namespace {

// The client area at design size (the window with its frame is 557 x 566).
constexpr int kClientWidth = 549;
constexpr int kClientHeight = 539;
constexpr int kStatusHeight = 21;
// The pages sit inside the page control's 4-pixel border.
constexpr int kPageInset = 4;

platform::Bitmap patternBitmap(resources::Pattern pattern) {
    platform::Bitmap picture = platform::ui::fromQImage(resources::patternPicture(pattern));
    picture.setPixelFormat(platform::PixelFormat::pf24bit);
    return picture;
}

} // namespace

TIconEditor::TIconEditor(platform::ui::Host& host, QWidget* parent)
    : QDialog(parent), host_(host) {
    setObjectName(QStringLiteral("IconEditor"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont font(QStringLiteral("宋体"));
    font.setBold(true);
    setFont(font);

    buildPages();
    wireControls();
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
}

void TIconEditor::buildPages() {
    // The page control: one page on view at a time, its tabs hidden.
    PageControl1 = new QWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new editor::SizePage(PageControl1);
    TabSheet2 = new editor::TransparencyPage(PageControl1);
    TabSheet4 = new editor::PixelPage(PageControl1);
    TabSheet3 = new editor::DepthPage(PageControl1);
    for (editor::Page* page : pages())
        page->hide();
    StatusStrip = new editor::PatternStrip(this);

    // The controls under their form names.
    Panel6 = TabSheet1->Panel6;
    Image1 = TabSheet1->Image1;
    TrackBar1 = TabSheet1->TrackBar1;
    TrackBar2 = TabSheet1->TrackBar2;
    Lim1width = TabSheet1->Lim1width;
    Lim1height = TabSheet1->Lim1height;
    Label7 = TabSheet1->Label7;
    ComboBox1 = TabSheet1->ComboBox1;
    cbWeqH = TabSheet1->cbWeqH;
    cbStretch = TabSheet1->cbStretch;
    cbSmooth = TabSheet1->cbSmooth;
    cbRemoveTrans = TabSheet1->cbRemoveTrans;
    Shape2 = TabSheet1->Shape2;
    Label2 = TabSheet1->Label2;
    InitImages = TabSheet1->InitImages;
    BitBtn1 = TabSheet1->BitBtn1;

    GroupBox1 = TabSheet2->GroupBox1;
    CheckBox1 = TabSheet2->CheckBox1;
    Shape1 = TabSheet2->Shape1;
    Label9 = TabSheet2->Label9;
    Label3 = TabSheet2->Label3;
    TrackBar5 = TabSheet2->TrackBar5;
    Shape3 = TabSheet2->Shape3;
    Image2 = TabSheet2->Image2;
    Image3 = TabSheet2->Image3;
    Image4 = TabSheet2->Image4;
    BitBtn4 = TabSheet2->BitBtn4;
    BitBtn2 = TabSheet2->BitBtn2;

    ScrollBox1 = TabSheet4->ScrollBox1;
    Image7 = TabSheet4->Image7;
    GroupBox2 = TabSheet4->GroupBox2;
    CBSolidC = TabSheet4->CBSolidC;
    CBTransC = TabSheet4->CBTransC;
    Shape4 = TabSheet4->Shape4;
    Shape44 = TabSheet4->Shape44;
    Image8 = TabSheet4->Image8;
    Label8 = TabSheet4->Label8;
    tbColorAlpha = TabSheet4->tbColorAlpha;
    TransImage = TabSheet4->TransImage;
    GroupBox3 = TabSheet4->GroupBox3;
    SBFill1 = TabSheet4->SBFill1;
    SBPen = TabSheet4->SBPen;
    SBFill2 = TabSheet4->SBFill2;
    Label4 = TabSheet4->Label4;
    TBAllowance = TabSheet4->TBAllowance;
    Label6 = TabSheet4->Label6;
    TBPenSize = TabSheet4->TBPenSize;
    GroupBox4 = TabSheet4->GroupBox4;
    SpeedButton6 = TabSheet4->SpeedButton6;
    SpeedButton7 = TabSheet4->SpeedButton7;
    Label5 = TabSheet4->Label5;
    ComboBox3 = TabSheet4->ComboBox3;
    IVfocus = TabSheet4->IVfocus;
    BitBtn7 = TabSheet4->BitBtn7;
    BitBtn6 = TabSheet4->BitBtn6;

    Panel11 = TabSheet3->Panel11;
    Image6 = TabSheet3->Image6;
    Label1 = TabSheet3->Label1;
    ComboBox2 = TabSheet3->ComboBox2;
    cbRemovealpha = TabSheet3->cbRemovealpha;
    TBAlpha = TabSheet3->TBAlpha;
    BitBtn5 = TabSheet3->BitBtn5;
    BitBtn3 = TabSheet3->BitBtn3;

    StatusLine = StatusStrip->StatusLine;
    Image5 = StatusStrip->Image5;
    Image9 = StatusStrip->Image9;
    ImageTrans1 = StatusStrip->ImageTrans1;
    Image10 = StatusStrip->Image10;
    Image12 = StatusStrip->Image12;
    Image11 = StatusStrip->Image11;

    // ActionList1: the shortcuts work wherever the focus is in the window;
    // the handlers act only on the pixel page.
    MyUndo = new QAction(QStringLiteral("撤消"), this);
    MyUndo->setObjectName(QStringLiteral("MyUndo"));
    MyUndo->setToolTip(QStringLiteral("Ctrl + Z  撤消"));
    MyUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    MyUndo->setIcon(resources::editorGlyph(resources::EditorGlyph::Undo));
    MyUndo->setEnabled(false);
    MyRedo = new QAction(QStringLiteral("重做"), this);
    MyRedo->setObjectName(QStringLiteral("MyRedo"));
    MyRedo->setToolTip(QStringLiteral("Ctrl + Y  重做"));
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

    // Mouse and keys of pictures, labels and the hidden key box.
    for (QObject* watched : std::initializer_list<QObject*>{
             Image1, Label2, Shape2, Image2, Label9, Image7, Shape44, Image8, TransImage, IVfocus,
             ComboBox1->lineEdit(), Image5, Image9, ImageTrans1, Image10, Image12, Image11})
        watched->installEventFilter(this);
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
    Shape44Picture = platform::Bitmap(16, 16, platform::PixelFormat::pf24bit);

    const int pixelsPerInch = platform::ui::screenPixelsPerInch(*this);
    ScaleBy(96, pixelsPerInch);
    QFont font = this->font();
    platform::ui::setFontHeight(font, 1248 / pixelsPerInch);
    setFont(font);

    MaskBitmap = editor::core::makeMask(0, 0);
    // The default-cursor state of the pickers.
    Image2->setCursor(Qt::ArrowCursor);
    paintSwatch(Shape2, CanvasColour, false);
    paintSwatch(Shape1, keyColour_, true);
    tbColorAlphaChange();
    showPage(TabSheet1);
}

void TIconEditor::ScaleBy(int multiplier, int divisor) {
    if (multiplier == divisor || multiplier <= 0 || divisor <= 0)
        return;
    scale_ = {multiplier, divisor};
    setMinimumSize(scale_(kClientWidth), scale_(kClientHeight));
    resize(scale_(width()), scale_(height()));
    for (editor::Page* page :
         std::initializer_list<editor::Page*>{TabSheet1, TabSheet2, TabSheet4, TabSheet3})
        page->setScale(scale_);
    StatusStrip->setScale(scale_);
    layoutWindow();
}

void TIconEditor::layoutWindow() {
    const int status = scale_(kStatusHeight);
    const int inset = scale_(kPageInset);
    const int pagesHeight = std::max(0, height() - status);
    PageControl1->setGeometry(0, 0, width(), pagesHeight);
    for (editor::Page* page : pages()) {
        page->setGeometry(inset, inset, std::max(0, width() - 2 * inset),
                          std::max(0, pagesHeight - 2 * inset));
        page->relayout();
    }
    StatusStrip->setGeometry(0, pagesHeight, width(), status);
}

void TIconEditor::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutWindow();
    FormResize();
}

void TIconEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The page on view shows again with the window, as a tab sheet does.
    if (!event->spontaneous() && visiblePage_ != nullptr)
        pageShown(visiblePage_);
}

void TIconEditor::FormResize() {
    if (activePage() == TabSheet4)
        ResizeTimer->start();
}

void TIconEditor::ResizeTimerTimer() {
    ResizeTimer->stop();
    ComboBox3Change();
}

std::array<editor::Page*, 4> TIconEditor::pages() const {
    return {TabSheet1, TabSheet2, TabSheet4, TabSheet3};
}

void TIconEditor::showPage(QWidget* page) {
    if (visiblePage_ != page) {
        if (visiblePage_ != nullptr)
            visiblePage_->hide();
        visiblePage_ = page;
        page->show();
    }
    flow_.showPage(pageOf(page));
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

QWidget* TIconEditor::activePage() const {
    return visiblePage_;
}

void TIconEditor::setCaptionAndStatus(QWidget* page) {
    const editor::core::PageTitles titles = editor::core::titlesOf(pageOf(page));
    setWindowTitle(QString::fromUtf8(titles.caption.data(),
                                     static_cast<qsizetype>(titles.caption.size())));
    StatusLine->setText(
        QString::fromUtf8(titles.status.data(), static_cast<qsizetype>(titles.status.size())));
}

void TIconEditor::showPicture(platform::ui::BitmapView* view, const platform::Bitmap& picture) {
    view->setBitmap(picture);
    view->resize(picture.width(), picture.height());
}

void TIconEditor::paintSwatch(QFrame* swatch, platform::ColorRef colour, bool dotted) {
    const QString rgb = QStringLiteral("rgb(%1,%2,%3)")
                            .arg(platform::redOf(colour))
                            .arg(platform::greenOf(colour))
                            .arg(platform::blueOf(colour));
    const QString border = dotted ? QStringLiteral("1px dotted rgb(128,0,0)")
                                  : QStringLiteral("1px solid black");
    swatch->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: %3; }")
                              .arg(swatch->objectName(), rgb, border));
}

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

bool TIconEditor::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const auto mouse = [event] { return static_cast<const QMouseEvent*>(event); };
    const auto at = [&] { return mouse()->position().toPoint(); };

    if (watched == IVfocus && (type == QEvent::ShortcutOverride || type == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Z and Ctrl+Y are the window's undo and redo, not the text
        // box's own.
        if (type == QEvent::ShortcutOverride &&
            (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
             key->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y))) {
            event->ignore();
            return true;
        }
        // Enter and Space are the pixel page's own: they never press a button.
        if (type == QEvent::KeyPress && IVfocusKeyDown(key->key()))
            return true;
    }
    if (watched == ComboBox1->lineEdit() && type == QEvent::KeyPress) {
        const QString text = static_cast<const QKeyEvent*>(event)->text();
        if (text.size() == 1 && text.at(0).unicode() < 0x80 &&
            !ComboBox1KeyPress(static_cast<char>(text.at(0).unicode())))
            return true;
        return QDialog::eventFilter(watched, event);
    }

    for (std::size_t i = 0; i < patternViews_.size(); ++i) {
        if (watched == patternViews_[i] && type == QEvent::MouseButtonRelease) {
            ImageTrans1Click(patternViews_[i]);
            return true;
        }
    }

    if (watched == Image1) {
        if (type == QEvent::MouseButtonPress) {
            Image1MouseDown(at().x(), at().y());
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            Image1MouseUp(at().x(), at().y());
            return true;
        }
        if (type == QEvent::MouseButtonDblClick) {
            Image1DblClick();
            return true;
        }
    } else if ((watched == Label2 || watched == Shape2) && type == QEvent::MouseButtonRelease) {
        Label2MouseUp();
        return true;
    } else if (watched == Image2) {
        if (type == QEvent::MouseMove) {
            Image2MouseMove(at().x(), at().y());
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            Image2MouseUp();
            return true;
        }
    } else if (watched == Label9 && type == QEvent::MouseButtonRelease) {
        if (Label9->isEnabled())
            Label9Click();
        return true;
    } else if (watched == Image7) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            Image7MouseDown(at().x(), at().y());
            return true;
        }
        if (type == QEvent::MouseMove) {
            Image7MouseMove(at().x(), at().y());
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            Image7MouseUp();
            return true;
        }
        if (type == QEvent::Leave) {
            // The pen's footprint goes with the pointer.
            DrawEditViewArea(footprintArea_);
            footprintArea_ = {};
        }
    } else if (watched == Shape44 && type == QEvent::MouseButtonRelease) {
        Shape44MouseUp();
        return true;
    } else if (watched == Image8) {
        if (type == QEvent::MouseButtonPress) {
            Image8MouseDown();
            return true;
        }
        if (type == QEvent::MouseMove) {
            Image8MouseMove();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            Image8MouseUp();
            return true;
        }
    } else if (watched == TransImage && type == QEvent::MouseButtonRelease) {
        TransImageClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
