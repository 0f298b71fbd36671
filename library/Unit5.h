#pragma once
// The icon library window: every icon part file of a source shown as a sheet
// of 128-pixel cells, each with its icon and description line. The user
// picks one, reorders them (drag, or the four move actions), adds the icons
// of another file, deletes, and saves one, each, or all into one ICO file.
//
// The window never splits files itself: PartFiles and PartDescriptions are
// filled by the caller (through ExtractIcons) and the window owns the part
// files from then on; destroying the window deletes those still listed.
//
// Callers:
//   - the import: fill both lists, runModal, read SelectedIndex when the
//     result is 1, copy PartFiles[SelectedIndex], destroy the window;
//   - the save command's insert path: never shows the window; sets
//     OpenDialog1.Tag = 1 with a FileName and runs AddIconExecute, then
//     SaveDialog1.Tag = 1 with a FileName and runs SaveAllExecute.
//
// The handlers keep the names of the form's controls and events. The sheet
// is drawn on a platform::Bitmap (Image1Picture) and shown by a BitmapView
// from its own rows.

#include "iconfile/icon_extractor.h"
#include "library/cell_cache.h"
#include "library/file_dialog.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/icon.h"
#include "platform/ui/host.h"
#include "platform/ui/window_scale.h"

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStatusBar;
class QTimer;
class QFrame;

namespace platform::ui {
class BitmapView;
}

// Key codes Edit1KeyDown understands (the platform's virtual key numbers).
namespace library::keys {
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int F5 = 116;
} // namespace library::keys

class TListIcons : public QDialog {
    Q_OBJECT
public:
    // workFolder: the main window's WorkFolder (ending in "/"), where the add
    // action's extraction writes its part files.
    TListIcons(platform::ui::Host& host, std::string workFolder, QWidget* parent = nullptr);
    ~TListIcons() override; // FormDestroy: the listed part files are deleted

    // Window state.
    std::vector<std::string> PartFiles;        // part file paths, in sheet order
    std::vector<std::string> PartDescriptions; // one description line per part file
    int SelectedIndex = 0;                     // -1 for none
    bool Modified = false;

    // Unit state, shared by every library window of the program run (only
    // one exists at a time): the columns of the last full drawing, the
    // selection frame last drawn in inverting mode ((-1,-1,-1,-1) for none),
    // and the counter that gives each add its letter prefix.
    static int SheetColumns;
    static platform::Rect SelectionFrame;
    static int AddCounter;
    static constexpr platform::Rect kNoFrame{-1, -1, -1, -1};

    // The file dialogs of the form.
    library::FileDialog OpenDialog1;
    library::FileDialog SaveDialog1;

    // Controls, under their form names.
    QScrollArea* ScrollBox1 = nullptr;
    platform::ui::BitmapView* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QFrame* Panel1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPushButton* Button1 = nullptr; // 最初
    QPushButton* Button2 = nullptr; // 返回
    QPushButton* Button3 = nullptr; // 下一步
    QPushButton* Button4 = nullptr; // 最后
    QPushButton* Button5 = nullptr; // 添加图标
    QPushButton* Button6 = nullptr; // 全部保存为一个
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn6 = nullptr; // 刷新
    QPushButton* BitBtn3 = nullptr; // 取消
    QPushButton* BitBtn7 = nullptr; // 确定
    QMenu* PopupMenu1 = nullptr;
    QTimer* ResizeTimer = nullptr;

    // ActionList1.
    QAction* MoveToFirst = nullptr;
    QAction* MoveToPrevious = nullptr;
    QAction* MoveToNext = nullptr;
    QAction* MoveToLast = nullptr;
    QAction* AddIcon = nullptr;
    QAction* SaveAll = nullptr;
    QAction* SaveIcons = nullptr;
    QAction* SaveSelectedIcon = nullptr;
    QAction* DeleteSelectedIcon = nullptr;

    // The sheet bitmap Image1 shows from its own rows (pfDevice). Shared
    // with the view: a sheet of another size is a new bitmap, and the old
    // one lives until the view has let go of it.
    std::shared_ptr<platform::Bitmap> Image1Picture = std::make_shared<platform::Bitmap>();

    // The extraction the add action runs (its resource table lives with it).
    iconfile::IconExtractor& extractor() { return extractor_; }

    // Whether the screen cursor is the drag cursor (a press on an icon).
    bool dragCursor() const { return dragCursor_; }

public slots:
    void FormCreate();
    void FormResize();
    void FormClose();
    void ResizeTimerTimer();

    void BitBtn6Click();
    void Edit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Image1DblClick();

    void MoveToFirstExecute();
    void MoveToPreviousExecute();
    void MoveToNextExecute();
    void MoveToLastExecute();
    void ActionList1Update();

    void AddIconExecute();
    void DeleteSelectedIconExecute();
    void SaveSelectedIconExecute();
    void SaveIconsExecute();
    // True when the multi-image file was written completely (the save
    // command replaces its target only then).
    bool SaveAllExecute();

public:
    // Every way the window closes (确定, 取消, a double click, the close box)
    // passes here first, so the unsaved-changes question is never skipped.
    void done(int result) override;
    void reject() override; // Escape and the close box: 取消's result

    // Starts every program run's state afresh (tests).
    static void resetUnitState();

    // Shrinks or grows the window and its layout by multiplier / divisor;
    // the layout keeps the ratio through later resizes.
    void ScaleBy(int multiplier, int divisor);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildActions();
    void layoutControls();
    // A length of the design layout at the window's scale.
    int scaled(int designLength) const;

    // Sheet drawing (unit5_sheet.cpp).
    void drawSheet();
    // Cell index with its outline, drawn icon and caption.
    void drawCell(int index, const platform::Bitmap& icon);
    void growSheet(int height);
    // A sheet of another size: a new one, or one with the old top-left
    // pixels kept (the rest white).
    void newSheet(int width, int height);
    void resizeSheet(int width, int height);
    void replaceSheet(std::shared_ptr<platform::Bitmap> sheet);
    void showSheet();
    void xorSelectionFrame();
    int clientWidth() const;
    int clientHeight() const;

    // Selection (unit5_selection.cpp).
    void selectIcon(int X, int Y);
    void fullRefresh();
    void moveEntry(int from, int to);
    void setDragCursor(bool drag);

    platform::ui::Host& host_;
    const std::string workFolder_;
    iconfile::IconExtractor extractor_;
    // The drawn icons of the part files, from one full drawing to the next.
    library::CellCache cellCache_;

    bool dragCursor_ = false;
    // A drawing lets input run between its cells; a list change or a
    // refresh that comes in meanwhile restarts it rather than nesting.
    bool drawing_ = false;
    bool redrawRequested_ = false;
    bool frameWanted_ = false;
    // A window that is not on screen draws nothing (the save command's
    // insert runs one that is never shown); a drawing asked for meanwhile
    // is made when it is shown.
    bool drawingSkipped_ = false;
    int sheetHeight_ = 0;
    // ScaleBy's ratio, applied to the design layout.
    platform::ui::LayoutScale scale_;
};
