#pragma once
// The transparent colour page (TabSheet2): transparency on or off, the key
// colour picked from the picture with a magnifier, and the similarity.

#include "editor/page.h"

namespace editor {

class TransparencyPage : public Page {
    Q_OBJECT
public:
    explicit TransparencyPage(QWidget* parent = nullptr);

    // Image2 at width x height, centred in its 265 x 265 frame Shape3.
    void placeImage2(int width, int height);

    QGroupBox* GroupBox1;
    QCheckBox* CheckBox1;
    QFrame* Shape1;
    QLabel* Label9;
    QLabel* Label3;
    QSlider* TrackBar5;
    QFrame* Shape3;
    platform::ui::BitmapView* Image2;
    platform::ui::BitmapView* Image3;
    platform::ui::BitmapView* Image4;
    QPushButton* BitBtn4;
    QPushButton* BitBtn2;

protected:
    void layoutControls() override;
};

} // namespace editor
