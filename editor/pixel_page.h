#pragma once
// The pixel editing page (TabSheet4): the icon enlarged on the background
// pattern, a square pen, the flood fill, the paint colour and alpha, undo,
// redo and the zoom.

#include "editor/page.h"

class QLineEdit;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace editor {

class PixelPage : public Page {
    Q_OBJECT
public:
    explicit PixelPage(QWidget* parent = nullptr);

    QScrollArea* ScrollBox1;
    platform::ui::BitmapView* Image7;
    QGroupBox* GroupBox2;
    QRadioButton* CBSolidC;
    QRadioButton* CBTransC;
    QFrame* Shape4;
    platform::ui::BitmapView* Shape44;
    platform::ui::BitmapView* Image8;
    QLabel* Label8;
    QSlider* tbColorAlpha;
    platform::ui::BitmapView* TransImage;
    QGroupBox* GroupBox3;
    QToolButton* SBFill1;
    QToolButton* SBPen;
    QToolButton* SBFill2;
    QLabel* Label4;
    QSlider* TBAllowance;
    QLabel* Label6;
    QSlider* TBPenSize;
    QGroupBox* GroupBox4;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton7;
    QLabel* Label5;
    QComboBox* ComboBox3;
    QLineEdit* IVfocus;
    QPushButton* BitBtn7;
    QPushButton* BitBtn6;

protected:
    void layoutControls() override;
};

} // namespace editor
