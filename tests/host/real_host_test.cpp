// The real host on a virtual X screen: grabs copy the screen exactly, the
// colour under the pointer comes from our own window, the pointer moves and
// a synthetic click reaches our widget, the overlay shows its frozen grab
// with the frame and holds the mouse until the release, the clipboard
// carries PNG and BMP, and dialogs are never owned by a window off screen.
#include "platform/core/codecs/png/png_codec.h"
#include "platform/ui/frozen_screen.h"
#include "platform/ui/qt_host.h"
#include "tests/host/pattern_window.h"
#include "tests/host/x11_test_main.h"
#include "tests/support/shell.h"

#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <span>

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::rgb;
using platform::ui::QtHost;
using platform::ui::ScreenArea;
using platform::ui::ScreenPoint;

// Screen coordinates: the window covers x 100 to 299 and y 80 to 229. The tests reach a window
// pixel by adding this corner, so window (50, 20) is screen (150, 100).
constexpr QRect kWindow(100, 80, 200, 150);

// The casts wrap at 256, and because 3 and 5 are odd no two pixels of the 200 x 150 window share a
// colour. Pixel (67, 67) is red 201, green 335 - 256 = 79, blue 134, so a grab shifted by even one
// pixel fails.
platform::ColorRef patternColour(int x, int y) {
    return rgb(static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 5),
               static_cast<std::uint8_t>(x + y));
}

class PatternWindow : public x11_test::PatternWindow {
public:
    PatternWindow() : x11_test::PatternWindow(kWindow, patternColour) {}
};

class RealHost : public testing::Test {
protected:
    void SetUp() override {
        // Widgets need a running application, and a skip in SetUp keeps the test body from running
        // without one.
        if (x11_test::application() == nullptr)
            GTEST_SKIP() << "no virtual X screen could be started (Xvfb)";
    }

    // Shows the pattern window and waits until the screen shows it.
    void showPattern() {
        window_ = std::make_unique<PatternWindow>();
        window_->show();
        // show() returns before the X server has mapped and painted the window, so one pixel is
        // polled until it has its pattern colour. That colour is (21, 45, 16), which the outside
        // colour 0 cannot imitate.
        ASSERT_TRUE(x11_test::spinUntil([&] {
            auto grab = host_.grabScreen({kWindow.x() + 7, kWindow.y() + 9, 1, 1}, 0);
            return grab && grab->colour(0, 0) == patternColour(7, 9);
        })) << "the window never reached the screen";
    }

    QtHost host_;
    std::unique_ptr<PatternWindow> window_;
};

TEST_F(RealHost, GrabCopiesTheScreenExactlyInTheDisplayFormat) {
    showPattern();
    // Screen (110, 100) to (157, 139), wholly inside the window, so the red outside colour must
    // not appear in it.
    const ScreenArea area{kWindow.x() + 10, kWindow.y() + 20, 48, 40};
    auto grab = host_.grabScreen(area, rgb(255, 0, 0));
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->pixelFormat(), PixelFormat::pfDevice);
    ASSERT_EQ(grab->width(), 48);
    ASSERT_EQ(grab->height(), 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(grab->colour(x, y), patternColour(10 + x, 20 + y)) << x << "," << y;
            ASSERT_EQ(grab->scanLine(y)[4 * x + 3], 0);
        }

    // The screen spans the whole display; what lies beyond it is the outside colour.
    EXPECT_EQ(host_.screenArea(), (ScreenArea{0, 0, x11_test::kScreenWidth, x11_test::kScreenHeight}));
    // Screen (0, 0) falls on grab pixel (4, 4). Pixel (3, 3) is screen (-1, -1), off both edges,
    // while (3, 5) is (-1, 1), off the left edge only.
    auto corner = host_.grabScreen({-4, -4, 8, 8}, rgb(255, 0, 0));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->colour(3, 3), rgb(255, 0, 0));
    EXPECT_EQ(corner->colour(3, 5), rgb(255, 0, 0));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(corner->scanLine(y)[4 * x + 3], 0);
}

TEST_F(RealHost, PixelUnderThePointerIsOurWindowsOwnPixel) {
    showPattern();
    EXPECT_EQ(host_.screenPixel({kWindow.x() + 50, kWindow.y() + 20}), patternColour(50, 20));
    // The first column of the last row, window (0, 149): one pixel further left or down would
    // already miss the window.
    EXPECT_EQ(host_.screenPixel({kWindow.x(), kWindow.y() + kWindow.height() - 1}),
              patternColour(0, kWindow.height() - 1));
}

TEST_F(RealHost, PointerMovesAndAClickReachesOurWidgetUnderIt) {
    showPattern();
    ASSERT_TRUE(host_.setCursorPos({kWindow.x() + 50, kWindow.y() + 20}));
    EXPECT_EQ(QCursor::pos(), QPoint(kWindow.x() + 50, kWindow.y() + 20));
    EXPECT_EQ(host_.cursorPos(), (ScreenPoint{kWindow.x() + 50, kWindow.y() + 20}));

    host_.clickAtCursor();
    using Event = std::pair<QEvent::Type, QPoint>;
    // Comparing the whole list also fixes the order and rules out extra events. The positions are
    // relative to the widget: screen (150, 100) less the corner (100, 80).
    EXPECT_EQ(window_->mouse, (std::vector<Event>{{QEvent::MouseButtonPress, {50, 20}},
                                                  {QEvent::MouseButtonRelease, {50, 20}}}));

    // Over no window of ours a click goes nowhere.
    ASSERT_TRUE(host_.setCursorPos({600, 500}));
    // The list is not cleared in between, so its size stays at the two events of the first click.
    host_.clickAtCursor();
    EXPECT_EQ(window_->mouse.size(), 2u);
}

TEST_F(RealHost, OverlayShowsTheFrozenScreenWithTheFrameAndHoldsTheMouseUntilRelease) {
    showPattern();
    int releases = 0;
    auto shown = host_.showScreenOverlay([&] { ++releases; });
    ASSERT_TRUE(shown);
    std::unique_ptr<platform::ui::ScreenOverlay> overlay = std::move(shown).value();
    // The overlay interface gives no widget, so the test finds it as the current holder of the
    // mouse grab.
    QWidget* overlayWidget = QWidget::mouseGrabber();
    ASSERT_NE(overlayWidget, nullptr) << "the overlay does not hold the mouse";
    EXPECT_EQ(overlayWidget->objectName(), QStringLiteral("ScreenOverlay"));
    EXPECT_EQ(overlayWidget->cursor().shape(), Qt::CrossCursor);

    // The window changes below; the overlay goes on showing the frozen grab.
    window_->plain = true;
    window_->update();
    // Right and bottom are exclusive: the outline runs from (119, 99) to (167, 147).
    overlay->drawFocusRect(kWindow.x() + 19, kWindow.y() + 19, kWindow.x() + 68,
                           kWindow.y() + 68);

    // What the screen shows: the pattern, its dotted frame inverted.
    const ScreenArea around{kWindow.x() + 15, kWindow.y() + 15, 60, 60};
    Bitmap expected(60, 60, PixelFormat::pfDevice);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            expected.setColour(x, y, patternColour(15 + x, 15 + y));
    // The origin maps screen positions onto the bitmap, so the outline starts at its pixel (4, 4)
    // and leaves a margin in which stray drawing would show.
    platform::ui::invertFocusRect(expected, {around.left, around.top}, kWindow.x() + 19,
                                  kWindow.y() + 19, kWindow.x() + 68, kWindow.y() + 68);
    EXPECT_TRUE(x11_test::spinUntil([&] {
        auto grab = host_.grabScreen(around, 0);
        return grab && *grab == expected;
    })) << "the screen does not show the frozen grab with its frame";

    // The copy comes from the frozen grab, without the frame.
    Bitmap area(48, 48, PixelFormat::pfDevice);
    // Copies screen (120, 100) to (167, 147). Its last pixel is the frame's bottom-right corner,
    // and 167 + 147 is even, so that pixel is an inverted dot on the screen; finding the plain
    // pattern there shows that the frame was left out.
    overlay->copyArea({kWindow.x() + 20, kWindow.y() + 20, 48, 48}, area);
    EXPECT_EQ(area.colour(0, 0), patternColour(20, 20));
    EXPECT_EQ(area.colour(47, 47), patternColour(67, 67));

    // A press and release over the window below, as the user's mouse gives them.
    const QPoint over = kWindow.center();
    // xdotool sends the press and release through the X server, so they test the grab itself. The
    // other branch hands a release straight to the overlay's widget and exercises only its
    // handling.
    if (test_support::hasProgram("xdotool")) {
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(over.x()),
                           QString::number(over.y()), QStringLiteral("mousedown"),
                           QStringLiteral("1"), QStringLiteral("mouseup"), QStringLiteral("1")});
    } else {
        // In a release event the button is the one let go, and the set of buttons still held is
        // already empty.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(over), QPointF(over),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(overlayWidget, &release);
    }
    EXPECT_TRUE(x11_test::spinUntil([&] { return releases > 0; }));
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(window_->mouse.empty()) << "the window below got the mouse";

    overlay.reset();
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(RealHost, ClipboardCarriesThePictureAsPngAndBmp) {
    Bitmap picture(5, 3, PixelFormat::pfDevice);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.setColour(x, y, patternColour(x * 40, y * 30));
    host_.setClipboardPicture(picture);

    ASSERT_TRUE(host_.clipboardHasPicture());
    const auto read = host_.clipboardPicture();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, picture);

    // The clipboard owns this object, so it is neither deleted here nor used after clear().
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray png = data->data(QStringLiteral("image/png"));
    // The span only views the bytes, which is why png is a named variable that outlives the call.
    auto decoded = platform::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(png.data()),
                                                 static_cast<std::size_t>(png.size())));
    ASSERT_TRUE(decoded);
    // Brings the decoded picture to the format of the original before the two are compared.
    decoded->setPixelFormat(PixelFormat::pfDevice);
    EXPECT_EQ(*decoded, picture);
    // "BM" opens a BMP file header, so the data must be a whole file and not a bare bitmap header
    // with pixels.
    EXPECT_TRUE(data->data(QStringLiteral("image/bmp")).startsWith("BM"));

    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(host_.clipboardHasPicture());
    EXPECT_EQ(host_.clipboardPicture(), std::nullopt);
}

TEST_F(RealHost, DialogsBelongToTheModalWindowAndNeverToAWindowOffScreen) {
    // Without a window manager in between, the window lies exactly where setGeometry and move put
    // it.
    QWidget main(nullptr, Qt::BypassWindowManagerHint);
    main.setGeometry(100, 100, 521, 368);
    host_.setParentWindow(&main);
    EXPECT_EQ(host_.dialogParent(), nullptr); // not shown yet

    main.show();
    EXPECT_EQ(host_.dialogParent(), &main);

    // At 521 wide it now spans x -1000 to -480: still visible to Qt, but with no part on the
    // screen.
    main.move(-1000, 100); // where the program puts it while capturing
    EXPECT_EQ(host_.dialogParent(), nullptr);

    QDialog modal;
    modal.setModal(true);
    // show() returns at once, unlike exec(), so the test can query the host while the dialog is
    // open.
    modal.show();
    EXPECT_EQ(host_.dialogParent(), &modal);
    modal.hide();

    // Back on the screen first, so that being hidden is the only reason left for having no parent.
    main.move(100, 100);
    main.hide();
    EXPECT_EQ(host_.dialogParent(), nullptr);
}

} // namespace
