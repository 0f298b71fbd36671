#pragma once
// The colour depth page (TabSheet3): the depth of the finished icon image
// and how partial transparency is resolved, previewed on the pattern.

#include "editor/page.h"

namespace editor {

class DepthPage : public Page {
    Q_OBJECT
public:
    explicit DepthPage(QWidget* parent = nullptr);

    // Image6 (256 x 256) centred in Panel11, halves rounding toward zero.
    void placeImage6();

    QFrame* Panel11;
    platform::ui::BitmapView* Image6;
    QLabel* Label1;
    QComboBox* ComboBox2;
    QCheckBox* cbRemovealpha;
    QSlider* TBAlpha;
    QPushButton* BitBtn5;
    QPushButton* BitBtn3;

protected:
    void layoutControls() override;
};

} // namespace editor
