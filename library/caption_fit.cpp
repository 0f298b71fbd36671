/*
 * Measures a caption against the style's contents area and shrinks the button's font until it fits
 * or reaches 8 pixels.
 */
#include "library/caption_fit.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace library {

int captionRoom(const QPushButton& button, int margin) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return contents.width() - 2 * margin - button.fontMetrics().horizontalAdvance(button.text());
}

void fitCaption(QPushButton& button, int margin) {
    QFont font = button.font();
    // A font sized in points reports a pixelSize of -1, so the loop leaves it unchanged.
    while (captionRoom(button, margin) < 0 && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        button.setFont(font);
    }
}

} // namespace library
