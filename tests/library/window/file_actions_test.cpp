// Add, delete, the three saves, the closing question and the preset file
// names, driven through the scripted host.
#include "iconfile/ico_reader.h"
#include "library_fixture.h"
#include "tests/support/shell.h"

#include <QPushButton>
#include <fstream>
#include <functional>

namespace {

using library_test::LibraryTest;
using platform::ui::Answer;
using platform::ui::FileDialogResult;
namespace files = platform::files;

// A file that cannot be read gives an empty vector instead of stopping the test, so a comparison
// with known bytes fails at its own EXPECT.
std::vector<std::uint8_t> bytesOf(const std::string& path) {
    auto bytes = files::readFile(path);
    return bytes ? *bytes : std::vector<std::uint8_t>{};
}

// What each entry shows on the sheet: its description up to the '#'.
std::vector<std::string> order(const TListIcons& window) {
    std::vector<std::string> names;
    // Cuts at the first '#', so " 0# ..." becomes " 0" with its leading space kept. A line without
    // '#' stays whole, as find then returns npos.
    for (const auto& line : window.PartDescriptions)
        names.push_back(line.substr(0, line.find('#')));
    return names;
}

TEST_F(LibraryTest, AddGoesInFrontOfTheSelectedIconAndKeepsItSelected) {
    auto& window = makeWindow();
    fill(5);
    window.SelectedIndex = 2;
    // Queued before the action runs, because the scripted host answers the open dialog from this
    // list.
    host_.openResults.push_back(FileDialogResult{writeMultiIco("three.ico", {16, 24, 48}), 1});
    window.AddIconExecute();
    EXPECT_EQ(order(window),
              (std::vector<std::string>{" 0", " 1", "A 0", "A 1", "A 2", " 2", " 3", " 4"}));
    // Three icons went in at index 2, so the icon that was selected now sits at 2 + 3 = 5 and is
    // still " 2".
    EXPECT_EQ(window.SelectedIndex, 5);
    EXPECT_TRUE(window.Modified);
    // The two lists run in parallel: index i in one belongs to index i in the other, so an add
    // must grow both equally.
    EXPECT_EQ(window.PartFiles.size(), window.PartDescriptions.size());
    ASSERT_EQ(host_.fileDialogs().size(), 1u);
    EXPECT_EQ(host_.fileDialogs()[0].name, "OpenDialog1");
    EXPECT_EQ(host_.fileDialogs()[0].filter, "Icon|*.ico;*.exe;*.dll;*.ocx;*.scr|*.*|*.*");
    EXPECT_EQ(host_.fileDialogs()[0].title, "");
}

TEST_F(LibraryTest, AddToAnEmptyListSelectsTheLastNewIcon) {
    auto& window = makeWindow();
    window.SelectedIndex = -1;
    // With Tag at 1 the action takes FileName as it stands and brings up no dialog, which the last
    // check of this test confirms.
    window.OpenDialog1.Tag = 1;
    window.OpenDialog1.FileName = writeMultiIco("three.ico", {16, 24, 48});
    window.AddIconExecute();
    // With no icon to keep selected, the selection lands on the last of the new indexes 0 to 2.
    EXPECT_EQ(window.SelectedIndex, 2);
    EXPECT_TRUE(host_.fileDialogs().empty());
}

TEST_F(LibraryTest, CancelledAddChangesNothing) {
    auto& window = makeWindow();
    fill(2);
    // No open result is queued, which the scripted host treats as a cancelled dialog.
    window.AddIconExecute();
    EXPECT_EQ(window.PartFiles.size(), 2u);
    EXPECT_FALSE(window.Modified);
    // The counter is static and outlives a window. The fixture's SetUp resets the unit's state, so
    // 0 here means the cancelled add left it alone.
    EXPECT_EQ(TListIcons::AddCounter, 0);
}

TEST_F(LibraryTest, EachAddTakesTheNextLetterAndAnEmptyAddTakesNone) {
    auto& window = makeWindow();
    window.OpenDialog1.Tag = 1;
    const std::string one = writeMultiIco("one.ico", {16});
    std::string letters;
    // 27 rounds are enough to pass the end of the letter cycle and see it begin again.
    for (int add = 1; add <= 27; ++add) {
        // Set again in every round, since the third one points the name at a missing file.
        window.OpenDialog1.FileName = one;
        // Inserting at 0 puts the new icon at the front, where its letter is read two lines below.
        window.SelectedIndex = 0;
        window.AddIconExecute();
        letters += window.PartDescriptions.front().front();
        if (add == 3) {
            // A source that gives nothing: reported by the extraction, the
            // counter stays, the window still counts as changed.
            window.Modified = false;
            window.OpenDialog1.FileName = root_ + "missing.ico";
            window.AddIconExecute();
            EXPECT_TRUE(window.Modified);
            // Three adds succeeded, so the count is 3 and the next good add still gets D. Had the
            // failed one counted, the collected string would skip a letter.
            EXPECT_EQ(TListIcons::AddCounter, 3);
        }
    }
    // Add n shows the character '@' + n % 26: 1 gives A, 25 gives Y, 26 gives '@' and 27 gives A
    // again.
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOPQRSTUVWXY@A");
    // The one message comes from the missing file; the 27 good adds report nothing.
    EXPECT_EQ(host_.messages().size(), 1u);
}

// One deletion: how many icons there are, which is selected (-1 for none), the captions left and
// the selection expected afterwards.
struct DeleteCase {
    int count;
    int selected;
    std::vector<std::string> after;
    int newSelected;
};

class DeleteIcon : public LibraryTest, public testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteIcon, RemovesTheIconAndItsFileAndMovesTheSelection) {
    const DeleteCase& c = GetParam();
    auto& window = makeWindow();
    fill(c.count);
    // Copied first, because the deletion shortens PartFiles and the selected index would then name
    // a different file or none.
    const std::vector<std::string> before = window.PartFiles;
    window.SelectedIndex = c.selected;
    window.DeleteSelectedIconExecute();
    EXPECT_EQ(order(window), c.after);
    EXPECT_EQ(window.SelectedIndex, c.newSelected);
    // With nothing selected the action must leave the window unmodified as well as the list
    // unchanged.
    EXPECT_EQ(window.Modified, c.selected >= 0);
    // An index of -1 would turn into a huge std::size_t, so the lookup is made just when something
    // was selected.
    if (c.selected >= 0) {
        EXPECT_FALSE(files::fileExists(before[static_cast<std::size_t>(c.selected)]));
    }
    // The files of the icons that stay must survive, so a deletion that hits a neighbour's file
    // shows up here.
    for (const auto& part : window.PartFiles)
        EXPECT_TRUE(files::fileExists(part));
    if (c.after.empty()) {
        // An emptied list must also drop the frame, which is static and would otherwise keep the
        // place of an icon that is gone.
        EXPECT_EQ(TListIcons::SelectionFrame, TListIcons::kNoFrame);
    }
}

using V = std::vector<std::string>;
// The expected selection is the old index plus one, capped at the last index left. Deleting 1 of 5
// gives 2, which is now " 3"; deleting 3 gives 4, capped to 3; deleting the last, 4, also gives 3.
// Emptying the list gives -1, and a selection of -1 stays.
INSTANTIATE_TEST_SUITE_P(Cases, DeleteIcon,
                         testing::Values(DeleteCase{5, 1, V{" 0", " 2", " 3", " 4"}, 2},
                                         DeleteCase{5, 3, V{" 0", " 1", " 2", " 4"}, 3},
                                         DeleteCase{5, 4, V{" 0", " 1", " 2", " 3"}, 3},
                                         DeleteCase{1, 0, V{}, -1},
                                         DeleteCase{3, -1, V{" 0", " 1", " 2"}, -1}));

TEST_F(LibraryTest, SaveEachSkipsTakenNamesAndNamesTheFirstTwoWritten) {
    auto& window = makeWindow();
    fill(3);
    const std::string folder = root_ + "out/";
    std::filesystem::create_directories(folder);
    // Bytes that no icon file here would hold, so an overwritten file is told apart from a kept
    // one.
    const std::vector<std::uint8_t> keep{1, 2, 3};
    ASSERT_TRUE(files::writeFile(folder + "app_0.ico", keep));
    ASSERT_TRUE(files::writeFile(folder + "app_2.ico", keep));
    window.Modified = true;
    // The extension is dropped before the number is added: "app.ico" leads to app_0.ico, app_1.ico
    // and so on.
    host_.saveResults.push_back(FileDialogResult{folder + "app.ico", 1});
    window.SaveIconsExecute();

    EXPECT_FALSE(window.Modified);
    EXPECT_EQ(host_.fileDialogs().at(0).title, "输入一个基本名称:");
    EXPECT_EQ(bytesOf(folder + "app_0.ico"), keep);
    EXPECT_EQ(bytesOf(folder + "app_2.ico"), keep);
    // Numbers 0 and 2 are taken, so the three icons get 1, 3 and 4 in list order. The number in a
    // name is therefore not the icon's index.
    EXPECT_EQ(bytesOf(folder + "app_1.ico"), bytesOf(window.PartFiles[0]));
    EXPECT_EQ(bytesOf(folder + "app_3.ico"), bytesOf(window.PartFiles[1]));
    EXPECT_EQ(bytesOf(folder + "app_4.ico"), bytesOf(window.PartFiles[2]));
    EXPECT_FALSE(files::fileExists(folder + "app_5.ico"));
    // The first two files written, not the taken names.
    EXPECT_EQ(host_.messages(),
              (std::vector<std::string>{"图标已被保存为:" + folder + "app_1.ico\n" + folder +
                                        "app_3.ico\n...\n...\nand so on."}));
}

// Writing many files shows the busy cursor; the dialogs and the closing
// message come outside the wait.
TEST_F(LibraryTest, SavingEachAndAllWaitsWithTheBusyCursor) {
    auto& window = makeWindow();
    fill(3);
    const std::vector<std::function<void()>> actions = {
        [&] {
            host_.saveResults.push_back(FileDialogResult{root_ + "each", 1});
            window.SaveIconsExecute();
        },
        [&] {
            host_.saveResults.push_back(FileDialogResult{root_ + "all", 1});
            EXPECT_TRUE(window.SaveAllExecute());
        },
    };
    for (const auto& action : actions) {
        // The event list and the wait count are cleared for each action, so the checks below speak
        // of that action alone.
        host_.events.clear();
        host_.waitsBegun = 0;
        action();
        EXPECT_EQ(host_.waitsBegun, 1);
        // Back at zero, so the wait that was begun has also been ended.
        EXPECT_EQ(host_.waitDepth, 0);
        ASSERT_FALSE(host_.events.empty()); // at least the file dialog
        for (const auto& event : host_.events)
            EXPECT_EQ(event.waits, 0) << event.text;
    }
}

TEST_F(LibraryTest, SaveEachOfOneIconSaysNothing) {
    auto& window = makeWindow();
    fill(1);
    host_.saveResults.push_back(FileDialogResult{root_ + "solo", 1});
    window.SaveIconsExecute();
    EXPECT_TRUE(files::fileExists(root_ + "solo_0.ico"));
    // The closing message names the first two files written; with a single file there is no
    // message.
    EXPECT_TRUE(host_.messages().empty());
}

TEST_F(LibraryTest, SaveAllOverAnExistingFileAsksAndNoWritesNothing) {
    auto& window = makeWindow();
    fill(2);
    window.Modified = true;
    const std::string target = root_ + "all.ico";
    const std::vector<std::uint8_t> old{9, 9, 9};
    ASSERT_TRUE(files::writeFile(target, old));
    // The ".png" is replaced by ".ico", so the name leads to the existing all.ico and brings up
    // the question.
    host_.saveResults.push_back(FileDialogResult{root_ + "all.png", 1});
    host_.answers.push_back(Answer::No);
    EXPECT_FALSE(window.SaveAllExecute());
    // Answering No still clears the flag, although the call returns false and the old bytes stay.
    EXPECT_FALSE(window.Modified);
    EXPECT_EQ(bytesOf(target), old);
    // An ASSERT, as the lines below index into the list: the file dialog comes first, then the
    // question.
    ASSERT_EQ(host_.events.size(), 2u);
    EXPECT_EQ(host_.events[0].request.title, "输入文件名");
    EXPECT_EQ(host_.events[1].text, "文件" + target + "已存在.你想覆盖它吗?");
    EXPECT_EQ(host_.events[1].caption, "保存文件");
}

TEST_F(LibraryTest, SaveAllWritesTheSheetOrderReadableByOtherTools) {
    auto& window = makeWindow();
    // Sizes out of order, so a save that sorted its images would not match the listing below.
    const std::string source = writeMultiIco("mixed.ico", {48, 16, 32});
    window.extractor().ExtractIcons(source, window.PartFiles, window.PartDescriptions);
    window.SelectedIndex = 2;
    window.MoveToFirstExecute(); // 32, 48, 16
    host_.saveResults.push_back(FileDialogResult{root_ + "together", 1});
    ASSERT_TRUE(window.SaveAllExecute());
    const std::string target = root_ + "together.ico";
    EXPECT_TRUE(host_.messages().empty());

    // The skip ends the test here, so the checks that need no outside tool have already run.
    if (!test_support::hasProgram("icotool"))
        GTEST_SKIP() << "icotool is not installed";
    const std::string listing =
        test_support::shellOutput("icotool -l '" + target + "' 2>/dev/null").value_or("");
    // The index follows the order in the file, which must be the sheet's order after the move. The
    // depth is 24 because the fixture writes its icons with 24 bits.
    EXPECT_EQ(listing, "--icon --index=1 --width=32 --height=32 --bit-depth=24 --palette-size=0\n"
                       "--icon --index=2 --width=48 --height=48 --bit-depth=24 --palette-size=0\n"
                       "--icon --index=3 --width=16 --height=16 --bit-depth=24 --palette-size=0\n");
    if (!test_support::hasPillow())
        GTEST_SKIP() << "Pillow is not installed";
    const std::string pillow =
        test_support::shellOutput(
            "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + target +
            "'); print(sorted(im.info['sizes'])); im.size = (32, 32); im = im.convert('RGB'); "
            "print(im.getpixel((5, 5)))\"")
            .value_or("");
    // The sizes are sorted by the script, so they say nothing about order. The 32-pixel image was
    // third in the source, so its colour is colourOf(2): 40 + 60 = 100, 200 - 40 = 160, 10 * 2 =
    // 20.
    EXPECT_EQ(pillow, "[(16, 16), (32, 32), (48, 48)]\n(100, 160, 20)\n");
}

TEST_F(LibraryTest, SaveAllStopsAtAPartFileThatDoesNotOpenAndKeepsTheTarget) {
    auto& window = makeWindow();
    fill(3);
    const std::string target = root_ + "all.ico";
    const std::vector<std::uint8_t> old{9, 9, 9};
    ASSERT_TRUE(files::writeFile(target, old));
    // The middle file goes, so the failure comes after one part that can be read.
    files::deleteFile(window.PartFiles[1]);
    window.SaveDialog1.Tag = 1;
    window.SaveDialog1.FileName = target;
    // The target exists, so the overwrite question comes up even though the dialog is passed over.
    host_.answers.push_back(Answer::Yes);
    EXPECT_FALSE(window.SaveAllExecute());
    EXPECT_EQ(host_.messages(), (std::vector<std::string>{"无法打开" + window.PartFiles[1] + "!"}));
    // Even after a Yes, the old file must stay whole when one of the parts cannot be read.
    EXPECT_EQ(bytesOf(target), old);
}

TEST_F(LibraryTest, SaveAllIntoAFolderThatCannotBeWrittenSaysSo) {
    auto& window = makeWindow();
    fill(1);
    window.SaveDialog1.Tag = 1;
    // The parent folders do not exist, so the target cannot be created. It is not there to
    // overwrite either, and no answer needs queuing.
    window.SaveDialog1.FileName = root_ + "no/such/folder/x.ico";
    EXPECT_FALSE(window.SaveAllExecute());
    EXPECT_EQ(host_.messages(),
              (std::vector<std::string>{"无法打开" + root_ + "no/such/folder/x.ico!"}));
}

TEST_F(LibraryTest, SaveSelectedAddsTheExtensionAndAsksBeforeReplacing) {
    auto& window = makeWindow();
    fill(3);
    window.SelectedIndex = 1;
    // The name has no extension and picked.ico does not exist yet, so this first save asks
    // nothing; the second one finds the file and needs the Yes.
    host_.saveResults.push_back(FileDialogResult{root_ + "picked", 1});
    window.SaveSelectedIconExecute();
    EXPECT_EQ(bytesOf(root_ + "picked.ico"), bytesOf(window.PartFiles[1]));
    EXPECT_EQ(host_.fileDialogs().at(0).title, "保存选择图标为:");

    window.SelectedIndex = 2;
    host_.saveResults.push_back(FileDialogResult{root_ + "picked.ico", 1});
    host_.answers.push_back(Answer::Yes);
    window.SaveSelectedIconExecute();
    EXPECT_EQ(bytesOf(root_ + "picked.ico"), bytesOf(window.PartFiles[2]));

    // Nothing selected: no dialog at all.
    window.SelectedIndex = -1;
    // Counted before the call, since the earlier saves have left their own events in the list.
    const auto shown = host_.events.size();
    window.SaveSelectedIconExecute();
    EXPECT_EQ(host_.events.size(), shown);
}

TEST_F(LibraryTest, ClosingAfterAReorderAsksAndClosesEvenWhenTheSaveIsCancelled) {
    auto& window = makeWindow();
    fill(3);
    // The script runs inside runModal in the user's place: it reorders the icons, which marks the
    // window as modified, then presses the closing button.
    host_.modalScripts.push_back([](QDialog& dialog) -> std::optional<int> {
        // The downcast holds because the dialog handed over is the TListIcons given to runModal
        // below.
        auto& library = static_cast<TListIcons&>(dialog);
        library.SelectedIndex = 2;
        library.MoveToFirstExecute();
        library.BitBtn7->click();
        // No result of its own, so runModal returns what the button's click set, the 1 expected
        // below.
        return std::nullopt;
    });
    host_.answers.push_back(Answer::Yes);
    // The save-all dialog is cancelled (no scripted file).
    EXPECT_EQ(host_.runModal(window), 1);
    // The flag is cleared although the cancelled dialog meant that no file was written.
    EXPECT_FALSE(window.Modified);
    ASSERT_EQ(host_.events.size(), 3u);
    EXPECT_EQ(host_.events[1].kind, platform::ui::HostEvent::Kind::Question);
    EXPECT_EQ(host_.events[1].text, "图标已修改,你想保存吗?");
    EXPECT_EQ(host_.events[1].caption, "保存文件");
    EXPECT_EQ(host_.events[2].kind, platform::ui::HostEvent::Kind::SaveFile);
    EXPECT_EQ(host_.events[2].request.title, "输入文件名");
}

TEST_F(LibraryTest, ClosingUnchangedAsksNothing) {
    auto& window = makeWindow();
    fill(2);
    // Filling by extraction does not set Modified, so closing has nothing to ask about.
    window.done(2);
    EXPECT_EQ(host_.events.size(), 0u);
}

TEST_F(LibraryTest, InsertPathPutsTheCurrentIconFirstWithoutShowingAnything) {
    // The starting numbers give the images colours 2, 3 and 5, so blocks in the wrong order or
    // taken from the wrong file would differ.
    const std::string target = writeMultiIco("target.ico", {32, 16}, 2);
    const std::string current = writeMultiIco("mvtemp.ico", {48}, 5);
    std::vector<std::string> parts;
    {
        // The window lives in its own scope, so it is destroyed before the checks that its part
        // files are gone. It is never shown.
        TListIcons window(host_, work_);
        window.PartFiles.clear();
        window.PartDescriptions.clear();
        window.extractor().ExtractIcons(target, window.PartFiles, window.PartDescriptions);
        window.OpenDialog1.FileName = current;
        // Tag is set on both dialogs, which lets the whole sequence run without a question to
        // anyone.
        window.OpenDialog1.Tag = 1;
        window.AddIconExecute();
        // The extension is replaced here too, so the result is read back below as rebuilt.ico.
        window.SaveDialog1.FileName = root_ + "rebuilt.tmp";
        window.SaveDialog1.Tag = 1;
        EXPECT_TRUE(window.SaveAllExecute());
        // Copied out while the window still exists, to look for the files afterwards.
        parts = window.PartFiles;
    }
    EXPECT_TRUE(host_.events.empty());
    for (const auto& part : parts)
        EXPECT_FALSE(files::fileExists(part)) << part;
    // The work folder itself stays; just its contents are removed.
    EXPECT_TRUE(std::filesystem::is_empty(work_));

    // The rebuilt file: the current icon, then the target's images, each
    // block unchanged.
    const auto blocksOf = [](const std::vector<std::uint8_t>& file) {
        // Copies each image's bytes, so the result does not depend on the parsed images once the
        // lambda returns.
        std::vector<std::vector<std::uint8_t>> blocks;
        auto images = iconfile::readIcoImages(file);
        EXPECT_TRUE(images);
        if (images)
            for (const auto& image : *images)
                blocks.emplace_back(image.block.begin(), image.block.end());
        return blocks;
    };
    const auto rebuilt = bytesOf(root_ + "rebuilt.ico");
    auto expected = blocksOf(bytesOf(current));
    for (auto& block : blocksOf(bytesOf(target)))
        expected.push_back(block);
    EXPECT_EQ(blocksOf(rebuilt), expected);
    // One image from the current icon plus two from the target. Without this, two empty lists
    // would also compare equal.
    EXPECT_EQ(expected.size(), 3u);
}

} // namespace
