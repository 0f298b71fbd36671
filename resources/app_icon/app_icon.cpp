/*
 * Gathers one PNG per listed size into a QIcon, so Qt can pick a fitting one.
 */
#include "resources/app_icon/app_icon.h"

#include "resources/app_icon/app_icon_sizes.h"

#include <QString>

namespace resources {

QIcon appIcon() {
    QIcon icon;
    for (const int size : kAppIconSizes)
        icon.addFile(QStringLiteral(":/app_icon/morvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace resources
