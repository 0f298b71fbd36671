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
// The pages of the flow and their tab sheets:
//   size = TabSheet1, transparency = TabSheet2, pixel = TabSheet4,
//   depth = TabSheet3
// (sheets() is that map in code, in the order of editor::core::EditorPage).
//
// What the pages share lives in the editor session (editor/core/
// editor_session.h); each page has its widget (editor/*_page.h) and a
// controller that owns the page's own state (editor/*_controller.h). The
// window keeps the names: the session's and the controllers' fields under
// their own names, the controls under their form names, and every handler,
// which forwards to the controller of its page.

#include "editor/core/editor_session.h"
#include "editor/depth_controller.h"
#include "editor/depth_page.h"
#include "editor/design_scale.h"
#include "editor/page_host.h"
#include "editor/pattern_strip.h"
#include "editor/pixel_controller.h"
#include "editor/pixel_page.h"
#include "editor/size_controller.h"
#include "editor/size_page.h"
#include "editor/transparency_controller.h"
#include "editor/transparency_page.h"
#include "platform/core/base/result.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/ui/host.h"

#include <QDialog>
#include <array>
#include <string>
#include <string_view>

class QAction;
class QTimer;

class TIconEditor : public QDialog, private editor::PageHost {
    Q_OBJECT
private:
    platform::ui::Host& host_;
    editor::core::EditorSession session_;

public:
    explicit TIconEditor(platform::ui::Host& host, QWidget* parent = nullptr);
    ~TIconEditor() override; // the undo snapshots of PictureFile go with the history

    // --- The pages (see the map above) and the status strip ---------------
    QWidget* PageControl1;
    editor::SizePage* TabSheet1;
    editor::TransparencyPage* TabSheet2;
    editor::PixelPage* TabSheet4;
    editor::DepthPage* TabSheet3;
    editor::PatternStrip* StatusStrip;

private:
    // The controllers, one per page.
    editor::TransparencyController transparency_{*TabSheet2, session_, *this};
    editor::SizeController size_{*TabSheet1, session_, *this, transparency_};
    editor::DepthController depth_{*TabSheet3, session_, *this};
    // The six pattern pictures at full size; the fifth, the grey checker,
    // is what the paint swatch shows partial alpha on.
    std::array<platform::Bitmap, 6> patternPictures_;
    editor::PixelController pixel_{*TabSheet4, session_, *this, depth_, patternPictures_[4]};

public:
    // --- The caller's fields ------------------------------------------------
    std::string& PictureFile = session_.PictureFile;
    int& IconMode = session_.IconMode;

    // --- The working images, under their own names --------------------------
    editor::core::WorkingImages& Images = session_.Images;
    platform::Bitmap& SourceBitmap = session_.Images.SourceBitmap;
    platform::Bitmap& SourceMask = session_.Images.SourceMask;
    platform::Bitmap& PreviewBitmap = session_.Images.PreviewBitmap;
    platform::Bitmap& ColorBitmap = session_.Images.ColorBitmap;
    platform::Bitmap& MaskBitmap = session_.Images.MaskBitmap;

    // The undo numbering (the snapshots of PictureFile).
    int UndoPos() const { return session_.Undo.undoPos(); }
    int UndoTop() const { return session_.Undo.undoTop(); }
    // The background pattern tiled behind transparent pixels (24 bits).
    platform::Bitmap& BackgroundPattern = session_.BackgroundPattern;
    platform::ColorRef& CanvasColour = session_.CanvasColour;

    // --- The pages' state, kept by their controllers ------------------------
    int& PictureOffsetX = size_.PictureOffsetX;
    int& PictureOffsetY = size_.PictureOffsetY;
    bool& PictureDragging = size_.PictureDragging;
    int& PictureDragStartX = size_.PictureDragStartX;
    int& PictureDragStartY = size_.PictureDragStartY;
    float& Zoom = pixel_.Zoom;
    platform::ColorRef& PaintColour = pixel_.PaintColour;
    bool PenDown() const { return pixel_.PenDown(); }
    bool& InMouseMove = pixel_.InMouseMove;
    int& Image8Tag = pixel_.Image8Tag; // the eyedropper flag
    // The Tag of BitBtn7: the page the pixel page's Back returns to (1 the
    // size page, 2 the transparency page).
    int BitBtn7Tag() const { return session_.flow.backTarget(); }

    // The pictures behind the views.
    platform::Bitmap& Image1Picture = size_.Image1Picture;                 // size preview, W x H
    platform::Bitmap& Image2Picture = transparency_.Image2Picture;         // resized picture
    platform::Bitmap& Image3Picture = transparency_.Image3Picture;         // icon on the pattern
    platform::Bitmap& Image4Picture = transparency_.Image4Picture;         // magnifier
    platform::Bitmap& Image6Picture = depth_.Image6Picture;                // depth preview
    // The zoomed pixel view, shared with Image7, which shows it from its rows.
    const platform::Bitmap& Image7Picture() const { return pixel_.Image7Picture(); }
    platform::Bitmap& Shape44Picture = pixel_.Shape44Picture;              // paint swatch

    // --- Controls, under their form names (the pages' lists) ---------------
    MORVANE_SIZE_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)
    MORVANE_TRANSPARENCY_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)
    MORVANE_PIXEL_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)
    MORVANE_DEPTH_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)
    MORVANE_PATTERN_STRIP_CONTROLS(MORVANE_DECLARE_CONTROL)

    // ActionList1.
    QAction* MyUndo = nullptr;
    QAction* MyRedo = nullptr;

    QTimer* ResizeTimer = nullptr;

    // --- The window -------------------------------------------------------
    void showPage(QWidget* page);
    QWidget* activePage() const;

    // --- Whole window -------------------------------------------------------
    void DrawIconOnPattern(platform::Bitmap& target, const platform::Bitmap& colour,
                           const platform::Bitmap& mask, int x, int y, int width, int height);
    void PushUndo();
    void UndoStep();
    void RedoStep();
    void ImageTrans1Click(platform::ui::BitmapView* clicked);
    void MyUndoExecute();
    void MyRedoExecute();
    void FormResize();
    void ResizeTimerTimer();

    // --- Size page ----------------------------------------------------------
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

    // --- Transparency page --------------------------------------------------
    void ApplyTransparentColour();
    void TabSheet2Show();
    void CheckBox1Click();
    void Label9Click();
    void Image2MouseMove(int X, int Y);
    void Image2MouseUp();
    void TrackBar5Change();
    void BitBtn4Click();
    void BitBtn2Click();
    platform::ColorRef KeyColour() const { return transparency_.KeyColour(); }
    void setKeyColour(platform::ColorRef colour);

    // --- Pixel page ---------------------------------------------------------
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

    // --- Depth page ---------------------------------------------------------
    void TabSheet3Show();
    void ComboBox2Change();
    void cbRemovealphaClick();
    void TBAlphaChange();
    void BitBtn5Click();
    void BitBtn3Click();

    // The modal result of the window's close box and of every way out but "完成".
    static constexpr int kCancelResult = 2;

    void reject() override; // the close box: cancel

    // Shrinks or grows the window and its layout by multiplier / divisor.
    void ScaleBy(int multiplier, int divisor);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // editor::PageHost
    platform::ui::Host& host() override { return host_; }
    void apply(const editor::core::PageMove& move) override;
    void setCaptionAndStatus(editor::core::EditorPage page) override;
    void setStatus(std::string_view status) override;
    void undoTaken(editor::core::UndoOutcome outcome, int number) override;

    void FormCreate();
    // The window in the middle of its screen's available area.
    void centreOnScreen();
    void takeControls();
    void wireControls();
    void wireViews();
    void layoutWindow();
    void pageShown(QWidget* page);
    // The tab sheet of each page of the flow, in the order of EditorPage.
    std::array<editor::Page*, 4> sheets() const;
    QWidget* pageWidget(editor::core::EditorPage page) const;
    editor::core::EditorPage pageOf(const QWidget* page) const;
    void updateUndoActions();
    // Redraws the page on view after the pattern changed.
    void redrawPatternUsers();

    std::array<platform::ui::BitmapView*, 6> patternViews_{};
    editor::DesignScale scale_;
    QWidget* visiblePage_ = nullptr;
};

// The open editor (one at a time).
extern TIconEditor* IconEditor;
