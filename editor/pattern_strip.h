#pragma once
// The editor's status strip: the status line on the left and, in a
// 185-pixel panel on the right, the label "背景" and the six background
// patterns to choose from.

#include "editor/control_list.h"
#include "editor/design_scale.h"

#include <QFrame>

class QLabel;

namespace platform::ui {
class BitmapView;
}

// The strip's controls under their form names (type, name), declared from
// this list here and as the window's names for them in Unit4.h.
#define MORVANE_PATTERN_STRIP_CONTROLS(X) \
    X(QLabel, StatusLine) \
    X(platform::ui::BitmapView, Image5) \
    X(platform::ui::BitmapView, Image9) \
    X(platform::ui::BitmapView, ImageTrans1) \
    X(platform::ui::BitmapView, Image10) \
    X(platform::ui::BitmapView, Image12) \
    X(platform::ui::BitmapView, Image11)

namespace editor {

class PatternStrip : public QFrame {
    Q_OBJECT
public:
    explicit PatternStrip(QWidget* parent = nullptr);

    MORVANE_PATTERN_STRIP_CONTROLS(MORVANE_DECLARE_CONTROL)

    void setScale(DesignScale scale);

    QLabel* BackgroundLabel;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override; // the label's font decides its width

private:
    void layoutControls();

    DesignScale scale_;
};

} // namespace editor
