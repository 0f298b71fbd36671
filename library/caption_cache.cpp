#include "library/caption_cache.h"

#include "library/sheet_geometry.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <unordered_set>

namespace library {

namespace {

// The captions keep the sheet's own small face; nothing in the window sets it.
const QFont& captionFont() {
    static const QFont font = [] {
        QFont face;
        face.setPixelSize(11);
        return face;
    }();
    return font;
}

// The text on white in its caption rectangle, clipped to it.
Caption drawCaption(const std::string& description) {
    const QString text = QString::fromStdString(description);
    const QFontMetrics metrics(captionFont());
    Caption caption;
    caption.textWidth = std::min(metrics.horizontalAdvance(text), kCaptionWidth);
    const platform::Rect box = captionRect(CellOrigin{}, caption.textWidth, metrics.height());
    if (box.empty())
        return caption;
    caption.pixels = platform::Bitmap(box.width(), box.height(), platform::PixelFormat::pfDevice);
    // Blue, green, red, unused: the byte order of a 32-bit RGB image on
    // this machine.
    QImage canvas(caption.pixels.bits().data(), box.width(), box.height(),
                  static_cast<qsizetype>(caption.pixels.bytesPerRow()), QImage::Format_RGB32);
    QPainter painter(&canvas);
    painter.fillRect(canvas.rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(captionFont());
    painter.drawText(QPoint((box.width() - caption.textWidth) / 2, metrics.ascent()), text);
    return caption;
}

} // namespace

const Caption& CaptionCache::captionOf(const std::string& description) {
    const auto known = captions_.find(description);
    if (known != captions_.end())
        return known->second;
    return captions_.emplace(description, drawCaption(description)).first->second;
}

void CaptionCache::keepOnly(const std::vector<std::string>& descriptions) {
    const std::unordered_set<std::string> listed(descriptions.begin(), descriptions.end());
    std::erase_if(captions_, [&](const auto& entry) { return !listed.contains(entry.first); });
}

} // namespace library
