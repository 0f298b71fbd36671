#pragma once
// The size and area page (TabSheet1): the icon's width and height, stretching
// or unscaled placement, and the canvas background colour.

#include "editor/page.h"

// The page's controls under their form names (type, name), declared from
// this list here and as the window's names for them in Unit4.h.
#define MORVANE_SIZE_PAGE_CONTROLS(X) \
    X(QFrame, Panel6) \
    X(platform::ui::BitmapView, Image1) \
    X(QSlider, TrackBar1) \
    X(QSlider, TrackBar2) \
    X(QLabel, Lim1width) \
    X(QLabel, Lim1height) \
    X(QLabel, Label7) \
    X(QComboBox, ComboBox1) \
    X(QCheckBox, cbWeqH) \
    X(QCheckBox, cbStretch) \
    X(QCheckBox, cbSmooth) \
    X(QCheckBox, cbRemoveTrans) \
    X(QFrame, Shape2) \
    X(QLabel, Label2) \
    X(QPushButton, InitImages) \
    X(QPushButton, BitBtn1)

namespace editor {

class SizePage : public Page {
    Q_OBJECT
public:
    explicit SizePage(QWidget* parent = nullptr);

    MORVANE_SIZE_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)

    // Places Image1 and the sliders around it in the picture panel.
    void layoutPicture();


protected:
    void layoutControls() override;
};

} // namespace editor
