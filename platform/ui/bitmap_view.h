#pragma once
// Windows draw on platform::Bitmaps and show them through a BitmapView, so a
// test can check what a window drew pixel by pixel on the Bitmap itself.

#include "platform/core/bitmap.h"

#include <QImage>
#include <QWidget>

namespace platform::ui {

// An opaque 32-bit image of the bitmap (alpha is not shown: the program
// composes its pictures itself before it shows them).
QImage toQImage(const Bitmap& bitmap);
// A pf32bit bitmap with the image's colours and alpha.
Bitmap fromQImage(const QImage& image);

// Shows a picture at its own size from the top-left corner, unscaled and
// clipped. With no picture it draws nothing, so what lies below shows through.
class BitmapView : public QWidget {
    Q_OBJECT
public:
    explicit BitmapView(QWidget* parent = nullptr);

    void setBitmap(const Bitmap& bitmap);
    void clear();
    bool hasPicture() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

} // namespace platform::ui
