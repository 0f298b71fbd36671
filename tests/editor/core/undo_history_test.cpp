// Undo and redo of the pixel page as sequences of edits, undos and redos,
// with the snapshot files on disk: what comes back, what is enabled, and
// which files are never loaded or never deleted.
#include "editor/core/mask.h"
#include "editor/core/undo_history.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using editor::core::UndoHistory;
using editor::core::UndoOutcome;
using platform::Bitmap;

// The working images in state k at a size: every colour pixel the same
// colour of k, one transparent mask pixel whose place says k.
struct Images {
    Bitmap colour;
    Bitmap mask;
};

// For k = 3 the colour is 35, 197, 77 and the clear mask pixel is at column 3. The column wraps at
// the width, so at width 4 states 1 and 5 share a mask and only the colour tells them apart.
Images state(int k, int width = 4, int height = 3) {
    Images images{Bitmap(width, height, platform::PixelFormat::pf24bit),
                  editor::core::makeMask(width, height)};
    images.colour.fill(platform::rgb(static_cast<std::uint8_t>(10 * k + 5),
                                     static_cast<std::uint8_t>(200 - k), 77));
    images.mask.scanLine(0)[static_cast<std::size_t>(k % width)] = editor::core::kTransparent;
    return images;
}

enum class Act { edit, undo, redo, resize };

// The defaults describe a step that succeeds, shows state 0 at width 4 and leaves nothing to undo
// or redo. The sequences below name only what differs from that.
struct Step {
    Act act;
    int value = 0;            // edit: the state made; resize: the new side
    int shows = 0;            // the state the images hold afterwards
    UndoOutcome outcome = UndoOutcome::done;
    bool canUndo = false;
    bool canRedo = false;
    int side = 4;             // the width the images have afterwards
};

struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& c, std::ostream* os) { *os << c.name; }

class UndoSequenceTest : public ::testing::TestWithParam<Sequence> {};

// Replays one sequence on real snapshot files, comparing outcome, images and the two enabled flags
// after every step, so the first step that goes wrong is named by its trace.
TEST_P(UndoSequenceTest, GivesBackWhatWasThere) {
    test_support::TempDir folder("morvane-undo");
    UndoHistory history(folder.path("mvtemp.bmp").string());
    Images images = state(0);
    int side = 4;
    for (std::size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& s = GetParam().steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        UndoOutcome outcome = UndoOutcome::done;
        switch (s.act) {
        case Act::edit:
            // The snapshot is taken before the images change, because it has to hold the state
            // that undo will bring back. Swapping these two lines would save the edited state
            // instead.
            outcome = history.PushUndo(images.colour, images.mask);
            images = state(s.value, side, 3);
            break;
        case Act::undo:
            // The images are passed to be replaced, but their present contents matter too: the
            // newest state is saved during an undo so that redo can return to it.
            outcome = history.UndoStep(images.colour, images.mask);
            break;
        case Act::redo:
            outcome = history.RedoStep(images.colour, images.mask);
            break;
        case Act::resize:
            // The size page builds the images anew; no snapshot is taken.
            side = s.value;
            images = state(s.shows, side, 3);
            break;
        }
        EXPECT_EQ(outcome, s.outcome);
        // Built afresh from the step, so the expectation does not depend on what the history did
        // to the images.
        const Images expected = state(s.shows, s.side, 3);
        EXPECT_EQ(images.colour, expected.colour);
        EXPECT_EQ(images.mask.bits().size(), expected.mask.bits().size());
        EXPECT_TRUE(std::equal(images.mask.bits().begin(), images.mask.bits().end(),
                               expected.mask.bits().begin(), expected.mask.bits().end()));
        EXPECT_EQ(images.mask.pixelFormat(), platform::PixelFormat::pf8bit);
        EXPECT_EQ(history.canUndo(), s.canUndo);
        EXPECT_EQ(history.canRedo(), s.canRedo);
    }
}

constexpr auto kDone = UndoOutcome::done;
constexpr auto kNothing = UndoOutcome::nothing;

// In the sequence with three edits, two undos drop back to state 1, and edit 4 then takes the
// place of states 2 and 3: undo shows 1, redo shows 4, and a further redo finds nothing. In the
// last sequence state 1 does not come back, since the resize took no snapshot: the undos show
// state 2 at width 6, then state 0 at width 4.
INSTANTIATE_TEST_SUITE_P(
    Sequences, UndoSequenceTest,
    ::testing::Values(
        Sequence{"EditUndoRedoGivesTheEditBack",
                 {{.act = Act::edit, .value = 1, .shows = 1, .canUndo = true},
                  {.act = Act::undo, .canRedo = true},
                  {.act = Act::redo, .shows = 1, .canUndo = true}}},
        Sequence{"NothingToUndoAtTheStart", {{.act = Act::undo, .outcome = kNothing},
                                             {.act = Act::redo, .outcome = kNothing}}},
        Sequence{"SecondUndoAfterOneEditFindsNothing",
                 {{.act = Act::edit, .value = 1, .shows = 1, .canUndo = true},
                  {.act = Act::undo, .canRedo = true},
                  {.act = Act::undo, .outcome = kNothing, .canRedo = true}}},
        Sequence{"TwoEditsOneUndoThenRedoPastTheTop",
                 {{.act = Act::edit, .value = 1, .shows = 1, .canUndo = true},
                  {.act = Act::edit, .value = 2, .shows = 2, .canUndo = true},
                  {.act = Act::undo, .shows = 1, .canUndo = true, .canRedo = true},
                  {.act = Act::redo, .shows = 2, .canUndo = true},
                  {.act = Act::redo, .shows = 2, .outcome = kNothing, .canUndo = true},
                  {.act = Act::undo, .shows = 1, .canUndo = true, .canRedo = true}}},
        Sequence{"ThreeEditsTwoUndosNewEditUndoRedoGivesTheNewestEdit",
                 {{.act = Act::edit, .value = 1, .shows = 1, .canUndo = true},
                  {.act = Act::edit, .value = 2, .shows = 2, .canUndo = true},
                  {.act = Act::edit, .value = 3, .shows = 3, .canUndo = true},
                  {.act = Act::undo, .shows = 2, .canUndo = true, .canRedo = true},
                  {.act = Act::undo, .shows = 1, .canUndo = true, .canRedo = true},
                  {.act = Act::edit, .value = 4, .shows = 4, .canUndo = true},
                  {.act = Act::undo, .shows = 1, .canUndo = true, .canRedo = true},
                  {.act = Act::redo, .shows = 4, .canUndo = true},
                  {.act = Act::redo, .shows = 4, .outcome = kNothing, .canUndo = true}}},
        Sequence{"AllTheWayDownAndUpAgain",
                 {{.act = Act::edit, .value = 1, .shows = 1, .canUndo = true},
                  {.act = Act::edit, .value = 2, .shows = 2, .canUndo = true},
                  {.act = Act::edit, .value = 3, .shows = 3, .canUndo = true},
                  {.act = Act::undo, .shows = 2, .canUndo = true, .canRedo = true},
                  {.act = Act::undo, .shows = 1, .canUndo = true, .canRedo = true},
                  {.act = Act::undo, .canRedo = true},
                  {.act = Act::redo, .shows = 1, .canUndo = true, .canRedo = true},
                  {.act = Act::redo, .shows = 2, .canUndo = true, .canRedo = true},
                  {.act = Act::redo, .shows = 3, .canUndo = true}}},
        Sequence{"NewEditDropsTheRedoChain",
                 {{.act = Act::edit, .value = 1, .shows = 1, .canUndo = true},
                  {.act = Act::edit, .value = 2, .shows = 2, .canUndo = true},
                  {.act = Act::undo, .shows = 1, .canUndo = true, .canRedo = true},
                  {.act = Act::edit, .value = 5, .shows = 5, .canUndo = true},
                  {.act = Act::redo, .shows = 5, .outcome = kNothing, .canUndo = true},
                  {.act = Act::undo, .shows = 1, .canUndo = true, .canRedo = true},
                  {.act = Act::undo, .canRedo = true}}},
        // Back on the size page at another size and forward again: the
        // older, smaller snapshot comes back at its own size.
        Sequence{"SnapshotOfAnotherIconSize",
                 {{.act = Act::edit, .value = 1, .shows = 1, .canUndo = true},
                  {.act = Act::resize, .value = 6, .shows = 2, .canUndo = true, .side = 6},
                  {.act = Act::edit, .value = 3, .shows = 3, .canUndo = true, .side = 6},
                  {.act = Act::undo, .shows = 2, .canUndo = true, .canRedo = true, .side = 6},
                  {.act = Act::undo, .canRedo = true},
                  {.act = Act::redo, .shows = 2, .canUndo = true, .canRedo = true, .side = 6},
                  {.act = Act::redo, .shows = 3, .canUndo = true, .side = 6}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

// Writes a well-formed BMP, so a planted snapshot can be refused only for its contents or its
// place, not for a damaged header.
void writeBmp(const std::filesystem::path& path, const Bitmap& bitmap) {
    test_support::writeFile(path, platform::encodeBmp(bitmap));
}

// Each push writes a pair of files, colour and mask, under the picture's full file name and the
// snapshot's number, which starts at 0.
TEST(UndoFilesTest, SnapshotsAreNamedAfterThePictureFile) {
    test_support::TempDir folder("morvane-undo");
    UndoHistory history(folder.path("mvtemp.bmp").string());
    Images images = state(0);
    ASSERT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::done);
    ASSERT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::done);
    EXPECT_TRUE(std::filesystem::exists(folder.path("mvtemp.bmp_tempxor_0")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("mvtemp.bmp_tempand_0")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("mvtemp.bmp_tempxor_1")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("mvtemp.bmp_tempand_1")));
    // The mask is written as an 8-bit palette image, the colour at its depth.
    const auto mask = platform::decodeBmp(test_support::readFile(folder.path("mvtemp.bmp_tempand_0")));
    // The decoded picture may be read only when decoding succeeded, so this stops the test before
    // the access below.
    ASSERT_TRUE(mask.ok());
    EXPECT_EQ(mask->pixelFormat(), platform::PixelFormat::pf8bit);
    const auto colour = platform::decodeBmp(test_support::readFile(folder.path("mvtemp.bmp_tempxor_0")));
    ASSERT_TRUE(colour.ok());
    EXPECT_EQ(colour->pixelFormat(), platform::PixelFormat::pf24bit);
}

// With two pushes the position is 2 and the next undo reads snapshot 1, so that is the file
// tampered with.
TEST(UndoFilesTest, PlantedSnapshotOfAnotherSizeIsNeverLoaded) {
    test_support::TempDir folder("morvane-undo");
    UndoHistory history(folder.path("mvtemp.bmp").string());
    Images images = state(0);
    ASSERT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::done);
    images = state(1);
    ASSERT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::done);
    images = state(2);
    // Snapshot 1's colour replaced by a picture of another size than its mask.
    writeBmp(folder.path("mvtemp.bmp_tempxor_1"), state(7, 9, 9).colour);
    EXPECT_EQ(history.UndoStep(images.colour, images.mask), UndoOutcome::unreadable);
    EXPECT_EQ(images.colour, state(2).colour);
    EXPECT_EQ(history.undoPos(), 2);
    // A damaged file is no better.
    test_support::writeFile(folder.path("mvtemp.bmp_tempxor_1"), {'B', 'M', 1, 2, 3});
    EXPECT_EQ(history.UndoStep(images.colour, images.mask), UndoOutcome::unreadable);
    EXPECT_EQ(images.colour, state(2).colour);
    // The newest state was kept all the same: redo has nothing to do, and
    // the snapshot below is still there.
    writeBmp(folder.path("mvtemp.bmp_tempxor_1"), state(1).colour);
    EXPECT_EQ(history.UndoStep(images.colour, images.mask), UndoOutcome::done);
    EXPECT_EQ(images.colour, state(1).colour);
    EXPECT_EQ(history.RedoStep(images.colour, images.mask), UndoOutcome::done);
    EXPECT_EQ(images.colour, state(2).colour);
}

// Numbered snapshots of the same picture name are removed when a history starts. Otherwise a redo
// could load a state that was not made in this editing.
TEST(UndoFilesTest, SnapshotsOfAnEarlierEditingAreNeitherLoadedNorKept) {
    test_support::TempDir folder("morvane-undo");
    // An earlier editor on the same picture name left snapshots 0 to 3.
    for (int n = 0; n < 4; ++n) {
        // State 9 is not used elsewhere in this test, so a leftover that got loaded would be
        // recognised by its colour.
        writeBmp(folder.path("mvtemp.bmp_tempxor_" + std::to_string(n)), state(9).colour);
        writeBmp(folder.path("mvtemp.bmp_tempand_" + std::to_string(n)), state(9).mask);
    }
    // Near misses that must stay: one has no number after the prefix, the other belongs to another
    // picture name.
    test_support::writeFile(folder.path("mvtemp.bmp_tempxor_old"), {1});
    test_support::writeFile(folder.path("other.bmp_tempxor_0"), {1});
    {
        // The inner block ends the history's life before the checks below, because its destructor
        // is what removes the snapshots it wrote.
        UndoHistory history(folder.path("mvtemp.bmp").string());
        for (int n = 0; n < 4; ++n)
            EXPECT_FALSE(std::filesystem::exists(folder.path("mvtemp.bmp_tempxor_" + std::to_string(n))));
        Images images = state(0);
        ASSERT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::done);
        images = state(1);
        // After one push the position is 1, where a planted snapshot 1 used to lie. The redo must
        // report nothing and leave the images as they are.
        EXPECT_EQ(history.RedoStep(images.colour, images.mask), UndoOutcome::nothing);
        EXPECT_EQ(images.colour, state(1).colour);
    }
    // The history's own snapshots went with it; other names stay.
    EXPECT_FALSE(std::filesystem::exists(folder.path("mvtemp.bmp_tempxor_0")));
    EXPECT_FALSE(std::filesystem::exists(folder.path("mvtemp.bmp_tempand_0")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("mvtemp.bmp_tempxor_old")));
    EXPECT_TRUE(std::filesystem::exists(folder.path("other.bmp_tempxor_0")));
}

// Switches the current folder for the test's life.
class CurrentFolder {
public:
    // The old folder is read in the initialiser, before the body changes it. The current folder
    // belongs to the whole process, so it must be put back for the tests that follow.
    explicit CurrentFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~CurrentFolder() { std::filesystem::current_path(previous_); }
    // A copy would restore the folder a second time at its own end, perhaps while the original is
    // still in use.
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};

TEST(UndoFilesTest, FilesOfThatNameInTheCurrentFolderSurvive) {
    test_support::TempDir folder("morvane-undo-cwd");
    test_support::TempDir work("morvane-undo-work");
    // Declared after both temporary folders, so it is destroyed first, and the process has left
    // the folder by the time their destructors run.
    const CurrentFolder inside(folder.root());
    // With an empty picture name, the prefix and number alone would be the whole file name,
    // relative to the current folder. These files stand where such snapshots would be written or
    // deleted.
    for (const char* name : {"_tempxor_0", "_tempand_0", "_tempxor_1023"})
        test_support::writeFile(folder.path(name), {42});
    {
        UndoHistory history; // the window's history before PictureFile is set
        Images images = state(0);
        // Without a picture file there is no place for a snapshot, so the push is refused and
        // nothing is written beside the planted files. Once the name is set, the same history
        // accepts the same push.
        EXPECT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::unwritable);
        history.setPictureFile(work.path("mvtemp.bmp").string());
        EXPECT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::done);
    }
    // Reading the contents back shows that the files were neither deleted nor overwritten.
    for (const char* name : {"_tempxor_0", "_tempand_0", "_tempxor_1023"})
        EXPECT_EQ(test_support::readFile(folder.path(name)), std::vector<std::uint8_t>{42}) << name;
    // The block's end destroyed the history, and its snapshot went with it, also for a name set
    // after construction.
    EXPECT_FALSE(std::filesystem::exists(work.path("mvtemp.bmp_tempxor_0")));
}

TEST(UndoFilesTest, UnwritableSnapshotStopsTheUndoThatWouldLoseTheNewestState) {
    test_support::TempDir folder("morvane-undo");
    UndoHistory history(folder.path("mvtemp.bmp").string());
    Images images = state(0);
    ASSERT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::done);
    images = state(1);
    // A folder in the way of snapshot 1: the newest state cannot be saved.
    std::filesystem::create_directory(folder.path("mvtemp.bmp_tempxor_1"));
    EXPECT_EQ(history.UndoStep(images.colour, images.mask), UndoOutcome::unwritable);
    EXPECT_EQ(images.colour, state(1).colour);
    EXPECT_EQ(history.undoPos(), 1);
    // An edit whose snapshot cannot be written leaves the history as it was.
    std::filesystem::remove(folder.path("mvtemp.bmp_tempxor_1"));
    // Now only the mask's name is blocked and the colour file could be written. Half a pair is not
    // a snapshot, so the push has to fail as a whole.
    std::filesystem::create_directory(folder.path("mvtemp.bmp_tempand_1"));
    EXPECT_EQ(history.PushUndo(images.colour, images.mask), UndoOutcome::unwritable);
    EXPECT_EQ(history.undoPos(), 1);
    // The top must not move either; if it did, a redo would seem possible towards a snapshot that
    // was not completed.
    EXPECT_EQ(history.undoTop(), 1);
}

} // namespace
