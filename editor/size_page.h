#pragma once
// The size and area page (TabSheet1): the icon's width and height, stretching
// or unscaled placement, and the canvas background colour.

#include "editor/page.h"

namespace editor {

class SizePage : public Page {
    Q_OBJECT
public:
    explicit SizePage(QWidget* parent = nullptr);

    // Places Image1 and the sliders around it in the picture panel.
    void layoutPicture();

    QFrame* Panel6;
    platform::ui::BitmapView* Image1;
    QSlider* TrackBar1;
    QSlider* TrackBar2;
    QLabel* Lim1width;
    QLabel* Lim1height;
    QLabel* Label7;
    QComboBox* ComboBox1;
    QCheckBox* cbWeqH;
    QCheckBox* cbStretch;
    QCheckBox* cbSmooth;
    QCheckBox* cbRemoveTrans;
    QFrame* Shape2;
    QLabel* Label2;
    QPushButton* InitImages;
    QPushButton* BitBtn1;

protected:
    void layoutControls() override;
};

} // namespace editor
