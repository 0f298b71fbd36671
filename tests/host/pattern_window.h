#pragma once
// A borderless window of known pixels at a known place on the virtual
// screen, for tests that read the screen back; it notes the mouse presses
// and releases it gets.

#include "platform/core/imaging/colour.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <utility>
#include <vector>

namespace x11_test {

class PatternWindow : public QWidget {
public:
    // colour(x, y): the pixel at (x, y) of the window.
    template <typename Colour>
    PatternWindow(QRect geometry, Colour colour)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::BypassWindowManagerHint),
          picture_(geometry.size(), QImage::Format_RGB32) {
        for (int y = 0; y < picture_.height(); ++y)
            for (int x = 0; x < picture_.width(); ++x) {
                const platform::ColorRef c = colour(x, y);
                picture_.setPixel(x, y, qRgb(platform::redOf(c), platform::greenOf(c),
                                             platform::blueOf(c)));
            }
        setGeometry(geometry);
    }

    std::vector<std::pair<QEvent::Type, QPoint>> mouse;
    bool plain = false; // painted all green instead of the pattern

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (plain)
            painter.fillRect(rect(), Qt::green);
        else
            painter.drawImage(0, 0, picture_);
    }
    void mousePressEvent(QMouseEvent* event) override {
        mouse.emplace_back(event->type(), event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        mouse.emplace_back(event->type(), event->position().toPoint());
    }

private:
    QImage picture_;
};

} // namespace x11_test
