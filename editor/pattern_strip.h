#pragma once
// The editor's status strip: the status line on the left and, in a
// 185-pixel panel on the right, the label "背景" and the six background
// patterns to choose from.

#include "editor/design_scale.h"

#include <QFrame>

class QLabel;

namespace platform::ui {
class BitmapView;
}

namespace editor {

class PatternStrip : public QFrame {
    Q_OBJECT
public:
    explicit PatternStrip(QWidget* parent = nullptr);

    void setScale(DesignScale scale);

    QLabel* StatusLine;
    QLabel* BackgroundLabel;
    platform::ui::BitmapView* Image5;
    platform::ui::BitmapView* Image9;
    platform::ui::BitmapView* ImageTrans1;
    platform::ui::BitmapView* Image10;
    platform::ui::BitmapView* Image12;
    platform::ui::BitmapView* Image11;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutControls();

    DesignScale scale_;
};

} // namespace editor
