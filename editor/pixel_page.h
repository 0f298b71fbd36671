#pragma once
// The pixel editing page (TabSheet4): the icon enlarged on the background
// pattern, a square pen, the flood fill, the paint colour and alpha, undo,
// redo and the zoom.

#include "editor/page.h"

class QLineEdit;
class QRadioButton;
class QScrollArea;
class QToolButton;

// The page's controls under their form names (type, name), declared from
// this list here and as the window's names for them in Unit4.h.
#define MORVANE_PIXEL_PAGE_CONTROLS(X) \
    X(QScrollArea, ScrollBox1) \
    X(platform::ui::BitmapView, Image7) \
    X(QGroupBox, GroupBox2) \
    X(QRadioButton, CBSolidC) \
    X(QRadioButton, CBTransC) \
    X(QFrame, Shape4) \
    X(platform::ui::BitmapView, Shape44) \
    X(platform::ui::BitmapView, Image8) \
    X(QLabel, Label8) \
    X(QSlider, tbColorAlpha) \
    X(platform::ui::BitmapView, TransImage) \
    X(QGroupBox, GroupBox3) \
    X(QToolButton, SBFill1) \
    X(QToolButton, SBPen) \
    X(QToolButton, SBFill2) \
    X(QLabel, Label4) \
    X(QSlider, TBAllowance) \
    X(QLabel, Label6) \
    X(QSlider, TBPenSize) \
    X(QGroupBox, GroupBox4) \
    X(QToolButton, SpeedButton6) \
    X(QToolButton, SpeedButton7) \
    X(QLabel, Label5) \
    X(QComboBox, ComboBox3) \
    X(QLineEdit, IVfocus) \
    X(QPushButton, BitBtn7) \
    X(QPushButton, BitBtn6)

namespace editor {

class PixelPage : public Page {
    Q_OBJECT
public:
    explicit PixelPage(QWidget* parent = nullptr);

    MORVANE_PIXEL_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)

protected:
    void layoutControls() override;
};

} // namespace editor
