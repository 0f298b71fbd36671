#pragma once
// What the editor's four pages share: a picture area above a 130-pixel
// bottom panel that holds the page's controls, with the Back and Next
// buttons anchored to its right. Geometry is the design's, in pixels at 96
// per inch, at the window's scale.

#include "editor/control_list.h"
#include "editor/design_scale.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"

#include <QFrame>
#include <QWidget>

// The controls the pages hold.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

namespace platform::ui {
class BitmapView;
}

namespace editor {

inline constexpr int kBottomPanelHeight = 130;

class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget* parent = nullptr);

    QFrame* picturePanel() const { return picturePanel_; }
    QFrame* bottomPanel() const { return bottomPanel_; }

    // The window's ScaleBy ratio; the page lays itself out again.
    void setScale(DesignScale scale);
    // A design length at the window's scale.
    int scaled(int designLength) const;
    // Lays the page out at its geometry. A hidden page gets no resize
    // events, so the window calls this whenever it places its pages.
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Places the page's own controls; the panels are already placed.
    virtual void layoutControls() = 0;
    // A control at a design rectangle of its parent.
    void place(QWidget* control, int left, int top, int width, int height) const;
    // A Back or Next button at its slot from the bottom panel's right edge
    // (slot 0 is the rightmost).
    void placeButton(QPushButton* button, int slotFromRight) const;

private:
    QFrame* picturePanel_;
    QFrame* bottomPanel_;
    DesignScale scale_;
};

// A push button of the editor: never a default button, so Enter in a text
// box presses nothing.
QPushButton* makeButton(QWidget* parent, const char* name, const char* caption);

// A picture shown at its own size.
void showPicture(platform::ui::BitmapView* view, const platform::Bitmap& picture);
// A colour swatch drawn as a frame of the colour (dotted: the key colour's).
void paintSwatch(QFrame* swatch, platform::ColorRef colour, bool dotted);

} // namespace editor
