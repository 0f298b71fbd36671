#include "resources/png_icon.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <memory>
#include <utility>

namespace resources {

namespace {

class PngIconEngine final : public QIconEngine {
public:
    PngIconEngine(std::vector<PngPicture> pictures, int largestListed)
        : pictures_(std::move(pictures)), largestListed_(largestListed),
          drawn_(std::make_shared<std::vector<Drawn>>(pictures_.size())) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (pictures_.empty())
            return {};
        Drawn& drawn = drawnFor(bestFor(size));
        if (mode != QIcon::Normal || state != QIcon::Off)
            // Disabled, active and selected looks as Qt derives them.
            return drawn.asIcon.pixmap(size, mode, state);
        if (drawn.picture.width() <= size.width() && drawn.picture.height() <= size.height())
            return drawn.picture;
        return drawn.picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap shown = pixmap(rect.size(), mode, state);
        QRect target(QPoint(), shown.size().scaled(rect.size(), Qt::KeepAspectRatio));
        target.moveCenter(rect.center());
        painter->drawPixmap(target, shown);
    }

    // The pictures are square: the side drawn, no larger than asked.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (pictures_.empty())
            return {};
        const int side = std::min({pictures_[bestFor(size)].side, size.width(), size.height()});
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (const PngPicture& picture : pictures_)
            if (largestListed_ == 0 || picture.side <= largestListed_)
                sizes.append(QSize(picture.side, picture.side));
        return sizes;
    }

    bool isNull() override { return pictures_.empty(); }
    QIconEngine* clone() const override { return new PngIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-png-icon"); }

private:
    struct Drawn {
        QPixmap picture; // null until first asked for
        QIcon asIcon;    // of that picture, for the other modes
    };

    // The smallest picture at least as large as asked, else the largest.
    std::size_t bestFor(const QSize& size) const {
        const int wanted = std::max(size.width(), size.height());
        for (std::size_t i = 0; i < pictures_.size(); ++i)
            if (pictures_[i].side >= wanted)
                return i;
        return pictures_.size() - 1;
    }

    Drawn& drawnFor(std::size_t index) {
        Drawn& drawn = (*drawn_)[index];
        if (drawn.picture.isNull()) {
            // As PNG and nothing else: a reader left to detect the format
            // asks every image plug-in first.
            QImageReader reader(pictures_[index].path, "png");
            reader.setAutoDetectImageFormat(false);
            drawn.picture = QPixmap::fromImage(reader.read());
            drawn.asIcon = QIcon(drawn.picture);
        }
        return drawn;
    }

    std::vector<PngPicture> pictures_;
    int largestListed_ = 0;
    // Shared by copies of the icon, which draw the same pictures.
    std::shared_ptr<std::vector<Drawn>> drawn_;
};

} // namespace

QIcon pngIcon(std::vector<PngPicture> pictures, int largestListed) {
    std::sort(pictures.begin(), pictures.end(),
              [](const PngPicture& a, const PngPicture& b) { return a.side < b.side; });
    // QIcon owns its engine.
    return QIcon(new PngIconEngine(std::move(pictures), largestListed));
}

QIcon pngIconWithDense(const QString& path, int side) {
    QString dense = path;
    dense.insert(dense.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    return pngIcon({{path, side}, {dense, 2 * side}});
}

} // namespace resources
