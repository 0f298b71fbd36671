// The clipboard of the real host: pictures travel as PNG and BMP images.

#include "platform/ui/bitmap_view.h"
#include "platform/ui/display_image.h"
#include "platform/ui/qt_host.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace platform::ui {

namespace {

// The QBuffer writes straight into bytes, so save leaves the encoded file in the array with no
// copy through disk.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

bool QtHost::clipboardHasPicture() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return false;
    if (data->hasImage())
        return true;
    // A picture may be offered under an image/ type that hasImage does not report. True here does
    // not promise that clipboardPicture can decode it.
    for (const QString& format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            return true;
    return false;
}

std::optional<Bitmap> QtHost::clipboardPicture() {
    const QImage image = QGuiApplication::clipboard()->image();
    // Null covers both a clipboard without a picture and one Qt cannot decode.
    if (image.isNull())
        return std::nullopt;
    return displayBitmapOf(image);
}

void QtHost::setClipboardPicture(const Bitmap& picture) {
    const QImage image = toQImage(picture);
    auto data = std::make_unique<QMimeData>();
    // This form serves readers that ask Qt for a QImage, as clipboardPicture does; the encoded
    // forms serve programs that ask by MIME type.
    data->setImageData(image);
    data->setData(QStringLiteral("image/png"), encoded(image, "PNG"));
    data->setData(QStringLiteral("image/bmp"), encoded(image, "BMP"));
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

} // namespace platform::ui
