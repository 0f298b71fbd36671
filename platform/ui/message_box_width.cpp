/*
 * Widens a message box by measuring its text and adding an invisible spacer of that width to the
 * box's grid. The text must be set before the call, since later changes are not measured.
 */
#include "platform/ui/message_box_width.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace platform::ui {

void fitMessageLines(QMessageBox& box) {
    // This is Qt's internal name for the text label; if it is not found, the box keeps its usual
    // width.
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (label == nullptr || grid == nullptr)
        return;
    const QFontMetrics metrics(label->font());
    int longest = 0;
    for (const QString& line : box.text().split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const QScreen* screen =
        box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 1024;
    // Room for the icon column and the box's margins beside the text.
    constexpr int kBesideText = 96;
    // On a screen 1920 wide, a 700 pixel line gives 796, while a 2000 pixel line is held to 1840.
    const int width = std::min(longest + kBesideText, screenWidth - 80);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace platform::ui
