#pragma once
// The transparent colour page (TabSheet2): transparency on or off, the key
// colour picked from the picture with a magnifier, and the similarity.

#include "editor/page.h"

// The page's controls under their form names (type, name), declared from
// this list here and as the window's names for them in Unit4.h.
#define MORVANE_TRANSPARENCY_PAGE_CONTROLS(X) \
    X(QGroupBox, GroupBox1) \
    X(QCheckBox, CheckBox1) \
    X(QFrame, Shape1) \
    X(QLabel, Label9) \
    X(QLabel, Label3) \
    X(QSlider, TrackBar5) \
    X(QFrame, Shape3) \
    X(platform::ui::BitmapView, Image2) \
    X(platform::ui::BitmapView, Image3) \
    X(platform::ui::BitmapView, Image4) \
    X(QPushButton, BitBtn4) \
    X(QPushButton, BitBtn2)

namespace editor {

class TransparencyPage : public Page {
    Q_OBJECT
public:
    explicit TransparencyPage(QWidget* parent = nullptr);

    MORVANE_TRANSPARENCY_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)

    // Image2 at width x height, centred in its 265 x 265 frame Shape3.
    void placeImage2(int width, int height);


protected:
    void layoutControls() override;
};

} // namespace editor
