// The capture dialog on the real host, on a virtual X screen: the cross is
// dragged with the mouse (xdotool) onto a window of known pixels, and the
// area copied is exactly what that window shows. With
// MORVANE_SCREENSHOT_DIR set, the dialog and the overlay with its frame are
// photographed there.
#include "capture/Selectarea.h"
#include "capture/capture_geometry.h"
#include "platform/core/imaging/canvas.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/qt_host.h"
#include "tests/capture/open_like_the_command.h"
#include "tests/host/pattern_window.h"
#include "tests/host/x11_test_main.h"
#include "tests/support/shell.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::Bitmap;
using platform::PixelFormat;

constexpr QRect kWindow(40, 60, 240, 200);

platform::ColorRef patternColour(int x, int y) {
    // Rings and stripes, so any shift of a pixel shows.
    const int ring = ((x - 120) * (x - 120) + (y - 100) * (y - 100)) / 150;
    return platform::rgb(static_cast<std::uint8_t>(ring * 37), static_cast<std::uint8_t>(x * 2),
                         static_cast<std::uint8_t>(y * 3 + ((x / 8) % 2) * 100));
}

void xdotool(const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

QString number(int value) {
    return QString::number(value);
}

TEST(RealCaptureDialog, DraggingTheCrossCopiesTheWindowBelowPixelForPixel) {
    if (x11_test::application() == nullptr)
        GTEST_SKIP() << "no virtual X screen could be started (Xvfb)";
    if (!test_support::hasProgram("xdotool"))
        GTEST_SKIP() << "needs xdotool to drive the mouse";
    const char* shots = std::getenv("MORVANE_SCREENSHOT_DIR");

    TForm2::resetUnitState();
    x11_test::PatternWindow below(kWindow, patternColour);
    below.show();
    platform::ui::QtHost host;
    ASSERT_TRUE(x11_test::spinUntil([&] {
        auto grab = host.grabScreen({kWindow.x() + 3, kWindow.y() + 3, 1, 1}, 0);
        return grab && grab->colour(0, 0) == patternColour(3, 3);
    }));

    TForm2 dialog(host);
    capture_test::openLikeTheCaptureCommand(dialog);
    dialog.TrackBar1->setValue(64);

    // The centre the cross is dropped on, inside the window below.
    const QPoint target(kWindow.x() + 100, kWindow.y() + 90);
    bool overlaySeen = false;
    bool grabbedBack = false;
    QTimer::singleShot(0, &dialog, [&] {
        if (!x11_test::spinUntil([&] { return dialog.isVisible(); }))
            return dialog.done(0);
        if (shots != nullptr)
            dialog.grab().save(QString::fromUtf8(shots) + QStringLiteral("/capture-dialog.png"));
        const QPoint cross =
            dialog.SpeedButton4->mapToGlobal(dialog.SpeedButton4->rect().center());
        xdotool({QStringLiteral("mousemove"), number(cross.x()), number(cross.y()),
                 QStringLiteral("mousedown"), QStringLiteral("1")});
        overlaySeen = x11_test::spinUntil([&] { return dialog.tracking(); });
        if (!overlaySeen)
            return dialog.done(0);
        xdotool({QStringLiteral("mousemove"), number(target.x()), number(target.y())});
        x11_test::spinUntil([&] { return QCursor::pos() == target; });
        // The timer's tick, as 100 ms of dragging would give it.
        dialog.Timer2Timer();
        if (shots != nullptr) {
            x11_test::spinUntil([] { return false; }, 200); // the frame painted
            const auto screen = host.grabScreen(host.screenArea(), 0);
            if (screen) {
                const QImage whole = platform::ui::toQImage(*screen);
                whole.save(QString::fromUtf8(shots) + QStringLiteral("/capture-overlay.png"));
                // The dotted frame up close, each pixel as 4 x 4.
                whole.copy(QRect(target - QPoint(48, 48), QSize(96, 96)))
                    .scaled(384, 384, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .save(QString::fromUtf8(shots) + QStringLiteral("/capture-overlay-frame.png"));
            }
        }
        xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        grabbedBack = x11_test::spinUntil([&] { return !dialog.tracking() && dialog.isVisible(); });
        dialog.BitBtn4->click();
    });
    const int result = host.runModal(dialog);

    ASSERT_TRUE(overlaySeen) << "the press on the cross did not start the tracking";
    ASSERT_TRUE(grabbedBack) << "the release did not end the tracking";
    EXPECT_EQ(result, 1);
    const int left = capture::areaLeft(target.x(), 64) - kWindow.x();
    const int top = capture::areaTop(target.y(), 64) - kWindow.y();
    const Bitmap& grabbed = dialog.CapturedBitmap;
    ASSERT_EQ(grabbed.width(), 64);
    ASSERT_EQ(grabbed.height(), 64);
    EXPECT_EQ(grabbed.pixelFormat(), PixelFormat::pfDevice);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(grabbed.colour(x, y), patternColour(left + x, top + y)) << x << "," << y;
    EXPECT_EQ(dialog.Image1Picture, grabbed);
}

} // namespace
