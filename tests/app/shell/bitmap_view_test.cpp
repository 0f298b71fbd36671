// Bitmaps on screen: the conversion to and from Qt images and the view.
#include "platform/ui/bitmap_view.h"
#include "platform/ui/glyph_button.h"
#include "tests/support/qt_test_main.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <memory>
#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::PixelFormat;

// Exercises the path between the program's bitmaps and Qt: conversion to and from QImage, painting
// in BitmapView, and the layout of GlyphButton. The conversion tests work on plain images, while
// the widget tests call test_support::application() first, because Qt widgets can exist only
// beside a running QApplication. Painted results are read back with grab() or render(), and mouse
// input goes in through sendEvent, so no real screen or pointer is involved. Sharing of pixel
// memory between a bitmap, its view and the view's image is tested as well as colours.
TEST(ToQImage, EveryFormatShowsItsColours) {
    for (const PixelFormat format :
         {PixelFormat::pf1bit, PixelFormat::pf4bit, PixelFormat::pf8bit, PixelFormat::pf16bit,
          PixelFormat::pf24bit, PixelFormat::pf32bit, PixelFormat::pfDevice}) {
        Bitmap bitmap(3, 2, format);
        bitmap.setColour(0, 0, platform::rgb(255, 255, 255));
        bitmap.setColour(2, 1, platform::rgb(255, 0, 0));
        const QImage image = platform::ui::toQImage(bitmap);
        ASSERT_EQ(image.size(), QSize(3, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // The expected colour is read back from the bitmap instead of written as a
                // literal, so a format that stores colours coarsely is compared with what it
                // really kept.
                const platform::Rgba p = bitmap.pixel(x, y);
                EXPECT_EQ(image.pixel(x, y), qRgb(p.red, p.green, p.blue))
                    << "format " << static_cast<int>(format) << " at " << x << "," << y;
            }
    }
}

TEST(ToQImage, AlphaIsNotShownAndEmptyGivesNull) {
    Bitmap bitmap(1, 1, PixelFormat::pf32bit);
    // The braces list blue, green, red, alpha: 10, 20, 30 comes back as qRgb(30, 20, 10). qRgb
    // carries alpha 255, so the stored alpha of 0 must not reach the image.
    bitmap.setPixel(0, 0, {10, 20, 30, 0});
    EXPECT_EQ(platform::ui::toQImage(bitmap).pixel(0, 0), qRgb(30, 20, 10));
    EXPECT_TRUE(platform::ui::toQImage(Bitmap()).isNull());
}

TEST(FromQImage, KeepsColoursAndAlpha) {
    // Format_ARGB32 is not premultiplied, so a colour with alpha 4 keeps its exact channels; a
    // premultiplied format would round them away.
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(1, 2, 3, 4));
    image.setPixel(1, 0, qRgba(200, 100, 50, 255));
    const Bitmap bitmap = platform::ui::fromQImage(image);
    EXPECT_EQ(bitmap.pixelFormat(), PixelFormat::pf32bit);
    EXPECT_EQ(bitmap.pixel(0, 0), (platform::Rgba{3, 2, 1, 4}));
    EXPECT_EQ(bitmap.pixel(1, 0), (platform::Rgba{50, 100, 200, 255}));
}

TEST(BitmapView, DrawsThePictureTopLeftUnscaled) {
    test_support::application();
    platform::ui::BitmapView view;
    view.resize(8, 6);
    EXPECT_FALSE(view.hasPicture());
    Bitmap bitmap(4, 3, PixelFormat::pf24bit);
    bitmap.fill(platform::rgb(0, 0, 255));
    bitmap.setColour(0, 0, platform::rgb(255, 0, 0));
    view.setBitmap(bitmap);
    ASSERT_TRUE(view.hasPicture());
    const QImage shot = view.grab().toImage();
    // The view is larger than the picture, so placement matters: centred, the red corner would
    // land at (2, 1) instead of (0, 0).
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(3, 2), qRgb(0, 0, 255));
    view.clear();
    EXPECT_FALSE(view.hasPicture());
}

// The view shows a four-byte bitmap from its own rows: what the owner draws
// afterwards shows once the area is updated, with no copy in between.
TEST(BitmapView, ShowsASharedBitmapsOwnRowsAndItsUpdatedAreas) {
    test_support::application();
    for (const PixelFormat format : {PixelFormat::pfDevice, PixelFormat::pf32bit,
                                     PixelFormat::pf24bit, PixelFormat::pf8bit}) {
        SCOPED_TRACE(static_cast<int>(format));
        auto bitmap = std::make_shared<Bitmap>(5, 4, format);
        bitmap->fill(platform::rgb(255, 255, 255));
        platform::ui::BitmapView view;
        view.resize(5, 4);
        // The cast picks the overload that shares the bitmap, while the test keeps its own
        // non-const pointer to draw through later.
        view.setBitmap(std::shared_ptr<const Bitmap>(bitmap));
        // Checks both directions: the image must point into the bitmap's own rows for a four-byte
        // format and must not for the others. constBits matters here, because bits() on a shared
        // QImage would detach it and give a new address.
        EXPECT_EQ(view.image().constBits() == bitmap->bits().data(),
                  platform::isFourByteFormat(format));
        bitmap->setColour(3, 2, platform::rgb(255, 0, 0));
        // The rectangle starts at the changed pixel (3, 2). For formats that are converted, this
        // call also has to bring the new colour into the view's image.
        view.updateArea(platform::Rect{3, 2, 4, 3});
        const QImage shot = view.grab().toImage();
        EXPECT_EQ(shot.pixel(3, 2), qRgb(255, 0, 0));
        EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 255, 255));
    }
}

TEST(BitmapView, KeepsTheRowsAliveWhileItOrAnImageOfItShowsThem) {
    test_support::application();
    QImage kept;
    {
        platform::ui::BitmapView view;
        view.resize(2, 2);
        {
            auto bitmap = std::make_shared<Bitmap>(2, 2);
            bitmap->fill(platform::rgb(0, 128, 0));
            // The test's own pointer goes away at the next brace, so from there on the view must
            // hold the bitmap itself.
            view.setBitmap(std::shared_ptr<const Bitmap>(bitmap));
        }
        EXPECT_EQ(view.grab().toImage().pixel(1, 1), qRgb(0, 128, 0));
        // Copying a QImage shares its pixel data, so kept still refers to the same rows when the
        // view is destroyed.
        kept = view.image();
    }
    EXPECT_EQ(kept.pixel(1, 1), qRgb(0, 128, 0));
}

// The fourth byte of the display format is 0 and pf32bit keeps its alpha
// there: neither may make the picture see-through on a target with alpha.
TEST(BitmapView, IsOpaqueOnATargetWithAlpha) {
    test_support::application();
    Bitmap bitmap(3, 3, PixelFormat::pf32bit);
    bitmap.setPixel(1, 1, {10, 20, 30, 0});
    platform::ui::BitmapView view;
    view.resize(3, 3);
    view.setBitmap(bitmap);
    // Starting from a transparent target makes a missing or blended pixel visible: its alpha would
    // stay below 255.
    QImage target(3, 3, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    view.render(&target);
    EXPECT_EQ(target.pixel(1, 1), qRgb(30, 20, 10));
    EXPECT_EQ(qAlpha(target.pixel(0, 0)), 255);
}

TEST(BitmapView, ZoomShowsEachPixelAsASquareAndMapsTheMouseBack) {
    test_support::application();
    Bitmap bitmap(4, 3);
    bitmap.fill(platform::rgb(255, 255, 255));
    bitmap.setColour(2, 1, platform::rgb(0, 0, 255));
    platform::ui::BitmapView view;
    view.setBitmap(bitmap);
    view.setZoom(3);
    // 4 x 3 pixels at zoom 3 give 12 x 9; bitmap pixel (2, 1) then covers x 6 to 8 and y 3 to 5.
    EXPECT_EQ(view.sizeHint(), QSize(12, 9));
    view.resize(view.sizeHint());
    const QImage shot = view.grab().toImage();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            EXPECT_EQ(shot.pixel(x, y), x / 3 == 2 && y / 3 == 1 ? qRgb(0, 0, 255)
                                                                 : qRgb(255, 255, 255))
                << x << "," << y;

    struct Case {
        QPointF at;
        QPoint pixel;
    };
    // Positions are divided by the zoom and rounded down, not towards zero: 8.9 / 3 gives 2, and
    // -1 / 3 gives -1. Truncation would report a point just outside the left edge as column 0.
    for (const Case& c : {Case{{0, 0}, {0, 0}}, Case{{8.9, 5.0}, {2, 1}}, Case{{9, 6}, {3, 2}},
                          Case{{-1, -0.5}, {-1, -1}}, Case{{-3, -4}, {-1, -2}}})
        EXPECT_EQ(view.pixelAt(c.at), c.pixel) << c.at.x() << "," << c.at.y();

    std::vector<platform::ui::ImageMouseEvent> seen;
    QObject::connect(&view, &platform::ui::BitmapView::mousePressed,
                     [&](const platform::ui::ImageMouseEvent& e) { seen.push_back(e); });
    QObject::connect(&view, &platform::ui::BitmapView::mouseMoved,
                     [&](const platform::ui::ImageMouseEvent& e) { seen.push_back(e); });
    // (7, 4) lies in the square of pixel (2, 1). sendEvent delivers at once, so seen is filled
    // without running the event loop.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 4), view.mapToGlobal(QPointF(7, 4)),
                      Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
    QCoreApplication::sendEvent(&view, &press);
    // A move has no button of its own; the one held down is found in buttons, which is why the
    // checks below differ for the two events.
    QMouseEvent move(QEvent::MouseMove, QPointF(11, 8), view.mapToGlobal(QPointF(11, 8)),
                     Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].pixel, QPoint(2, 1));
    EXPECT_EQ(seen[0].button, Qt::RightButton);
    EXPECT_EQ(seen[0].modifiers, Qt::ShiftModifier);
    EXPECT_EQ(seen[1].pixel, QPoint(3, 2));
    EXPECT_EQ(seen[1].buttons, Qt::RightButton);
}

TEST(GlyphButton, GlyphSitsMarginBelowTheTopAndCaptionRightUnderIt) {
    test_support::application();
    platform::ui::GlyphButton button("Caption");
    button.resize(90, 87);
    button.setGlyph(QIcon(), QSize(48, 48));
    button.setMargin(5);
    button.setSpacing(0);
    // Centred across the button: (90 - 48) / 2 = 21, with the top at the margin of 5. The icon is
    // empty, so the layout follows the size given, not the icon.
    EXPECT_EQ(button.glyphRect(), QRect(21, 5, 48, 48));
    // Margin 5 + glyph height 48 + spacing 0 = 53.
    EXPECT_EQ(button.captionRect().top(), 53);
    EXPECT_EQ(button.captionRect().width(), 90);
}

} // namespace
