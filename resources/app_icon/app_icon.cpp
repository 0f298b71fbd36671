#include "resources/app_icon/app_icon.h"

#include "resources/app_icon/app_icon_sizes.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>

namespace resources {

namespace {

// Window managers draw a window's own icon at these sizes at most (title
// bars, task lists, switchers); docks and launchers take the larger ones
// from the icon theme, by the desktop entry. So a window hands over only
// these, and starting the program decodes no more than they need.
constexpr int kLargestWindowIconSide = 64;

// The program's icon, each size decoded from its resource the first time it
// is asked for, not all eight before the first window exists.
class AppIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return otherModes().pixmap(size, mode, state);
        const std::size_t index = bestFor(size);
        QPixmap& drawn = decoded_[index];
        if (drawn.isNull())
            drawn = QPixmap(fileOf(index));
        if (drawn.width() <= size.width() && drawn.height() <= size.height())
            return drawn;
        return drawn.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap shown = pixmap(rect.size(), mode, state);
        QRect target(QPoint(), shown.size().scaled(rect.size(), Qt::KeepAspectRatio));
        target.moveCenter(rect.center());
        painter->drawPixmap(target, shown);
    }

    // The icon is square: the side drawn, no larger than asked.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({kAppIconSizes[bestFor(size)], size.width(), size.height()});
        return QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode != QIcon::Normal || state != QIcon::Off)
            return sizes;
        for (const int side : kAppIconSizes)
            if (side <= kLargestWindowIconSide)
                sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine* clone() const override { return new AppIconEngine(*this); }
    QString key() const override { return QStringLiteral("morvane-app-icon"); }

private:
    static QString fileOf(std::size_t index) {
        return QStringLiteral(":/app_icon/morvane-%1.png").arg(kAppIconSizes[index]);
    }

    // The smallest size at least as large as asked, else the largest.
    static std::size_t bestFor(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (std::size_t i = 0; i < kAppIconSizes.size(); ++i)
            if (kAppIconSizes[i] >= wanted)
                return i;
        return kAppIconSizes.size() - 1;
    }

    // Disabled, active or selected looks, which Qt derives from the whole
    // icon; made only if anyone asks.
    QIcon& otherModes() {
        if (!whole_) {
            whole_ = std::make_shared<QIcon>();
            for (std::size_t i = 0; i < kAppIconSizes.size(); ++i)
                whole_->addFile(fileOf(i), QSize(kAppIconSizes[i], kAppIconSizes[i]));
        }
        return *whole_;
    }

    std::array<QPixmap, kAppIconSizes.size()> decoded_;
    std::shared_ptr<QIcon> whole_;
};

} // namespace

QIcon appIcon() {
    return QIcon(new AppIconEngine);
}

} // namespace resources
