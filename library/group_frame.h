#pragma once
// A group box drawn the way the form lays it out: a one-pixel etched frame
// whose top edge runs through the middle of the caption, the caption on the
// panel's background a few pixels in from the left, so the caption sits
// inside the frame's box rather than above it as Qt's own styles put it.

#include <QGroupBox>

namespace library {

class GroupFrame : public QGroupBox {
    Q_OBJECT
public:
    GroupFrame(const QString& caption, QWidget* parent = nullptr);

    // Where the frame and the caption go (widget coordinates).
    QRect frameRect() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace library
