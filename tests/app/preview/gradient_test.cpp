// The backdrop gradient: a horizontal drag of more than 100 pixels across
// the preview repaints the backdrop in bands from the colour under the press
// to the colour on screen under the cursor at the release.
#include "app/preview_picture.h"
#include "platform/ui/bitmap_view.h"
#include "tests/app/support/window_fixture.h"

#include <QMouseEvent>

namespace {

using namespace window_test;
using platform::rgb;

// Both edge columns and the first and last row of each ten-row band are read, so a band that
// starts a row late or stops short of the right edge fails. Steps are whole numbers cut toward
// zero: blue's 39 / 40 becomes 0 and stays 0 in band 39, while red ends at 10 + 39 * 6 = 244.
TEST(BackdropGradient, BandsStepFromTheStartColourTowardTheEnd) {
    platform::Bitmap backdrop(400, 400, platform::PixelFormat::pf24bit);
    app::paintBackdropGradient(backdrop, rgb(10, 200, 0), rgb(250, 0, 39));
    // Steps (240 / 40, -200 / 40, 39 / 40) = (6, -5, 0).
    for (int band = 0; band < 40; ++band)
        for (const int x : {0, 399})
            for (const int y : {10 * band, 10 * band + 9})
                ASSERT_EQ(backdrop.colour(x, y), rgb(static_cast<std::uint8_t>(10 + 6 * band),
                                                     static_cast<std::uint8_t>(200 - 5 * band), 0))
                    << band;
    // The last band falls short of the end colour.
    EXPECT_EQ(backdrop.colour(0, 399), rgb(244, 5, 0));
}

// Nine rows hold no complete ten-row band, so the band count that the steps are divided by would
// be 0. The fill colour has to survive the call.
TEST(BackdropGradient, ABackdropLowerThanOneBandIsLeftAlone) {
    platform::Bitmap backdrop(20, 9, platform::PixelFormat::pf24bit);
    backdrop.fill(rgb(1, 2, 3));
    app::paintBackdropGradient(backdrop, rgb(0, 0, 0), rgb(255, 255, 255));
    EXPECT_EQ(backdrop.colour(5, 5), rgb(1, 2, 3));
}

class Gradient : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The cursor lies far from the coordinates the drags use, so a screen read at the event's
        // position instead of the cursor's would show up in screenReads.
        host.cursor = {700, 20};
        host.screen = [this](platform::ui::ScreenPoint at) {
            screenReads.push_back(at);
            return endColour;
        };
        before = window->Image1Picture;
    }
    // Calls the two handlers directly, without Qt's event delivery. The press must come first,
    // because it supplies the start point and the start colour.
    void drag(int x0, int y0, int x1, int y1) {
        window->Image2MouseDown(Qt::LeftButton, Qt::NoModifier, x0, y0);
        window->Image2MouseUp(Qt::LeftButton, Qt::NoModifier, x1, y1);
    }

    platform::ColorRef endColour = rgb(255, 255, 255);
    std::vector<platform::ui::ScreenPoint> screenReads;
    platform::Bitmap before;
};

// The distance is horizontal and has no sign: 110 - 10 = 100 does nothing, 111 - 10 = 101
// repaints, and so does 200 - 99 = 101 to the left. The 280 rows of the second case do not count.
TEST_F(Gradient, DragOf100PixelsDoesNothingAnd101Repaints) {
    struct Case {
        int x0, y0, x1, y1;
        bool repaints;
    };
    const Case cases[] = {
        {10, 20, 110, 20, false}, {110, 20, 10, 300, false}, {50, 50, 50, 50, false},
        {10, 20, 111, 20, true},  {200, 20, 99, 340, true},
    };
    for (const Case& c : cases) {
        // Without this reset, a repaint from an earlier case would still differ from before and
        // pass for a new one.
        window->Image1Picture = before;
        screenReads.clear();
        drag(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(window->Image1Picture != before, c.repaints) << c.x0 << "->" << c.x1;
        EXPECT_EQ(screenReads.size(), c.repaints ? 1u : 0u);
        EXPECT_EQ(window->Image1Tag, 0);
    }
}

TEST_F(Gradient, EndColourIsTheScreenPixelUnderTheCursorAndTheIconIsRedrawnOnTop) {
    const platform::ColorRef red = rgb(250, 0, 0);
    writeSolidIco(current(), 16, 16, red);
    window->ShowCurrentIcon();
    endColour = rgb(0, 0, 160);
    // The start colour is taken from the untouched backdrop at the press point; after the drag
    // that pixel belongs to a band.
    const platform::ColorRef start = before.colour(30, 40);

    drag(30, 40, 300, 40);

    ASSERT_EQ(screenReads.size(), 1u);
    EXPECT_EQ(screenReads[0], (platform::ui::ScreenPoint{700, 20}));
    // The expected picture comes from the same painter, so this test is about the two colours
    // handed to it; the band layout has its own test above.
    platform::Bitmap expected = before;
    app::paintBackdropGradient(expected, start, endColour);
    EXPECT_EQ(window->Image1Picture, expected);
    // Band 0 has no step added yet, so the top left pixel is exactly the start colour.
    EXPECT_EQ(window->Image1Picture.colour(0, 0), start);
    // The preview shows the icon on the new backdrop.
    EXPECT_EQ(window->Image2Picture.colour(5, 5), expected.colour(5, 5));
    EXPECT_EQ(window->Image2Picture.colour(200, 340), expected.colour(200, 340));
    // The 16 x 16 icon is centred on a 339 x 353 preview: (339 - 16) / 2 = 161 and (353 - 16) / 2
    // = 168, both cut down from a half.
    EXPECT_EQ(window->Image2Picture.colour(161, 168), red);
    EXPECT_EQ(window->Image2Picture.colour(0, 5), rgb(0, 0, 0));
}

TEST_F(Gradient, WithoutAnIconTheRepaintedBackdropShowsDirectly) {
    drag(30, 40, 300, 40);
    EXPECT_FALSE(window->Image2->hasPicture());
    // pixel() gives 0xAARRGGBB. The mask drops the alpha, and the backdrop's colour is put
    // together channel by channel in the same order.
    EXPECT_EQ(window->Image1->image().pixel(0, 0) & 0xFFFFFF,
              static_cast<unsigned>(platform::redOf(window->Image1Picture.colour(0, 0))) << 16 |
                  static_cast<unsigned>(platform::greenOf(window->Image1Picture.colour(0, 0)))
                      << 8 |
                  platform::blueOf(window->Image1Picture.colour(0, 0)));
}

TEST_F(Gradient, MouseEventsOnThePreviewReachTheHandlers) {
    const auto send = [this](QEvent::Type type, int x, int y) {
        // The button that changed is the left one both times, but the set of buttons still held is
        // empty on release, as Qt reports it.
        QMouseEvent event(
            type, QPointF(x, y), window->Image2->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window->Image2, &event);
    };
    send(QEvent::MouseButtonPress, 10, 10);
    send(QEvent::MouseButtonRelease, 250, 12);
    EXPECT_EQ(screenReads.size(), 1u);
    EXPECT_NE(window->Image1Picture, before);
}

} // namespace
