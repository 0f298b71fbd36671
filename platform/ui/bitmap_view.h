#pragma once
// Windows draw on platform::Bitmaps and show them through a BitmapView, so a
// test can check what a window drew pixel by pixel on the Bitmap itself.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/canvas.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <memory>

namespace platform::ui {

// An opaque 32-bit image of the bitmap (alpha is not shown: the program
// composes its pictures itself before it shows them).
QImage toQImage(const Bitmap& bitmap);
// A pf32bit bitmap with the image's colours and alpha.
Bitmap fromQImage(const QImage& image);

// A mouse event on a BitmapView, at the picture's pixel under the pointer
// (whatever the zoom; left of or above the picture gives negative values).
struct ImageMouseEvent {
    Qt::MouseButton button = Qt::NoButton;   // the button that changed (none for a move)
    Qt::MouseButtons buttons = Qt::NoButton; // the buttons held
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    QPoint pixel;
    QPoint globalPosition;
};

// Shows a picture from the top-left corner, each pixel as a zoom x zoom
// square, clipped. With no picture it draws nothing, so what lies below
// shows through. The view never resizes itself; sizeHint() is the picture's
// size at the zoom.
//
// A picture in a four-byte format (pfDevice, pf32bit) is shown from its own
// rows, without a copy: the view shares the bitmap until it is given
// another or cleared, so the rows stay alive while they are on screen, and
// the owner may go on drawing on it and call updateArea for what changed.
// Other formats are shown through a converted copy that updateArea brings
// up to date.
class BitmapView : public QWidget {
    Q_OBJECT
public:
    explicit BitmapView(QWidget* parent = nullptr);

    // Shares the bitmap (no copy of a four-byte one).
    void setBitmap(std::shared_ptr<const Bitmap> bitmap);
    // Takes a copy of the bitmap: for pictures the owner replaces whole.
    void setBitmap(const Bitmap& bitmap);
    void clear();
    // The pixels of area (picture coordinates) have changed: they are
    // painted again.
    void updateArea(const Rect& area);

    // Each picture pixel as zoom x zoom screen pixels; 1 or more.
    void setZoom(int zoom);
    int zoom() const { return zoom_; }
    // The picture pixel at a point of the widget (floor division by zoom).
    QPoint pixelAt(QPointF widgetPoint) const;

    bool hasPicture() const { return !image_.isNull(); }
    // The picture as the view holds it (at zoom 1); keeps its rows alive.
    const QImage& image() const { return image_; }
    QSize sizeHint() const override;

signals:
    void mousePressed(const platform::ui::ImageMouseEvent& event);
    void mouseReleased(const platform::ui::ImageMouseEvent& event);
    void mouseMoved(const platform::ui::ImageMouseEvent& event);
    void mouseDoubleClicked(const platform::ui::ImageMouseEvent& event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ImageMouseEvent imageEvent(const QMouseEvent& event) const;
    // Emits signal for the event when something listens; false otherwise.
    template <typename Signal> bool report(Signal signal, const QMouseEvent& event);
    // The widget area that shows the picture area.
    QRect widgetRect(const Rect& area) const;

    std::shared_ptr<const Bitmap> bitmap_;
    // Wraps bitmap_'s rows, or holds the converted copy; never detached.
    QImage image_;
    bool ownRows_ = false; // image_ wraps bitmap_'s rows
    int zoom_ = 1;
};

} // namespace platform::ui
