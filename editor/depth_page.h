#pragma once
// The colour depth page (TabSheet3): the depth of the finished icon image
// and how partial transparency is resolved, previewed on the pattern.

#include "editor/page.h"

// The page's controls under their form names (type, name), declared from
// this list here and as the window's names for them in Unit4.h.
#define MORVANE_DEPTH_PAGE_CONTROLS(X) \
    X(QFrame, Panel11) \
    X(platform::ui::BitmapView, Image6) \
    X(QLabel, Label1) \
    X(QComboBox, ComboBox2) \
    X(QCheckBox, cbRemovealpha) \
    X(QSlider, TBAlpha) \
    X(QPushButton, BitBtn5) \
    X(QPushButton, BitBtn3)

namespace editor {

class DepthPage : public Page {
    Q_OBJECT
public:
    explicit DepthPage(QWidget* parent = nullptr);

    MORVANE_DEPTH_PAGE_CONTROLS(MORVANE_DECLARE_CONTROL)

    // Image6 (256 x 256) centred in Panel11, halves rounding toward zero.
    void placeImage6();


protected:
    void layoutControls() override;
};

} // namespace editor
