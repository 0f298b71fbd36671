// The preview of the current icon: where the icon lands on the backdrop,
// the frame, the information line, and what happens without a usable file.
#include "app/preview_picture.h"
#include "platform/ui/bitmap_view.h"
#include "tests/app/support/window_fixture.h"

#include <QLabel>

namespace {

using namespace window_test;
using platform::rgb;

class Preview : public WindowTest {
protected:
    std::string info() const { return window->Label1->text().toStdString(); }
    platform::ColorRef shown(int x, int y) const { return window->Image2Picture.colour(x, y); }
    platform::ColorRef backdrop(int x, int y) const { return window->Image1Picture.colour(x, y); }
};

TEST_F(Preview, NothingIsDrawnWithoutACurrentIconFile) {
    window->ShowCurrentIcon();
    EXPECT_FALSE(window->Image2->hasPicture());
    EXPECT_TRUE(window->Image2Picture.empty());
    EXPECT_EQ(info(), "图标信息");
    EXPECT_TRUE(host.events.empty());
}

struct Placement {
    int width, height;
    int left, top; // where the icon's top-left pixel lands
};

class IconPlacement : public Preview, public testing::WithParamInterface<Placement> {};

TEST_P(IconPlacement, IconIsCentredOnTheBackdropInsideTheFrame) {
    const Placement p = GetParam();
    const platform::ColorRef red = rgb(250, 10, 10);
    writeSolidIco(current(), p.width, p.height, red);
    window->ShowCurrentIcon();

    ASSERT_EQ(window->Image2Picture.width(), 339);
    ASSERT_EQ(window->Image2Picture.height(), 353);
    EXPECT_TRUE(window->Image2->hasPicture());
    // The icon's corners, and the backdrop just outside them.
    EXPECT_EQ(shown(p.left, p.top), red);
    EXPECT_EQ(shown(p.left + p.width - 1, p.top + p.height - 1), red);
    EXPECT_EQ(shown(p.left - 1, p.top + 1), backdrop(p.left - 1, p.top + 1));
    EXPECT_EQ(shown(p.left + 1, p.top - 1), backdrop(p.left + 1, p.top - 1));
    EXPECT_EQ(shown(p.left + p.width, p.top + p.height),
              backdrop(p.left + p.width, p.top + p.height));
    // The one-pixel black frame along the four edges, the backdrop inside.
    for (const auto& [x, y] :
         {std::pair{0, 100}, {338, 100}, {100, 0}, {100, 352}, {0, 0}, {338, 352}})
        EXPECT_EQ(shown(x, y), rgb(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(shown(1, 1), backdrop(1, 1));
    EXPECT_EQ(shown(337, 351), backdrop(337, 351));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconPlacement,
                         testing::Values(Placement{16, 16, 161, 168}, Placement{256, 256, 41, 48},
                                         Placement{48, 48, 145, 152}, Placement{32, 17, 153, 168}));

TEST_F(Preview, IconWiderThanThePreviewStartsLeftOfItTruncatedTowardZero) {
    // Column x of the icon has red x % 256 and green x / 256, so the column
    // that lands on the preview's left edge tells the left position.
    constexpr int kWidth = 512, kHeight = 40;
    platform::Bitmap picture(kWidth, kHeight, platform::PixelFormat::pf24bit);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            picture.setColour(
                x, y,
                rgb(static_cast<std::uint8_t>(x % 256), static_cast<std::uint8_t>(x / 256), 77));
    platform::Bitmap mask(kWidth, kHeight, platform::PixelFormat::pf1bit);
    mask.fill(0);
    const auto icon = platform::createIconIndirect(picture, mask);
    ASSERT_FALSE(icon.empty());
    writeBytes(current(), *iconfile::singleImageIcoBytes(icon, 24));

    window->ShowCurrentIcon();
    const int top = (353 - kHeight) / 2;
    // -86, not -87: the icon's column 86 covers the frame at x = 0.
    EXPECT_EQ(shown(0, top), rgb(86, 0, 77));
    EXPECT_EQ(shown(338, top + 1), rgb((338 + 86) % 256, 1, 77));
    EXPECT_EQ(shown(100, top - 1), backdrop(100, top - 1));
    EXPECT_EQ(info(),
              "512x40x24 位 [" + std::to_string(readBytes(current()).size() - 22) + "字节]");
}

TEST_F(Preview, InformationLineOfA48By48By32Image) {
    writeIcon(current(), alphaIcon(48, 48, [](int x, int) { return x * 5; }), 32);
    ASSERT_EQ(readBytes(current()).size(), 22u + 9640u);
    window->ShowCurrentIcon();
    EXPECT_EQ(info(), "48x48x32 位 [9640字节]");
}

TEST_F(Preview, InformationLineTakesTheHeadersBitCountAndTheEntrysByteCount) {
    writeSolidIco(current(), 32, 32, rgb(1, 2, 3), 24);
    Bytes file = readBytes(current());
    const std::size_t block = file.size() - 22;
    file[6 + 6] = 8;                   // the entry claims 8 bits
    file.resize(file.size() + 100, 0); // and the file is longer than the block
    writeBytes(current(), file);
    window->ShowCurrentIcon();
    EXPECT_EQ(info(), "32x32x24 位 [" + std::to_string(block) + "字节]");
}

TEST_F(Preview, PngFormImageIsDescribedFromItsPngHeaderAndDrawn) {
    const Bytes file = pngFormIco(64, 64);
    writeBytes(current(), file);
    window->ShowCurrentIcon();
    EXPECT_EQ(info(), "64x64x32 位 [" + std::to_string(file.size() - 22) + "字节]");
    // Alpha 4x over colour (50, 100, 200): column 0 is fully transparent,
    // column 63 nearly opaque.
    const int left = (339 - 64) / 2, top = (353 - 64) / 2;
    EXPECT_EQ(shown(left, top + 10), backdrop(left, top + 10));
    const platform::ColorRef opaque = shown(left + 63, top + 10);
    EXPECT_NEAR(platform::redOf(opaque), 50, 3);
    EXPECT_NEAR(platform::blueOf(opaque), 200, 3);
}

TEST_F(Preview, FileThatIsNoIconGetsBackdropAndFrameAndKeepsTheLastLine) {
    writeSolidIco(current(), 16, 16, rgb(9, 9, 9));
    window->ShowCurrentIcon();
    const std::string line = info();
    writeBytes(current(), Bytes{0, 0, 1, 0, 1, 0, 1, 2, 3});
    window->ShowCurrentIcon();
    EXPECT_EQ(info(), line);
    EXPECT_EQ(shown(0, 0), rgb(0, 0, 0));
    EXPECT_EQ(shown(161, 168), backdrop(161, 168));
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Preview, UnreadableCurrentIconFileIsReported) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    writeSolidIco(current(), 16, 16, rgb(9, 9, 9));
    ::chmod(current().c_str(), 0);
    window->ShowCurrentIcon();
    EXPECT_EQ(host.messages(), std::vector<std::string>{"无法打开文件" + current()});
}

TEST_F(Preview, CurrentIconFileThatIsADirectoryIsReportedNotDrawnFrom) {
    // Root reads every file, but nobody reads a folder as a file.
    std::filesystem::create_directory(current());
    EXPECT_EQ(window->ReadIconImageInfo(current()), std::nullopt);
    EXPECT_EQ(host.messages(), std::vector<std::string>{"无法打开文件" + current()});
}

} // namespace
