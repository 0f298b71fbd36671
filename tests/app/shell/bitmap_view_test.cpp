// Bitmaps on screen: the conversion to and from Qt images and the view.
#include "platform/ui/bitmap_view.h"
#include "platform/ui/glyph_button.h"
#include "tests/support/qt_test_main.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::PixelFormat;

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
                const platform::Rgba p = bitmap.pixel(x, y);
                EXPECT_EQ(image.pixel(x, y), qRgb(p.red, p.green, p.blue))
                    << "format " << static_cast<int>(format) << " at " << x << "," << y;
            }
    }
}

TEST(ToQImage, AlphaIsNotShownAndEmptyGivesNull) {
    Bitmap bitmap(1, 1, PixelFormat::pf32bit);
    bitmap.setPixel(0, 0, {10, 20, 30, 0});
    EXPECT_EQ(platform::ui::toQImage(bitmap).pixel(0, 0), qRgb(30, 20, 10));
    EXPECT_TRUE(platform::ui::toQImage(Bitmap()).isNull());
}

TEST(FromQImage, KeepsColoursAndAlpha) {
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
    EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(3, 2), qRgb(0, 0, 255));
    view.clear();
    EXPECT_FALSE(view.hasPicture());
}

TEST(GlyphButton, GlyphSitsMarginBelowTheTopAndCaptionRightUnderIt) {
    test_support::application();
    platform::ui::GlyphButton button("Caption");
    button.resize(90, 87);
    button.setGlyph(QIcon(), QSize(48, 48));
    button.setMargin(5);
    button.setSpacing(0);
    EXPECT_EQ(button.glyphRect(), QRect(21, 5, 48, 48));
    EXPECT_EQ(button.captionRect().top(), 53);
    EXPECT_EQ(button.captionRect().width(), 90);
}

} // namespace
