#include "platform/ui/bitmap_view.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QMetaMethod>
#include <algorithm>
#include <cmath>

namespace platform::ui {

namespace {

// Row y of the image from pixels x .. x + count - 1 of the bitmap's row y.
void convertRow(const Bitmap& bitmap, int y, int x, int count, QRgb* out) {
    const PixelFormat format = bitmap.pixelFormat();
    const auto row = bitmap.scanLine(y);
    if (isFourByteFormat(format)) {
        const std::uint8_t* p = row.data() + 4 * static_cast<std::size_t>(x);
        for (int i = 0; i < count; ++i, p += 4)
            out[i] = qRgb(p[2], p[1], p[0]);
    } else if (format == PixelFormat::pf24bit) {
        const std::uint8_t* p = row.data() + 3 * static_cast<std::size_t>(x);
        for (int i = 0; i < count; ++i, p += 3)
            out[i] = qRgb(p[2], p[1], p[0]);
    } else {
        for (int i = 0; i < count; ++i) {
            const Rgba p = bitmap.pixel(x + i, y);
            out[i] = qRgb(p.red, p.green, p.blue);
        }
    }
}

// A QImage over the bitmap's own rows that keeps the bitmap alive for as
// long as the image (or any copy of it) exists. Read-only: Qt copies the
// rows before anything could write to them.
QImage wrapRows(const std::shared_ptr<const Bitmap>& bitmap) {
    auto keeper = std::make_unique<std::shared_ptr<const Bitmap>>(bitmap);
    const QImageCleanupFunction release = [](void* info) {
        std::unique_ptr<std::shared_ptr<const Bitmap>>(
            static_cast<std::shared_ptr<const Bitmap>*>(info));
    };
    // The rows are blue, green, red and a fourth byte: Format_RGB32 in
    // memory on this little-endian machine.
    const QImage image(bitmap->bits().data(), bitmap->width(), bitmap->height(),
                       static_cast<qsizetype>(bitmap->bytesPerRow()), QImage::Format_RGB32,
                       release, keeper.get());
    keeper.release(); // the image owns it now
    return image;
}

// Whether the painter draws into an image without alpha. Qt copies a 32-bit
// RGB picture's fourth byte as it stands into a target with alpha, and the
// bitmap's fourth byte is 0 or its own alpha, not the 255 Qt assumes: such
// a target (a window with an alpha channel, as on Wayland) gets the pixels
// made opaque on the way.
bool paintsOnOpaqueImage(QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    return device != nullptr && device->devType() == QInternal::Image &&
           !static_cast<const QImage*>(device)->hasAlphaChannel();
}

int floorDiv(int value, int divisor) {
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

} // namespace

QImage toQImage(const Bitmap& bitmap) {
    if (bitmap.empty())
        return {};
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y)
        convertRow(bitmap, y, 0, bitmap.width(), reinterpret_cast<QRgb*>(image.scanLine(y)));
    return image;
}

Bitmap fromQImage(const QImage& image) {
    if (image.isNull())
        return {};
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    Bitmap bitmap(source.width(), source.height(), PixelFormat::pf32bit);
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto row = bitmap.scanLine(y);
        for (int x = 0; x < source.width(); ++x) {
            std::uint8_t* p = row.data() + 4 * static_cast<std::size_t>(x);
            p[0] = static_cast<std::uint8_t>(qBlue(in[x]));
            p[1] = static_cast<std::uint8_t>(qGreen(in[x]));
            p[2] = static_cast<std::uint8_t>(qRed(in[x]));
            p[3] = static_cast<std::uint8_t>(qAlpha(in[x]));
        }
    }
    return bitmap;
}

BitmapView::BitmapView(QWidget* parent) : QWidget(parent) {}

void BitmapView::setBitmap(std::shared_ptr<const Bitmap> bitmap) {
    if (bitmap == nullptr || bitmap->empty()) {
        clear();
        return;
    }
    ownRows_ = isFourByteFormat(bitmap->pixelFormat());
    // The new picture is taken before the old one is let go.
    image_ = ownRows_ ? wrapRows(bitmap) : toQImage(*bitmap);
    bitmap_ = std::move(bitmap);
    updateGeometry();
    update();
}

void BitmapView::setBitmap(const Bitmap& bitmap) {
    setBitmap(std::make_shared<const Bitmap>(bitmap));
}

void BitmapView::clear() {
    image_ = QImage();
    bitmap_.reset();
    ownRows_ = false;
    updateGeometry();
    update();
}

void BitmapView::updateArea(const Rect& area) {
    if (bitmap_ == nullptr)
        return;
    const Rect clipped = area.intersected(boundsOf(*bitmap_));
    if (clipped.empty())
        return;
    if (!ownRows_) {
        // image_ is never shared outside the view long enough to matter,
        // but writing goes through scanLine, which would copy a shared one.
        for (int y = clipped.top; y < clipped.bottom; ++y)
            convertRow(*bitmap_, y, clipped.left, clipped.width(),
                       reinterpret_cast<QRgb*>(image_.scanLine(y)) + clipped.left);
    }
    update(widgetRect(clipped));
}

void BitmapView::setZoom(int zoom) {
    zoom = std::max(zoom, 1);
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    updateGeometry();
    update();
}

QPoint BitmapView::pixelAt(QPointF widgetPoint) const {
    const QPoint at(static_cast<int>(std::floor(widgetPoint.x())),
                    static_cast<int>(std::floor(widgetPoint.y())));
    return QPoint(floorDiv(at.x(), zoom_), floorDiv(at.y(), zoom_));
}

QSize BitmapView::sizeHint() const {
    return image_.isNull() ? QSize(0, 0) : image_.size() * zoom_;
}

QRect BitmapView::widgetRect(const Rect& area) const {
    return QRect(area.left * zoom_, area.top * zoom_, area.width() * zoom_,
                 area.height() * zoom_);
}

void BitmapView::paintEvent(QPaintEvent* event) {
    if (image_.isNull())
        return;
    const QRect exposed = event->rect();
    // The picture pixels the exposed area shows any part of.
    const Rect area =
        Rect{floorDiv(exposed.left(), zoom_), floorDiv(exposed.top(), zoom_),
             floorDiv(exposed.right(), zoom_) + 1, floorDiv(exposed.bottom(), zoom_) + 1}
            .intersected(Rect{0, 0, image_.width(), image_.height()});
    if (area.empty())
        return;
    QPainter painter(this);
    if (!ownRows_ || paintsOnOpaqueImage(painter)) {
        painter.drawImage(widgetRect(area), image_,
                          QRect(area.left, area.top, area.width(), area.height()));
        return;
    }
    // A few rows at a time, made opaque.
    constexpr int kBand = 64;
    QImage band(area.width(), std::min(kBand, area.height()), QImage::Format_RGB32);
    for (int top = area.top; top < area.bottom; top += kBand) {
        const int rows = std::min(kBand, area.bottom - top);
        for (int y = 0; y < rows; ++y)
            convertRow(*bitmap_, top + y, area.left, area.width(),
                       reinterpret_cast<QRgb*>(band.scanLine(y)));
        painter.drawImage(widgetRect(Rect::ofSize(area.left, top, area.width(), rows)), band,
                          QRect(0, 0, area.width(), rows));
    }
}

ImageMouseEvent BitmapView::imageEvent(const QMouseEvent& event) const {
    return ImageMouseEvent{event.button(), event.buttons(), event.modifiers(),
                           pixelAt(event.position()), event.globalPosition().toPoint()};
}

// A view nobody listens to leaves the mouse to the widget below, as a
// plain widget does.
template <typename Signal>
bool BitmapView::report(Signal signal, const QMouseEvent& event) {
    if (!isSignalConnected(QMetaMethod::fromSignal(signal)))
        return false;
    emit(this->*signal)(imageEvent(event));
    return true;
}

void BitmapView::mousePressEvent(QMouseEvent* event) {
    if (!report(&BitmapView::mousePressed, *event))
        QWidget::mousePressEvent(event);
}

void BitmapView::mouseReleaseEvent(QMouseEvent* event) {
    if (!report(&BitmapView::mouseReleased, *event))
        QWidget::mouseReleaseEvent(event);
}

void BitmapView::mouseMoveEvent(QMouseEvent* event) {
    if (!report(&BitmapView::mouseMoved, *event))
        QWidget::mouseMoveEvent(event);
}

void BitmapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!report(&BitmapView::mouseDoubleClicked, *event))
        QWidget::mouseDoubleClickEvent(event);
}

} // namespace platform::ui
