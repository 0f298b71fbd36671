#pragma once
// The icon editor: a four-page wizard that turns one picture, or one icon
// image, into the colour image and mask of an icon image at the chosen size
// and depth.
//
// How a caller uses it (the picture import and the modify command):
//   1. create the window (UndoPos, UndoTop, IconMode 0, Zoom 4);
//   2. set PictureFile;
//   3. showPage(TabSheet1);
//   4. only for a picture that brings its own transparency: fill
//      ColorBitmap (24 or 32 bits) and MaskBitmap (8 bits), copy them into
//      SourceBitmap and SourceMask, set IconMode to 1;
//   5. InitImagesClick() (with IconMode 0 it loads PictureFile, a BMP file);
//   6. host.runModal(editor): 1 only after "完成";
//   7. on 1, read ColorBitmap and MaskBitmap (the finished image; mask 255
//      where transparent);
//   8. destroy the window.
//
// The pages are widgets of their own (editor/*_page.h); the window keeps the
// controls under their form names as members pointing into them, and its
// handlers (unit4_*.cpp) read the controls and call the editor core.

#include "editor/core/flood_fill.h"
#include "editor/core/page_flow.h"
#include "editor/core/pixel_edits.h"
#include "editor/core/depth_conversion.h"
#include "editor/core/size_area.h"
#include "editor/core/undo_history.h"
#include "editor/core/zoom.h"
#include "editor/core/working_images.h"
#include "editor/depth_page.h"
#include "editor/pixel_page.h"
#include "editor/size_page.h"
#include "editor/transparency_page.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/base/result.h"
#include "platform/ui/host.h"

#include <QDialog>
#include <array>
#include <memory>
#include <string>
#include <string_view>

class QAction;
class QCursor;
class QTimer;

namespace editor {
class PatternStrip;
} // namespace editor

class TIconEditor : public QDialog {
    Q_OBJECT
public:
    explicit TIconEditor(platform::ui::Host& host, QWidget* parent = nullptr);
    ~TIconEditor() override; // the undo snapshots of PictureFile go with the history

    // The caller's fields.
    std::string PictureFile;
    int IconMode = 0;

    // The working images, under their own names.
    editor::core::WorkingImages Images;
    platform::Bitmap& SourceBitmap = Images.SourceBitmap;
    platform::Bitmap& SourceMask = Images.SourceMask;
    platform::Bitmap& PreviewBitmap = Images.PreviewBitmap;
    platform::Bitmap& ColorBitmap = Images.ColorBitmap;
    platform::Bitmap& MaskBitmap = Images.MaskBitmap;

    // The undo numbering (the snapshots of PictureFile).
    int UndoPos() const { return Undo.undoPos(); }
    int UndoTop() const { return Undo.undoTop(); }
    editor::core::UndoHistory Undo;
    float Zoom = editor::core::kDefaultZoom;

    // The size page's state.
    platform::ColorRef CanvasColour = platform::rgb(255, 255, 255);
    int PictureOffsetX = 0;
    int PictureOffsetY = 0;
    bool PictureDragging = false;
    int PictureDragStartX = 0;
    int PictureDragStartY = 0;

    // The background pattern tiled behind transparent pixels (24 bits).
    platform::Bitmap BackgroundPattern;

    // The pixel page's state.
    platform::ColorRef PaintColour = platform::rgb(255, 255, 255);
    bool PenDown() const { return stroke_.penDown(); }
    bool InMouseMove = false;
    int Image8Tag = 0; // the eyedropper flag
    // The Tag of BitBtn7: the page the pixel page's Back returns to (1 the
    // size page, 2 the transparency page).
    int BitBtn7Tag() const { return flow_.backTarget(); }

    // The pictures behind the views.
    platform::Bitmap Image1Picture; // size preview, W x H
    platform::Bitmap Image2Picture; // the resized picture, W x H
    platform::Bitmap Image3Picture; // 256 x 256, the icon on the pattern
    platform::Bitmap Image4Picture; // 128 x 128 magnifier
    platform::Bitmap Image6Picture; // 256 x 256 depth preview
    // The zoomed pixel view, shared with Image7, which shows it from its rows.
    const platform::Bitmap& Image7Picture() const { return *image7Picture_; }
    platform::Bitmap Shape44Picture; // 16 x 16 paint colour swatch

    // --- Controls, under their form names --------------------------------
    QWidget* PageControl1 = nullptr;
    editor::SizePage* TabSheet1 = nullptr;
    editor::TransparencyPage* TabSheet2 = nullptr;
    editor::DepthPage* TabSheet3 = nullptr;
    editor::PixelPage* TabSheet4 = nullptr;
    editor::PatternStrip* StatusStrip = nullptr;
    QLabel* StatusLine = nullptr;

    // Size page.
    QFrame* Panel6 = nullptr;
    platform::ui::BitmapView* Image1 = nullptr;
    QSlider* TrackBar1 = nullptr;
    QSlider* TrackBar2 = nullptr;
    QLabel* Lim1width = nullptr;
    QLabel* Lim1height = nullptr;
    QLabel* Label7 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* cbWeqH = nullptr;
    QCheckBox* cbStretch = nullptr;
    QCheckBox* cbSmooth = nullptr;
    QCheckBox* cbRemoveTrans = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* InitImages = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Transparency page.
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label3 = nullptr;
    QSlider* TrackBar5 = nullptr;
    QFrame* Shape3 = nullptr;
    platform::ui::BitmapView* Image2 = nullptr;
    platform::ui::BitmapView* Image3 = nullptr;
    platform::ui::BitmapView* Image4 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Pixel page.
    QScrollArea* ScrollBox1 = nullptr;
    platform::ui::BitmapView* Image7 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QRadioButton* CBSolidC = nullptr;
    QRadioButton* CBTransC = nullptr;
    QFrame* Shape4 = nullptr;
    platform::ui::BitmapView* Shape44 = nullptr;
    platform::ui::BitmapView* Image8 = nullptr;
    QLabel* Label8 = nullptr;
    QSlider* tbColorAlpha = nullptr;
    platform::ui::BitmapView* TransImage = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QToolButton* SBFill1 = nullptr;
    QToolButton* SBPen = nullptr;
    QToolButton* SBFill2 = nullptr;
    QLabel* Label4 = nullptr;
    QSlider* TBAllowance = nullptr;
    QLabel* Label6 = nullptr;
    QSlider* TBPenSize = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QLabel* Label5 = nullptr;
    QComboBox* ComboBox3 = nullptr;
    QLineEdit* IVfocus = nullptr;
    QPushButton* BitBtn7 = nullptr;
    QPushButton* BitBtn6 = nullptr;

    // Depth page.
    QFrame* Panel11 = nullptr;
    platform::ui::BitmapView* Image6 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QCheckBox* cbRemovealpha = nullptr;
    QSlider* TBAlpha = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn3 = nullptr;

    // The status strip's patterns.
    platform::ui::BitmapView* Image5 = nullptr;
    platform::ui::BitmapView* Image9 = nullptr;
    platform::ui::BitmapView* ImageTrans1 = nullptr;
    platform::ui::BitmapView* Image10 = nullptr;
    platform::ui::BitmapView* Image12 = nullptr;
    platform::ui::BitmapView* Image11 = nullptr;

    // ActionList1.
    QAction* MyUndo = nullptr;
    QAction* MyRedo = nullptr;

    QTimer* ResizeTimer = nullptr;

    // --- The window -------------------------------------------------------
    void showPage(QWidget* page);
    QWidget* activePage() const;

    // --- Whole window (unit4_window.cpp) ------------------------------------
    void DrawIconOnPattern(platform::Bitmap& target, const platform::Bitmap& mask,
                           const platform::Bitmap& colour, int x, int y, int width, int height);
    void PushUndo();
    void UndoStep();
    void RedoStep();
    void ImageTrans1Click(platform::ui::BitmapView* clicked);
    void MyUndoExecute();
    void MyRedoExecute();
    void FormResize();
    void ResizeTimerTimer();

    // --- Size page (unit4_size.cpp) -----------------------------------------
    // With IconMode 0 loads PictureFile (a BMP file); a file that cannot be
    // read gives its error and changes nothing.
    platform::Expected<void> InitImagesClick();
    void BuildPreviewBitmap(platform::ColorRef background);
    void DrawSizePreview();
    void BuildWorkingImages();
    void TabSheet1Show();
    void TrackBar1Change();
    void TrackBar2Change();
    void cbWeqHClick();
    void ComboBox1Change();
    // False when the character is to be discarded.
    bool ComboBox1KeyPress(char key);
    void cbStretchClick();
    void cbSmoothClick();
    void cbRemoveTransClick();
    void Image1MouseDown(int X, int Y);
    void Image1MouseUp(int X, int Y);
    void Image1DblClick();
    void Label2MouseUp();
    void BitBtn1Click();

    // --- Transparency page (unit4_transparency.cpp) -------------------------
    void ApplyTransparentColour();
    void TabSheet2Show();
    void CheckBox1Click();
    void Label9Click();
    void Image2MouseMove(int X, int Y);
    void Image2MouseUp();
    void TrackBar5Change();
    void BitBtn4Click();
    void BitBtn2Click();
    platform::ColorRef KeyColour() const { return keyColour_; }
    void setKeyColour(platform::ColorRef colour);

    // --- Pixel page (unit4_pixel.cpp) ---------------------------------------
    void TabSheet4Show();
    void ComboBox3Change();
    void DrawEditView(float z);
    void SBFill2Click();
    void SBFill1Click();
    void SBPenClick();
    void TBPenSizeChange();
    void TBAllowanceChange();
    // key: a Qt key code; true when the key was the editor's own.
    bool IVfocusKeyDown(int key);
    void Image7MouseDown(int X, int Y);
    void Image7MouseMove(int X, int Y);
    void Image7MouseUp();
    void Shape44MouseUp();
    void tbColorAlphaChange();
    void Image8MouseDown();
    void Image8MouseMove();
    void Image8MouseUp();
    void TransImageClick();
    void BitBtn7Click();
    void BitBtn6Click();

    // --- Depth page (unit4_depth.cpp) ---------------------------------------
    void TabSheet3Show();
    void ComboBox2Change();
    void cbRemovealphaClick();
    void TBAlphaChange();
    void BitBtn5Click();
    void BitBtn3Click();

    // The modal result of the window's close box and of every way out but "完成".
    static constexpr int kCancelResult = 2;

public:
    void reject() override; // the close box: cancel

    // Shrinks or grows the window and its layout by multiplier / divisor.
    void ScaleBy(int multiplier, int divisor);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void buildPages();
    void wireControls();
    void layoutWindow();
    void pageShown(QWidget* page);
    // The window caption and status line of a page.
    void setCaptionAndStatus(QWidget* page);
    std::array<editor::Page*, 4> pages() const;
    static void showPicture(platform::ui::BitmapView* view, const platform::Bitmap& picture);
    static void paintSwatch(QFrame* swatch, platform::ColorRef colour, bool dotted);
    // The size page's controls as the core takes them.
    editor::core::SizeChoice sizeChoice() const;
    // The page widget of a page of the flow, and back.
    QWidget* pageWidget(editor::core::EditorPage page) const;
    editor::core::EditorPage pageOf(const QWidget* page) const;
    void apply(const editor::core::PageMove& move);
    // The snapshots go with the picture the caller named.
    void followPictureFile();
    void updateUndoActions();
    // A snapshot that could not be written or read: the user is told.
    void reportUndo(editor::core::UndoOutcome outcome, int number);
    editor::core::PaintChoice paintChoice() const;
    // SBFill1Click and SBPenClick: the tool down, its slider on, its status.
    void chooseTool(QToolButton* tool, const QCursor& cursor, QLabel* label, QSlider* slider,
                    std::string_view status);
    // The pointer, through the host.
    void setPointer(platform::ui::ScreenPoint point);
    void clickPointer();
    editor::core::DepthChoice depthChoice() const;
    // Redraws the page on view after the pattern changed.
    void redrawPatternUsers();
    // Draws the view again over the image pixels of area only, and shows them.
    void DrawEditViewArea(const platform::Rect& area);
    // The view rectangle that shows an area of the image.
    platform::Rect viewRectOf(const platform::Rect& imageArea) const;
    // The magnifier of the transparency page around picture pixel (x, y).
    void drawMagnifier(int x, int y);

    platform::ui::Host& host_;
    platform::ColorRef keyColour_ = 0;
    bool picking_ = false;
    // The six pattern pictures at full size, and the views that show them.
    std::array<platform::Bitmap, 6> patternPictures_;
    std::array<platform::ui::BitmapView*, 6> patternViews_{};
    editor::DesignScale scale_;
    editor::core::PageFlow flow_;
    editor::core::FloodFiller filler_;
    editor::core::PenStroke stroke_;
    std::shared_ptr<platform::Bitmap> image7Picture_ = std::make_shared<platform::Bitmap>();
    // The image pixels under the pen's footprint last shown while hovering.
    platform::Rect footprintArea_;
    QWidget* visiblePage_ = nullptr;
};

// The open editor (one at a time).
extern TIconEditor* IconEditor;
