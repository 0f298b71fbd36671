// The save commands end to end: ICO new, overwritten and inserted, BMP over
// the background colour, PNG with alpha, the dialog's memory, and the
// questions with their exact texts.
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/ui/glyph_button.h"
#include "save_fixture.h"

#include <QComboBox>
#include <array>
#include <cstdio>
#include <memory>

namespace {

using namespace save_test;
using platform::rgb;
using platform::ui::Answer;
using Kind = platform::ui::HostEvent::Kind;

// What Debian's Pillow reads in a picture file: "mode width height" and the
// pixels asked for.
std::string pillowRead(const std::string& path, const std::string& pixels) {
    // This text equals no expected result, so without Python the callers' comparisons fail instead
    // of passing unchecked.
    if (!std::filesystem::exists("/usr/bin/python3"))
        return "no python";
    // The pixels are pasted into a Python list literal, so "(0, 0), (20, 5)" gives two getpixel
    // calls, and print puts one space between all values. With 2>&1 a Python error lands in the
    // returned text and shows up in the failed comparison.
    const std::string command =
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
        "print(im.mode, im.size[0], im.size[1], *[im.getpixel(p) for p in [" +
        pixels + "]])\" '" + path + "' 2>&1";
    // The pipe is closed by pclose on each way out. If popen fails the pointer is null: the
    // deleter is not run, and the loop below ends at once with empty text.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string out;
    std::array<char, 256> buffer{};
    // fgets takes at most 255 characters at a time; a longer line arrives in pieces that are
    // simply joined.
    while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr)
        out += buffer.data();
    // print ends its line with a newline, which the expected texts leave out.
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The save dialog itself counts as a host event, so an empty list means that not even the dialog
// was opened.
TEST_F(Save, WithoutACurrentIconNothingIsAsked) {
    platform::files::deleteFile(current());
    window->suiButton3->click();
    EXPECT_TRUE(host.events.empty());
}

// What is typed in the dialog, the filter chosen there (1 ICO, 2 BMP, 3 PNG) and the one file name
// that must result.
struct NameCase {
    const char* typed;
    int filterIndex;
    const char* written;
};

class SaveNames : public Save, public testing::WithParamInterface<NameCase> {};

// The filter wins over a typed extension: "picture.ico" with filter 2 becomes "picture.bmp". Only
// the last extension is replaced ("a.b.ico" gives "a.b.png"), and a name without one gets it
// appended. Listing the whole folder also shows that nothing was written under the typed name.
TEST_P(SaveNames, FormatOfTheFilterSetsTheExtension) {
    const NameCase c = GetParam();
    answerDialog(source(c.typed), c.filterIndex);
    window->suiButton3->click();
    EXPECT_EQ(filesIn(sources.path()), std::vector<std::string>{c.written});
    EXPECT_TRUE(host.messages().empty());
    // Saving as ICO to a new name copies the current icon file byte for byte; the other two
    // formats are conversions and cannot be compared this way.
    if (c.filterIndex == 1) {
        EXPECT_EQ(readBytes(source(c.written)), currentBytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, SaveNames,
                         testing::Values(NameCase{"picture.bmp", 1, "picture.ico"},
                                         NameCase{"picture", 1, "picture.ico"},
                                         NameCase{"picture.ico", 2, "picture.bmp"},
                                         NameCase{"picture", 3, "picture.png"},
                                         NameCase{"a.b.ico", 3, "a.b.png"}));

// Starts each test with a target of three images already on disk, so an ICO save to it has to ask.
// The target's bytes are kept in old for comparison.
class ExistingIco : public Save {
protected:
    void SetUp() override {
        Save::SetUp();
        target = writeMultiIco(source("old.ico"), {16, 32, 48});
        old = readBytes(target);
    }
    // The answer and the dialog result are queued before the trigger, because the command asks for
    // both while it runs. Callers check the file straight after this returns.
    void saveAnswering(Answer answer) {
        host.answers.push_back(answer);
        answerDialog(target, 1);
        window->SaveasICON1->trigger();
    }
    std::string target;
    Bytes old;
};

TEST_F(ExistingIco, YesInsertsTheCurrentIconInFrontAndKeepsEveryOldImage) {
    saveAnswering(Answer::Yes);

    // Event 0 is the save dialog and event 1 the question about the existing file.
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[1].kind, Kind::Question);
    EXPECT_EQ(host.events[1].text, insertQuestion(target));
    EXPECT_EQ(host.events[1].caption, "插入或覆盖");
    EXPECT_EQ(host.events[1].buttons, platform::ui::Question::YesNoCancel);
    EXPECT_TRUE(host.messages().empty());

    // The images are compared block by block, since the file as a whole must differ. The new image
    // takes index 0 and old image i moves to i + 1, so three images become four.
    const auto images = imagesOf(readBytes(target));
    const auto before = imagesOf(old);
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(images[0].block, imagesOf(currentBytes)[0].block);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(images[i + 1].block, before[i].block) << i;
    // No part file of the insert stays, nothing beside the target either.
    EXPECT_TRUE(strayWorkingFiles().empty());
    EXPECT_EQ(filesIn(sources.path()), std::vector<std::string>{"old.ico"});
}

// The second insert works on the file the first one wrote: 3 + 1 + 1 = 5 images. icotool -l prints
// one line for each image, so the line count is an outside check of the same number.
TEST_F(ExistingIco, InsertTwiceStacksTheImagesAndIcotoolReadsTheResult) {
    saveAnswering(Answer::Yes);
    saveAnswering(Answer::Yes);
    EXPECT_EQ(imagesOf(readBytes(target)).size(), 5u);
    if (!std::filesystem::exists("/usr/bin/icotool"))
        GTEST_SKIP() << "icotool (icoutils) is not installed";
    const std::string command = "/usr/bin/icotool -l '" + target + "' | wc -l";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    int lines = 0;
    ASSERT_EQ(std::fscanf(pipe.get(), "%d", &lines), 1);
    EXPECT_EQ(lines, 5);
}

// A file created afresh under the common umask 022 would have mode 0644, so 0640 shows that the
// mode was carried over from the old target.
TEST_F(ExistingIco, InsertKeepsTheTargetsPermissions) {
    ::chmod(target.c_str(), 0640);
    saveAnswering(Answer::Yes);
    EXPECT_EQ(shell_test::modeOf(target), 0640u);
}

// Extraction passes over images it cannot read, so inserting into a damaged
// file would rebuild it without them: such a target is left untouched.
TEST_F(ExistingIco, InsertIntoATargetWithUnreadableImagesChangesNothing) {
    // The ICO header takes 6 bytes and each directory entry 16, with the image offset in an
    // entry's bytes 12 to 15, low byte first. The changed bytes are thus 34 and 37, the lowest and
    // highest of the second entry's offset, which becomes at least 0x7F0000FF. The first and third
    // images stay readable.
    Bytes damagedEntry = old;
    damagedEntry[6 + 16 + 12] = 0xFF; // the second image's offset points far past the end
    damagedEntry[6 + 16 + 15] = 0x7F;
    Bytes notAnIcon{'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'};
    for (const Bytes& damaged : {damagedEntry, notAnIcon}) {
        writeBytes(target, damaged);
        // Events of the round before must go, or the count of exactly one message below would
        // include them.
        host.events.clear();
        saveAnswering(Answer::Yes);
        EXPECT_EQ(readBytes(target), damaged);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0], "图标文件" + target + "已损坏, 无法插入当前图标.");
        EXPECT_TRUE(strayWorkingFiles().empty());
    }
}

// Extraction takes at most 1000 images from one file; a target with more
// would be rebuilt without the rest, so it is left as it is.
struct ImageCountCase {
    // Images in the target before the insert; the current icon is not counted.
    int images;
    bool inserted;
};

class InsertByImageCount : public Save, public testing::WithParamInterface<ImageCountCase> {};

// The limit applies to what the target already holds: 1000 images are accepted and give 1001,
// while a target of 1001 is refused with a message of its own and keeps its bytes.
TEST_P(InsertByImageCount, TargetsOfMoreThanAThousandImagesAreLeftWhole) {
    const ImageCountCase c = GetParam();
    const std::string single = source("single.ico");
    writeSolidIco(single, 16, 16, rgb(10, 20, 30));
    const Bytes image = readBytes(single);
    // One small icon repeated is enough, as only the number of images matters. Inside this test
    // the name hides the fixture's folder object called sources.
    const std::vector<iconfile::IcoSource> sources(static_cast<std::size_t>(c.images),
                                                   iconfile::IcoSource{single, image});
    const auto built = iconfile::buildMultiImageIco(sources);
    ASSERT_TRUE(built.ok());
    const std::string target = source("many.ico");
    writeBytes(target, *built);

    host.answers.push_back(Answer::Yes);
    answerDialog(target, 1);
    window->SaveasICON1->trigger();

    const Bytes after = readBytes(target);
    if (c.inserted) {
        EXPECT_TRUE(host.messages().empty());
        const auto images = imagesOf(after);
        ASSERT_EQ(images.size(), static_cast<std::size_t>(c.images) + 1);
        // The first and last blocks show that the new image went in front and that the last old
        // one was not cut off.
        EXPECT_EQ(images.front().block, imagesOf(currentBytes)[0].block);
        EXPECT_EQ(images.back().block, imagesOf(image)[0].block);
    } else {
        EXPECT_EQ(after, *built);
        EXPECT_EQ(host.messages(), std::vector<std::string>{"图标文件" + target +
                                                            "的图标多于1000个, 无法插入当前图标."});
    }
    EXPECT_TRUE(strayWorkingFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, InsertByImageCount,
                         testing::Values(ImageCountCase{1000, true}, ImageCountCase{1001, false}));

// A current icon file that gives no image has nothing to insert: the
// target is not rewritten with its own images as if it had worked.
TEST_F(ExistingIco, InsertOfACurrentIconWithoutImagesWritesNothingAndSaysSo) {
    // A well-formed ICO header, type 1, with an image count of 0; the second input is no icon at
    // all. Both must end in the same message.
    const Bytes noImages{0, 0, 1, 0, 0, 0};
    const Bytes notAnIcon{'n', 'o', ' ', 'i', 'c', 'o', 'n'};
    for (const Bytes& currentIcon : {noImages, notAnIcon}) {
        writeBytes(current(), currentIcon);
        host.events.clear();
        saveAnswering(Answer::Yes);
        EXPECT_EQ(readBytes(target), old);
        // Only the last message is fixed here; others may come before it.
        ASSERT_FALSE(host.messages().empty());
        EXPECT_EQ(host.messages().back(), "无法写入文件" + target);
        EXPECT_TRUE(strayWorkingFiles().empty());
        EXPECT_EQ(filesIn(sources.path()), std::vector<std::string>{"old.ico"});
    }
}

// The unseen library window of an insert draws nothing and lets no input
// in: a click on the main window cannot start another command meanwhile.
TEST_F(ExistingIco, InsertLetsNoInputRunInTheMiddle) {
    // The count is compared with its value before the save, as earlier steps may have processed
    // events. The check for four images proves that the insert really ran, so the unchanged count
    // is not that of a refused command.
    const int before = host.processEventsCalls;
    saveAnswering(Answer::Yes);
    EXPECT_EQ(imagesOf(readBytes(target)).size(), 4u);
    EXPECT_EQ(host.processEventsCalls, before);
}

// A read-only file is kept, as the original platform keeps it, and the
// user is told; both the copy and the insert leave it byte for byte.
TEST_F(ExistingIco, ReadOnlyTargetIsNeitherOverwrittenNorRebuilt) {
    ::chmod(target.c_str(), 0444);
    // Mode 0444 alone does not protect the file: root can still write to it, and a rename over it
    // needs only a writable folder. Both answers are tried because one copies over the target and
    // the other rebuilds it.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        host.events.clear();
        saveAnswering(answer);
        EXPECT_EQ(readBytes(target), old);
        ASSERT_EQ(host.messages().size(), 1u);
        EXPECT_EQ(host.messages()[0], "无法写入文件" + target);
    }
    EXPECT_EQ(filesIn(sources.path()), std::vector<std::string>{"old.ico"});
    EXPECT_TRUE(strayWorkingFiles().empty());
}

// Cancel comes first, while the target still holds its old bytes; the overwrite after it then
// replaces them with the current icon's.
TEST_F(ExistingIco, NoOverwritesWithAnExactCopyAndCancelLeavesTheFileAlone) {
    saveAnswering(Answer::Cancel);
    EXPECT_EQ(readBytes(target), old);
    saveAnswering(Answer::No);
    EXPECT_EQ(readBytes(target), currentBytes);
    EXPECT_EQ(filesIn(sources.path()), std::vector<std::string>{"old.ico"});
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(Save, BmpIsIconSizedWithTheBackgroundWhereTransparent) {
    struct Case {
        const char* colourName;
        platform::ColorRef background;
    };
    for (const Case c : {Case{"Black", rgb(0, 0, 0)}, Case{"Red", rgb(255, 0, 0)}}) {
        const int index = window->suiColorBox1->findText(c.colourName);
        // Setting the index from code does not emit activated, which Qt sends for a user's choice,
        // so the test emits it itself.
        window->suiColorBox1->setCurrentIndex(index);
        emit window->suiColorBox1->activated(index);
        const std::string target = source(std::string(c.colourName) + ".bmp");
        answerDialog(target, 2);
        window->suiButton3->click();

        const auto picture = platform::decodeBmp(readBytes(target));
        ASSERT_TRUE(picture.ok()) << c.colourName;
        EXPECT_EQ(picture->width(), 32);
        EXPECT_EQ(picture->height(), 32);
        // Column 0 lies in the fixture's alpha 0 quarter, so only the background shows.
        EXPECT_EQ(picture->colour(0, 0), c.background);
        EXPECT_EQ(picture->colour(20, 5), rgb(20, 5, 90)); // opaque: the icon's own colour
        // Half transparent: blended half way with the background.
        const platform::ColorRef half = picture->colour(10, 3);
        // Column 10 has alpha 128. On red the red part is (10 + 255) / 2 = 132, on black 5; the
        // blue part is 45 on both, as neither background has blue. The tolerance of 2 leaves room
        // for rounding.
        EXPECT_NEAR(platform::redOf(half), (10 + platform::redOf(c.background)) / 2, 2);
        EXPECT_NEAR(platform::blueOf(half), 90 / 2, 2);
        const std::string expected = "RGB 32 32 " +
                                     std::string(c.background == 0 ? "(0, 0, 0)" : "(255, 0, 0)") +
                                     " (20, 5, 90)";
        // A second reader checks the file, so a mistake shared by the program's own BMP writing
        // and reading would still show.
        EXPECT_EQ(pillowRead(target, "(0, 0), (20, 5)"), expected);
    }
    EXPECT_TRUE(host.messages().empty());
}

// The three pixels have alpha 0, 128 and 255. The half transparent one keeps its full colour (10,
// 2, 90), so colours are not premultiplied by alpha; the fully transparent one comes out as all
// zeros.
TEST_F(Save, PngCarriesTheIconsAlphaAsPillowReadsIt) {
    const std::string target = source("alpha.png");
    answerDialog(target, 3);
    window->suiButton3->click();
    EXPECT_EQ(pillowRead(target, "(2, 2), (10, 2), (30, 7)"),
              "RGBA 32 32 (0, 0, 0, 0) (10, 2, 90, 128) (30, 7, 90, 255)");
}

TEST_F(Save, ExistingBmpOrPngAsksToOverwriteAndNoWritesNothing) {
    for (const auto& [name, filter] : {std::pair{"keep.bmp", 2}, std::pair{"keep.png", 3}}) {
        const std::string target = source(name);
        // Three letters instead of a picture make it plain whether the file was touched.
        shell_test::writeText(target, "old");
        host.events.clear();
        host.answers.push_back(Answer::No);
        answerDialog(target, filter);
        window->suiButton3->click();
        ASSERT_EQ(host.events.size(), 2u) << name;
        EXPECT_EQ(host.events[1].text, "文件" + target + "已存在.你想覆盖它吗?");
        EXPECT_EQ(host.events[1].caption, "Overwrite");
        EXPECT_EQ(host.events[1].buttons, platform::ui::Question::YesNo);
        EXPECT_EQ(readBytes(target), (Bytes{'o', 'l', 'd'})) << name;

        host.answers.push_back(Answer::Yes);
        answerDialog(target, filter);
        window->suiButton3->click();
        // After Yes it is enough that the old text is gone; the pictures' content is checked by
        // the tests above.
        EXPECT_NE(readBytes(target), (Bytes{'o', 'l', 'd'})) << name;
    }
    EXPECT_EQ(filesIn(sources.path()), (std::vector<std::string>{"keep.bmp", "keep.png"}));
}

TEST_F(Save, DialogRemembersTheFilterAndTheName) {
    answerDialog(source("first.png"), 3);
    window->SaveasPNG1->trigger();
    answerDialog(source("second.png"), 3);
    window->suiButton3->click();
    answerDialog(source("third.bmp"), 2);
    window->SaveasBMP1->trigger();
    // No result stands for a cancelled dialog: it is still recorded as the fourth dialog but
    // writes no file, hence three names at the end.
    host.saveResults.push_back(std::nullopt);
    window->SaveasICON1->trigger();

    const auto dialogs = host.fileDialogs();
    ASSERT_EQ(dialogs.size(), 4u);
    EXPECT_EQ(dialogs[0].name, "SaveDialog1");
    EXPECT_EQ(dialogs[0].filter, "ICON|*.ico|BMP|*.bmp|PNG|*.png");
    EXPECT_EQ(dialogs[0].defaultExt, "ico");
    EXPECT_EQ(dialogs[0].fileName, "");
    // The menu command sets the filter of its own format before the dialog opens, while the
    // default extension stays "ico".
    EXPECT_EQ(dialogs[0].filterIndex, 3);
    // The save button keeps the PNG filter of the last save.
    EXPECT_EQ(dialogs[1].filterIndex, 3);
    EXPECT_EQ(dialogs[1].fileName, source("first.png"));
    EXPECT_EQ(dialogs[2].filterIndex, 2);
    // The ICO command sets filter 1 again although the last save was a BMP, but the name offered
    // is still that last one.
    EXPECT_EQ(dialogs[3].filterIndex, 1);
    EXPECT_EQ(dialogs[3].fileName, source("third.bmp"));
    EXPECT_EQ(filesIn(sources.path()),
              (std::vector<std::string>{"first.png", "second.png", "third.bmp"}));
}

// The command opens the dialog for PNG, but the filter the dialog returns decides: a BMP is
// written, and index 2 is what the dialog keeps for next time.
TEST_F(Save, FilterSwitchedInsideTheDialogDecidesTheFormat) {
    answerDialog(source("picked"), 2);
    window->SaveasPNG1->trigger();
    EXPECT_EQ(filesIn(sources.path()), std::vector<std::string>{"picked.bmp"});
    EXPECT_EQ(window->SaveDialog1.filterIndex, 2);
}

TEST_F(Save, CurrentIconFileIsOnlyRead) {
    answerDialog(source("a.ico"), 1);
    window->suiButton3->click();
    answerDialog(source("a.png"), 3);
    window->suiButton3->click();
    EXPECT_EQ(readBytes(current()), currentBytes);
}

} // namespace
