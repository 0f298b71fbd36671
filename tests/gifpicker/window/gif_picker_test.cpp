// The frame picker: the strip's geometry, the hover text, picking and its
// preview, the two save actions with their questions, and GIFs whose
// strip would be huge.
#include "gifpicker/Gifload.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/scripted_host.h"
#include "tests/support/picture_writers.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/temp_dir.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using platform::rgb;
using test_support::Bytes;
namespace files = platform::files;

// Frame i is a square of the frame's size in colour i, on a 32 x 32 screen.
Bytes twelveFrames() {
    std::vector<platform::ColorRef> colours;
    for (int i = 0; i < 12; ++i)
        colours.push_back(rgb(static_cast<std::uint8_t>(20 * i), 100, 200));
    return test_support::plainGif(32, 32, colours);
}

class GifPicker : public testing::Test {
protected:
    void SetUp() override { test_support::application(); }

    TGifLoader& load(const Bytes& gif) {
        const std::string path = dir.path("anim.gif").string();
        EXPECT_TRUE(files::writeFile(path, gif));
        picker = std::make_unique<TGifLoader>(host);
        GifLoader = picker.get();
        picker->GifFileName = path;
        EXPECT_TRUE(picker->LoadGifImageClick());
        return *picker;
    }
    std::string label() const { return picker->Label1->text().toStdString(); }

    test_support::TempDir dir{"gif-picker"};
    platform::ui::ScriptedHost host;
    std::unique_ptr<TGifLoader> picker;
};

TEST_F(GifPicker, TwelveFramesMakeACentredStripAndPickTheFirst) {
    TGifLoader& p = load(twelveFrames());
    EXPECT_EQ(p.windowTitle().toStdString(), "选择Gif图像");
    const auto strip = gifpicker::stripSize(p.GifPicture);
    EXPECT_EQ(strip.width, 32);
    EXPECT_EQ(strip.height, 384);
    EXPECT_EQ(p.stripPlace().left, (550 - 32) / 2);
    EXPECT_EQ(p.stripPlace().top, 0); // taller than 216
    EXPECT_EQ(label(), "从下面选择一个框架12 框架");
    EXPECT_EQ(p.SelectedFrame, 0);
    // Frame 0 previewed at (176, 18), on white with a black outline.
    EXPECT_EQ(p.Image2Picture.colour(176, 18), rgb(0, 100, 200));
    EXPECT_EQ(p.Image2Picture.colour(175, 18), rgb(255, 255, 255));
    EXPECT_EQ(p.Image2Picture.colour(0, 0), rgb(0, 0, 0));
    // The strip on view shows frame i at (0, 32 i).
    EXPECT_EQ(p.Image1Picture.colour(3, 32 * 2 + 3), rgb(40, 100, 200));
}

TEST_F(GifPicker, HoverNamesTheFrameUnderThePointer) {
    TGifLoader& p = load(twelveFrames());
    p.Image1MouseMove(Qt::NoModifier, 5, 3 * 32 + 10);
    EXPECT_EQ(label(), "NO. 3     总框架: 12      选择框架: 0");
    // Past the last frame the number is shown as it comes.
    p.Image1MouseMove(Qt::NoModifier, 5, 20 * 32);
    EXPECT_EQ(label(), "NO. 20     总框架: 12      选择框架: 0");
}

TEST_F(GifPicker, ReleasesPickOnlyFramesThatExist) {
    TGifLoader& p = load(twelveFrames());
    const struct {
        int y;
        int selected;
    } cases[] = {{5 * 32 + 1, 5}, {11 * 32 + 31, 11}, {12 * 32, 11}, {-40, 11}, {0, 0}};
    for (const auto& c : cases) {
        p.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 0, c.y);
        EXPECT_EQ(p.SelectedFrame, c.selected) << c.y;
        EXPECT_EQ(p.Image2Picture.colour(176, 18),
                  rgb(static_cast<std::uint8_t>(20 * p.SelectedFrame), 100, 200))
            << c.y;
    }
}

TEST_F(GifPicker, RightClickPicksAndSaveCurrentWritesThatFrameAsTyped) {
    TGifLoader& p = load(twelveFrames());
    p.Image1MouseUp(Qt::RightButton, Qt::NoModifier, 4, 5 * 32 + 4);
    EXPECT_EQ(p.SelectedFrame, 5);
    EXPECT_TRUE(p.PopupMenu2->isVisible());
    p.PopupMenu2->hide();

    const std::string target = dir.path("frame").string(); // no extension added
    host.saveResults.push_back(platform::ui::FileDialogResult{target, 1});
    p.Savecurrentframeasbitmapfile1->trigger();
    ASSERT_EQ(host.fileDialogs().size(), 1u);
    EXPECT_EQ(host.fileDialogs()[0].title, "输入文件名");
    EXPECT_EQ(host.fileDialogs()[0].filter, "BMP |*.bmp");
    auto saved = platform::decodeBmp(*files::readFile(target));
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->colour(0, 0), rgb(100, 100, 200));

    // An existing file is replaced only after a Yes.
    host.saveResults.push_back(platform::ui::FileDialogResult{target, 1});
    host.answers.push_back(platform::ui::Answer::No);
    p.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
    p.Savecurrentframeasbitmapfile1->trigger();
    EXPECT_EQ(host.events.back().text, "文件" + target + "已存在.你想覆盖它吗?");
    EXPECT_EQ(platform::decodeBmp(*files::readFile(target))->colour(0, 0), rgb(100, 100, 200));
}

TEST_F(GifPicker, SaveAllWritesNumberedFilesAfterOneQuestion) {
    const Bytes three = test_support::plainGif(4, 4, {rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0)});
    TGifLoader& p = load(three);
    const std::string base = dir.path("anim").string();
    host.saveResults.push_back(platform::ui::FileDialogResult{base + ".bmp", 1});
    p.Saveallframesasbitmapfile1->trigger();
    EXPECT_EQ(host.fileDialogs()[0].title, "输入一个基本名称:");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(
            platform::decodeBmp(*files::readFile(base + std::to_string(i) + ".bmp"))->colour(0, 0),
            rgb(static_cast<std::uint8_t>(i + 1), 0, 0));
    EXPECT_EQ(host.messages(), std::vector<std::string>{"Gif 框架已保存为:\n" + base + "0.bmp\n" +
                                                        base + "1.bmp\n...\n...\nand so on."});

    // Again: one question about the first name taken; No writes nothing.
    ASSERT_TRUE(files::writeFile(base + "0.bmp", Bytes{'o', 'l', 'd'}));
    host.events.clear();
    host.saveResults.push_back(platform::ui::FileDialogResult{base + ".bmp", 1});
    host.answers.push_back(platform::ui::Answer::No);
    p.Saveallframesasbitmapfile1->trigger();
    EXPECT_EQ(*files::readFile(base + "0.bmp"), (Bytes{'o', 'l', 'd'}));
    EXPECT_TRUE(host.messages().empty());
    int questions = 0;
    for (const auto& event : host.events)
        questions += event.kind == platform::ui::HostEvent::Kind::Question;
    EXPECT_EQ(questions, 1);
}

TEST_F(GifPicker, OneFrameSavesWithoutAMessage) {
    TGifLoader& p = load(test_support::plainGif(4, 4, {rgb(9, 9, 9)}));
    host.saveResults.push_back(platform::ui::FileDialogResult{dir.path("single.bmp").string(), 1});
    p.Saveallframesasbitmapfile1->trigger();
    EXPECT_TRUE(files::fileExists(dir.path("single0.bmp").string()));
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(GifPicker, SmallFrameSitsAtTheLeftOfItsSlot) {
    test_support::GifFrameSpec big, small;
    big.width = big.height = 8;
    big.indices.assign(64, 1);
    small.width = small.height = 3;
    small.left = small.top = 4;
    small.indices.assign(9, 2);
    TGifLoader& p = load(
        test_support::gifFile(8, 8, {rgb(0, 0, 0), rgb(0, 90, 0), rgb(200, 0, 0)}, {big, small}));
    EXPECT_EQ(p.Image1Picture.colour(0, 8), rgb(200, 0, 0));
    EXPECT_EQ(p.Image1Picture.colour(2, 10), rgb(200, 0, 0));
    EXPECT_EQ(p.Image1Picture.colour(3, 8), rgb(255, 255, 255));
    EXPECT_EQ(p.Image1Picture.colour(5, 13), rgb(255, 255, 255));
}

// 100 frames of 1 x 1 on a 4096 x 4096 screen, 1,520 bytes: a strip of
// 1.68 gigapixels if it were made whole. Only the part on view is drawn.
TEST_F(GifPicker, HugeStripCostsOneScreenful) {
    std::vector<test_support::GifFrameSpec> frames(100);
    for (auto& frame : frames)
        frame.indices = {1};
    Bytes gif = test_support::gifFile(4096, 4096, {0, rgb(1, 2, 3)}, frames);
    // The writer adds a control extension per frame; without them the
    // file is the 1,520 bytes of the report.
    TGifLoader& p = load(gif);
    const auto strip = gifpicker::stripSize(p.GifPicture);
    EXPECT_EQ(strip.height, 409600);
    EXPECT_LE(p.Image1Picture.width() * p.Image1Picture.height(), 550 * 220);
    EXPECT_EQ(p.Image1Picture.colour(0, 0), rgb(1, 2, 3));
    EXPECT_EQ(p.Image1Picture.colour(1, 0), rgb(255, 255, 255));
    // Scrolled to frame 50's slot.
    p.ScrollBox1Vert->setValue(4096 * 50);
    EXPECT_EQ(p.Image1Picture.colour(0, 0), rgb(1, 2, 3));
    p.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 4096 * 50 + 7);
    EXPECT_EQ(p.SelectedFrame, 50);
}

// Frames are decoded row by row for what is in view: scrolled into the
// middle of a tall frame, across into the next one, and in the preview
// (where the frame is taller than the box), each row is the frame's own.
TEST_F(GifPicker, TallFramesShowTheRowsInView) {
    std::vector<platform::ColorRef> palette;
    for (int i = 0; i < 256; ++i)
        palette.push_back(rgb(static_cast<std::uint8_t>(i), 7, 0));
    std::vector<test_support::GifFrameSpec> frames(2);
    for (int f = 0; f < 2; ++f) {
        frames[f].width = 4;
        frames[f].height = 600;
        for (int y = 0; y < 600; ++y)
            frames[f].indices.insert(frames[f].indices.end(), 4,
                                     static_cast<std::uint8_t>(f == 0 ? y / 3 : 255 - y / 3));
    }
    TGifLoader& p = load(test_support::gifFile(4, 600, palette, frames));
    const auto rowColour = [](int frame, int y) {
        return rgb(static_cast<std::uint8_t>(frame == 0 ? y / 3 : 255 - y / 3), 7, 0);
    };
    const struct {
        int scroll, row, frame, frameRow;
    } views[] = {{0, 0, 0, 0},       {0, 150, 0, 150},  {300, 0, 0, 300},
                 {300, 150, 0, 450}, {500, 99, 0, 599}, {500, 100, 1, 0},
                 {500, 150, 1, 50}};
    for (const auto& v : views) {
        SCOPED_TRACE(std::to_string(v.scroll) + " " + std::to_string(v.row));
        p.ScrollBox1Vert->setValue(v.scroll);
        EXPECT_EQ(p.Image1Picture.colour(3, v.row), rowColour(v.frame, v.frameRow));
    }
    // The preview puts the frame at ((385 - 4) div 2, (68 - 600) div 2).
    p.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 600 + 1);
    ASSERT_EQ(p.SelectedFrame, 1);
    for (const int row : {1, 30, 66})
        EXPECT_EQ(p.Image2Picture.colour(190, row), rowColour(1, row + 266)) << row;
    EXPECT_EQ(p.Image2Picture.colour(189, 30), rgb(255, 255, 255));
}

TEST_F(GifPicker, ZeroScreenLoadsWithoutDividing) {
    Bytes gif = test_support::plainGif(2, 2, {rgb(5, 5, 5), rgb(6, 6, 6)});
    gif[6] = gif[7] = gif[8] = gif[9] = 0; // a 0 x 0 logical screen
    TGifLoader& p = load(gif);
    EXPECT_EQ(p.GifPicture.Count(), 2);
    EXPECT_EQ(p.SelectedFrame, 0);
    p.Image1MouseMove(Qt::NoModifier, 0, 5); // h < 1: nothing
    EXPECT_EQ(label(), "从下面选择一个框架2 框架");
    p.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 5);
    EXPECT_EQ(p.SelectedFrame, 0);
}

TEST_F(GifPicker, UnreadableFileLeavesAnEmptyPicker) {
    const std::string path = dir.path("bad.gif").string();
    ASSERT_TRUE(files::writeFile(path, Bytes{'G', 'I', 'F', '8', '9', 'a', 1}));
    picker = std::make_unique<TGifLoader>(host);
    picker->GifFileName = path;
    EXPECT_FALSE(picker->LoadGifImageClick());
    EXPECT_EQ(picker->GifPicture.Count(), 0);
    EXPECT_EQ(label(), "选择一个图像");
}

} // namespace

// Only "确定" ends the picker; Esc and a window manager's close request
// would otherwise carry on into the editor with whatever frame was picked.
TEST_F(GifPicker, OnlyOkEndsTheModalRun) {
    TGifLoader& p = load(twelveFrames());
    int finished = -1;
    QObject::connect(&p, &QDialog::finished, [&](int result) { finished = result; });
    p.show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&p, &escape);
    EXPECT_TRUE(p.isVisible());
    EXPECT_FALSE(p.close()); // what a window manager's close box asks for
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(finished, -1);
    p.BitBtn1->click();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(p.isVisible());
}

// The wheel over the strip scrolls it by rows of pixels, as the arrows of
// its scroll bar do, not by whole frames.
TEST_F(GifPicker, WheelOverTheStripScrollsByRows) {
    TGifLoader& p = load(twelveFrames());
    p.show();
    ASSERT_FALSE(p.ScrollBox1Vert->isHidden());
    const QPointF at(5, 5);
    QWheelEvent down(at, p.Image1->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(p.Image1, &down);
    const int scrolled = p.ScrollBox1Vert->value();
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(scrolled % p.ScrollBox1Vert->singleStep(), 0);
    EXPECT_LT(p.ScrollBox1Vert->singleStep(), 32); // less than a frame
    // The strip on view follows: its top row is now row `scrolled`.
    EXPECT_EQ(p.Image1Picture.colour(3, 32 - scrolled % 32),
              rgb(static_cast<std::uint8_t>(20 * (scrolled / 32 + 1)), 100, 200));
    QWheelEvent up(at, p.Image1->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(p.Image1, &up);
    EXPECT_EQ(p.ScrollBox1Vert->value(), 0);
}
