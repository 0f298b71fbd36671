#pragma once
// The screen area capture dialog "捕获屏幕图像". The user drags the cross
// from the dialog to any point of the screen; while the mouse is held a
// dotted frame of the chosen size follows the pointer, and on release the
// area inside it is copied into the preview (up to 256 x 256), where the
// picture can be moved with the mouse. A picture can also come from the
// clipboard, and the preview can be copied to the clipboard or saved as a
// BMP file. On OK (modal result 1) the caller takes Image1Picture.
//
// The area is tracked on the host's screen overlay, a frozen grab of the
// whole screen shown over it, since no display server lets a program draw
// on the screen itself: the dialog is hidden while the overlay holds the
// mouse, the timer draws the frame on the overlay and the release copies
// the area from the frozen grab.
//
// The handlers keep the names of the form's controls and events.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/ui/host.h"
#include "platform/ui/window_scale.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace platform::ui {
class BitmapView;
}

class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(platform::ui::Host& host, QWidget* parent = nullptr);
    ~TForm2() override;

    // Capture state, kept by the unit for the whole program run: every
    // value that matters is set again before it is used in each dialog.
    static int AreaWidth;
    static int AreaHeight;
    static int OffsetX; // where CapturedBitmap's top-left corner lies in the preview
    static int OffsetY;
    static int DragStartX; // preview position where a press on the preview began
    static int DragStartY;
    static bool Dragging;
    static int LastCursorX; // screen position of the pointer at the last timer tick
    static int LastCursorY;
    // Starts every program run's state afresh (tests).
    static void resetUnitState();

    // The last grabbed area or clipboard picture at its own size (pfDevice).
    platform::Bitmap CapturedBitmap;
    // The preview's picture, AreaWidth x AreaHeight: the brush colour with
    // CapturedBitmap drawn at (OffsetX, OffsetY). What OK hands over.
    platform::Bitmap Image1Picture;
    // The colour of every empty part of the preview (its canvas brush);
    // the caller sets it, the dialog never changes it.
    platform::ColorRef Image1BrushColour = platform::rgb(255, 255, 255);

    // The save dialog: "Bitmap|*.bmp", no default extension.
    platform::ui::FileDialogRequest SaveDialog1;

    // Controls, under their form names.
    QFrame* Panel1 = nullptr;
    platform::ui::BitmapView* Image1 = nullptr;
    QSlider* TrackBar1 = nullptr; // width
    QSlider* TrackBar2 = nullptr; // height
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* SpeedButton4 = nullptr; // the cross to drag
    QToolButton* SpeedButton1 = nullptr; // hidden, keeps the cross glyph
    QCheckBox* CheckBox2 = nullptr;      // 宽度=高度
    QPushButton* suiButton5 = nullptr;   // 从剪贴板载入
    QPushButton* BitBtn2 = nullptr;      // 复制到剪贴板
    QPushButton* BitBtn3 = nullptr;      // 保存为位图文件
    QPushButton* BitBtn4 = nullptr;      // 确定
    QPushButton* BitBtn5 = nullptr;      // 取消
    QTimer* Timer2 = nullptr;

    // While the cross is being dragged: the overlay the frame is drawn on.
    bool tracking() const { return overlay_ != nullptr; }

    // Shrinks or grows the window and its controls by multiplier / divisor.
    void ScaleBy(int multiplier, int divisor);

public slots:
    void FormCreate();
    // The redraw of the preview, the labels and the size box.
    void SpeedButton1Click();
    void sTrackBar1Change();
    void TrackBar2Change();
    void ComboBox1Change();
    void SpeedButton4MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Timer2Timer();
    void SpeedButton4MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void Image1DblClick();
    void suiButton5Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();

public:
    // The close box and Escape: the platform's cancel result (2).
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void layoutControls();
    void centreOnScreen();
    // Draws (or, drawn a second time, removes) the frame around a centre.
    void drawFrameAround(int x, int y);
    // The dialog back on screen after tracking, whatever ended it.
    void endTracking();

    platform::ui::Host& host_;
    std::unique_ptr<platform::ui::ScreenOverlay> overlay_;
    platform::ui::LayoutScale scale_;
};

// The capture dialog while the capture command runs it, else nullptr.
extern TForm2* Form2;
