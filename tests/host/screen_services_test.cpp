// The host's screen services through the scripted host, and the frozen
// screen both overlays draw on: grabs in the display format, the dotted
// inverting frame, copies that keep what lies off the screen, the pointer,
// synthetic clicks and the clipboard.
#include "platform/core/imaging/canvas.h"
#include "platform/ui/frozen_screen.h"
#include "platform/ui/scripted_host.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using platform::Bitmap;
using platform::PixelFormat;
using platform::rgb;
using platform::ui::FrozenScreen;
using platform::ui::ScreenArea;
using platform::ui::ScreenFailure;
using platform::ui::ScreenPoint;
using platform::ui::ScriptedHost;
using platform::ui::ScriptedOverlay;

// A screen whose every pixel tells where it is.
platform::ColorRef positionColour(ScreenPoint at) {
    return rgb(static_cast<std::uint8_t>(at.x), static_cast<std::uint8_t>(at.y), 7);
}

Bitmap patterned(int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::pfDevice);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.setColour(x, y, positionColour({x, y}));
    return bitmap;
}

std::set<std::pair<int, int>> changedPixels(const Bitmap& before, const Bitmap& after) {
    std::set<std::pair<int, int>> changed;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed.insert({x, y});
    return changed;
}

TEST(FocusRect, InvertsEveryOtherOutlinePixelOnceAndASecondFrameRestores) {
    struct Case {
        const char* name;
        ScreenPoint origin;
        platform::Rect frame;
        std::set<std::pair<int, int>> dots; // in target coordinates
    };
    const Case cases[] = {
        // 4 x 3 outline: of the ten pixels of its rim, those where x + y is even.
        {"small", {0, 0}, {1, 1, 5, 4}, {{1, 1}, {3, 1}, {4, 2}, {1, 3}, {3, 3}}},
        // Target (0, 0) at screen (1, 0): the dots lie where the screen
        // position, not the target position, is even.
        {"shifted origin", {1, 0}, {2, 1, 6, 4}, {{2, 1}, {4, 1}, {1, 2}, {2, 3}, {4, 3}}},
        // A one-pixel-high frame is its single row; corners are not doubled.
        {"one row", {0, 0}, {0, 2, 5, 3}, {{0, 2}, {2, 2}, {4, 2}}},
        {"one pixel", {0, 0}, {2, 2, 3, 3}, {{2, 2}}},
        // Off the target to the upper left: only the part inside is drawn.
        {"clipped", {0, 0}, {-3, -3, 3, 3}, {{2, 0}, {0, 2}, {2, 2}}},
        {"empty", {0, 0}, {4, 4, 4, 9}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap before = patterned(8, 6);
        Bitmap target = before;
        platform::ui::invertFocusRect(target, c.origin, c.frame.left, c.frame.top, c.frame.right,
                                      c.frame.bottom);
        EXPECT_EQ(changedPixels(before, target), c.dots);
        for (const auto& [x, y] : c.dots) {
            const platform::Rgba was = before.pixel(x, y);
            EXPECT_EQ(target.pixel(x, y),
                      (platform::Rgba{static_cast<std::uint8_t>(~was.blue),
                                      static_cast<std::uint8_t>(~was.green),
                                      static_cast<std::uint8_t>(~was.red), 0}));
        }
        platform::ui::invertFocusRect(target, c.origin, c.frame.left, c.frame.top, c.frame.right,
                                      c.frame.bottom);
        EXPECT_EQ(target, before);
    }
}

TEST(FrozenScreen, CopiesTheFrozenPixelsWithoutFramesAndKeepsWhatLiesOffTheScreen) {
    // A screen of 10 x 8 whose top-left corner lies at (100, 50).
    FrozenScreen screen({100, 50, 10, 8}, patterned(10, 8));
    screen.drawFocusRect(99, 49, 105, 55);
    ASSERT_NE(screen.shown(), screen.frozen());

    // 6 x 4 from (106, 54): the 4 x 4 on the screen copied, the rest kept red.
    Bitmap target(6, 4, PixelFormat::pfDevice);
    target.fill(rgb(255, 0, 0));
    screen.copyArea({106, 54, 6, 4}, target);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(target.colour(x, y),
                      x < 4 ? positionColour({6 + x, 4 + y}) : rgb(255, 0, 0))
                << x << "," << y;

    // Wholly off the screen, and a target smaller than the area: nothing
    // written past the target.
    Bitmap off(3, 3, PixelFormat::pfDevice);
    off.fill(rgb(255, 0, 0));
    const Bitmap red = off;
    screen.copyArea({-1000, -1000, 48, 48}, off);
    EXPECT_EQ(off, red);
    Bitmap small(2, 2, PixelFormat::pfDevice);
    screen.copyArea({100, 50, 48, 48}, small);
    EXPECT_EQ(small.colour(1, 1), positionColour({1, 1}));
}

TEST(ScriptedScreen, GrabsInTheDisplayFormatWithTheOutsideColourOffTheScreen) {
    ScriptedHost host;
    host.screenBounds = {0, 0, 20, 10};
    host.screen = [](ScreenPoint at) {
        // Even a screen of white must come back with the fourth byte 0.
        return at.x == 0 ? rgb(255, 255, 255) : positionColour(at);
    };
    auto grab = host.grabScreen({-2, 8, 4, 4}, rgb(255, 0, 0));
    ASSERT_TRUE(grab);
    EXPECT_EQ(grab->pixelFormat(), PixelFormat::pfDevice);
    EXPECT_EQ(grab->colour(0, 0), rgb(255, 0, 0));   // (-2, 8)
    EXPECT_EQ(grab->colour(2, 0), rgb(255, 255, 255)); // (0, 8)
    EXPECT_EQ(grab->colour(3, 1), positionColour({1, 9}));
    EXPECT_EQ(grab->colour(3, 2), rgb(255, 0, 0)); // (1, 10): below the screen
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(grab->scanLine(y)[4 * x + 3], 0);
    EXPECT_EQ(host.grabs, (std::vector<ScreenArea>{{-2, 8, 4, 4}}));

    host.screenFailure = ScreenFailure::NoPortal;
    auto refused = host.grabScreen({0, 0, 4, 4}, 0);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure(), ScreenFailure::NoPortal);
}

TEST(ScriptedScreen, OverlayFreezesTheScreenRecordsFramesAndReleasesOnce) {
    ScriptedHost host;
    host.screenBounds = {0, 0, 64, 48};
    host.screen = positionColour;
    int releases = 0;
    auto shown = host.showScreenOverlay([&] { ++releases; });
    ASSERT_TRUE(shown);
    ScriptedOverlay* overlay = host.overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(host.overlaysShown, 1);

    // The screen changes after the freeze; the overlay keeps the old picture.
    host.screen = [](ScreenPoint) { return rgb(0, 0, 0); };
    (*shown)->drawFocusRect(9, 9, 20, 20);
    (*shown)->drawFocusRect(9, 9, 20, 20);
    (*shown)->drawFocusRect(29, 9, 40, 20);
    EXPECT_EQ(overlay->frames(),
              (std::vector<platform::Rect>{{9, 9, 20, 20}, {9, 9, 20, 20}, {29, 9, 40, 20}}));
    // Only the last frame is still drawn.
    const auto drawn = changedPixels(overlay->screen().frozen(), overlay->screen().shown());
    EXPECT_TRUE(drawn.contains({29, 9}));
    EXPECT_FALSE(drawn.contains({9, 9}));

    Bitmap area(10, 10, PixelFormat::pfDevice);
    (*shown)->copyArea({30, 10, 10, 10}, area);
    EXPECT_EQ(area.colour(0, 0), positionColour({30, 10}));

    overlay->release();
    overlay->release();
    EXPECT_EQ(releases, 1);
    shown->reset();
    EXPECT_EQ(host.overlay(), nullptr);

    host.screenFailure = ScreenFailure::NoScreen;
    auto refused = host.showScreenOverlay([] {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure(), ScreenFailure::NoScreen);
    EXPECT_EQ(host.overlay(), nullptr);
}

TEST(ScriptedScreen, OverlayMayBeClosedFromItsOwnRelease) {
    ScriptedHost host;
    std::unique_ptr<platform::ui::ScreenOverlay> overlay;
    auto shown = host.showScreenOverlay([&] { overlay.reset(); });
    ASSERT_TRUE(shown);
    overlay = std::move(shown).value();
    host.overlay()->release();
    EXPECT_EQ(overlay, nullptr);
    EXPECT_EQ(host.overlay(), nullptr);
}

TEST(ScriptedScreen, PointerMovesWhereTheDisplayAllowsAndClicksGoWhereItIs) {
    ScriptedHost host;
    std::vector<ScreenPoint> delivered;
    host.onClick = [&](ScreenPoint at) { delivered.push_back(at); };

    EXPECT_TRUE(host.setCursorPos({5, 6}));
    host.clickAtCursor();
    host.cursorMovable = false; // as on Wayland
    EXPECT_FALSE(host.setCursorPos({7, 8}));
    host.clickAtCursor();

    EXPECT_EQ(host.cursorPos(), (ScreenPoint{5, 6}));
    EXPECT_EQ(host.cursorMoves, (std::vector<ScreenPoint>{{5, 6}, {7, 8}}));
    EXPECT_EQ(host.clicks, (std::vector<ScreenPoint>{{5, 6}, {5, 6}}));
    EXPECT_EQ(delivered, host.clicks);
}

TEST(ScriptedScreen, ClipboardGivesPicturesInTheDisplayFormat) {
    ScriptedHost host;
    EXPECT_FALSE(host.clipboardHasPicture());
    EXPECT_EQ(host.clipboardPicture(), std::nullopt);

    Bitmap picture(3, 2, PixelFormat::pf32bit);
    picture.setPixel(1, 1, {10, 20, 30, 255});
    host.setClipboardPicture(picture);
    EXPECT_EQ(host.clipboardWrites, 1);
    ASSERT_TRUE(host.clipboardHasPicture());
    const auto read = host.clipboardPicture();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixelFormat(), PixelFormat::pfDevice);
    EXPECT_EQ(read->pixel(1, 1), (platform::Rgba{10, 20, 30, 0}));

    // Offered but not readable as a picture.
    host.clipboardReadable = false;
    EXPECT_TRUE(host.clipboardHasPicture());
    EXPECT_EQ(host.clipboardPicture(), std::nullopt);
}

} // namespace
