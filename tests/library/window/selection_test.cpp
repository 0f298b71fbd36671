// Selection by mouse and keys, dragging, the move actions and their enabling,
// and the deferred drawing after a resize.
#include "library_fixture.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace {

using library_test::LibraryTest;

// The text of each description before its '#', in list order: " 0# 32x32x24bits" gives " 0". The
// leading space is kept, so expected values carry it too. A line without '#' comes back whole,
// because substr accepts npos as a length.
std::vector<std::string> order(const TListIcons& window) {
    std::vector<std::string> names;
    for (const auto& line : window.PartDescriptions)
        names.push_back(line.substr(0, line.find('#')));
    return names;
}

TEST_F(LibraryTest, ClickSelectsAndWritesTheStatusLine) {
    auto& window = makeWindow(600, 300);
    fill(6);
    refresh();
    window.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 130, 5);
    EXPECT_EQ(window.SelectedIndex, 1);
    EXPECT_TRUE(window.dragCursor());
    // The message counts from one: index 1 of six icons reads 2/6, while the description after it
    // keeps its own number, 1.
    EXPECT_EQ(window.StatusBar1->currentMessage().toStdString(),
              "(2/6)     1# 32x32x24bits     点击右键保存图标.");
    window.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 130, 5);
    EXPECT_FALSE(window.dragCursor());
    EXPECT_FALSE(window.Modified);
}

// A press at x, y in sheet pixels, the index it must select, and whether it must start a drag.
struct ClickCase {
    int x, y;
    int selected;
    bool drag;
};

class ClickOnSheet : public LibraryTest, public testing::WithParamInterface<ClickCase> {};

TEST_P(ClickOnSheet, PicksTheIconUnderThePointer) {
    const ClickCase c = GetParam();
    auto& window = makeWindow(600, 300); // four columns, sheet 576 wide
    fill(6);
    refresh();
    // Cells are 128 pixels square, so with four columns the cell number is y / 128 * 4 + x / 128.
    // For 140, 140 that is 4 + 1 = 5, the last icon. For 300, 140 it is 6, past the end, so the
    // selection falls back to 5 and no drag starts.
    window.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, c.x, c.y);
    EXPECT_EQ(window.SelectedIndex, c.selected);
    EXPECT_EQ(window.dragCursor(), c.drag);
}

// For 520, 10 the column comes out as 520 / 128 = 4, one more than the row has, and names icon 4
// at the start of row 1. That icon exists, so the press counts as a hit and starts a drag.
INSTANTIATE_TEST_SUITE_P(Points, ClickOnSheet,
                         testing::Values(ClickCase{10, 10, 0, true}, ClickCase{140, 140, 5, true},
                                         // after the last icon, and below: the last, no drag
                                         ClickCase{300, 140, 5, false},
                                         ClickCase{10, 270, 5, false},
                                         // the right margin counts into the next row
                                         ClickCase{520, 10, 4, true}));

struct KeyCase {
    int start;
    int key;
    int selected;
};

class KeyOnSheet : public LibraryTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOnSheet, MovesByOneIconAndStopsAtTheEnds) {
    const KeyCase c = GetParam();
    auto& window = makeWindow(600, 300);
    fill(6);
    refresh();
    window.SelectedIndex = c.start;
    window.Edit1KeyDown(c.key, Qt::NoModifier);
    EXPECT_EQ(window.SelectedIndex, c.selected);
    // A key moves the selection without starting a drag, and the frame is drawn even where the
    // selection stays put, as with Up on icon 0.
    EXPECT_FALSE(window.dragCursor());
    EXPECT_NE(TListIcons::SelectionFrame, TListIcons::kNoFrame);
}

using namespace library::keys;
// Down and PageDown go to the next icon, not to the next row or page. The cases with key 0 show
// the range check alone: with six icons, 9 comes back to 5 and -4 to 0.
INSTANTIATE_TEST_SUITE_P(Keys, KeyOnSheet,
                         testing::Values(KeyCase{0, Down, 1}, KeyCase{0, Right, 1},
                                         KeyCase{0, PageDown, 1}, KeyCase{5, Down, 5},
                                         KeyCase{3, Up, 2}, KeyCase{3, Left, 2},
                                         KeyCase{3, PageUp, 2}, KeyCase{0, Up, 0},
                                         KeyCase{2, 65, 2}, KeyCase{9, 0, 5}, KeyCase{-4, 0, 0}));

TEST_F(LibraryTest, DragMovesTheIconAndReleasingOnItsOwnCellDoesNothing) {
    auto& window = makeWindow(600, 300);
    fill(6);
    refresh();
    window.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
    window.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 20, 20);
    EXPECT_FALSE(window.Modified);
    EXPECT_EQ(order(window)[0], " 0");

    // Released on the empty area after the last icon: to the end.
    window.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 10, 10);
    // Column 3 of row 1 is cell 7, beyond index 5, so the target is the last place: icon 0 leaves
    // the front and the other five move up by one.
    window.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 400, 200);
    EXPECT_TRUE(window.Modified);
    EXPECT_EQ(order(window), (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5", " 0"}));
    EXPECT_EQ(window.SelectedIndex, 5);
    EXPECT_EQ(window.PartFiles.back(), work_ + "ic0_0.ico");

    // A release without a press on an icon moves nothing.
    window.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 10, 10);
    // The earlier release ended the drag. Were it still active, this release over cell 0 would
    // carry the selected icon from the end back to the front.
    EXPECT_EQ(order(window).back(), " 0");
}

struct MoveCase {
    const char* action;
    int start;
    std::vector<std::string> after;
    int selected;
    bool modified;
};

class MoveAction : public LibraryTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(MoveAction, ReordersBothListsTogether) {
    const MoveCase& c = GetParam();
    auto& window = makeWindow(600, 300);
    fill(4);
    window.SelectedIndex = c.start;
    const std::string action = c.action;
    if (action == "first")
        window.MoveToFirstExecute();
    else if (action == "previous")
        window.MoveToPreviousExecute();
    else if (action == "next")
        window.MoveToNextExecute();
    else
        window.MoveToLastExecute();
    EXPECT_EQ(order(window), c.after);
    EXPECT_EQ(window.SelectedIndex, c.selected);
    EXPECT_EQ(window.Modified, c.modified);
    // Extraction named the files by icon number, so " 2" must still stand beside ic2_0.ico. Moving
    // one list without the other would fail here.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(window.PartFiles[i], work_ + "ic" + order(window)[i].substr(1) + "_0.ico");
}

using V = std::vector<std::string>;
// The selection follows the icon: previous on index 2 swaps places 1 and 2 and selects 1. At the
// ends, or with nothing selected (-1), the lists, the selection and Modified stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Moves, MoveAction,
    testing::Values(MoveCase{"first", 2, V{" 2", " 0", " 1", " 3"}, 0, true},
                    MoveCase{"first", 0, V{" 0", " 1", " 2", " 3"}, 0, false},
                    MoveCase{"previous", 2, V{" 0", " 2", " 1", " 3"}, 1, true},
                    MoveCase{"previous", 0, V{" 0", " 1", " 2", " 3"}, 0, false},
                    MoveCase{"next", 1, V{" 0", " 2", " 1", " 3"}, 2, true},
                    MoveCase{"next", 3, V{" 0", " 1", " 2", " 3"}, 3, false},
                    MoveCase{"next", -1, V{" 0", " 1", " 2", " 3"}, -1, false},
                    MoveCase{"last", 1, V{" 0", " 2", " 3", " 1"}, 3, true},
                    MoveCase{"last", 3, V{" 0", " 1", " 2", " 3"}, 3, false}));

struct EnableCase {
    int count;
    int selected;
    bool first, previous, next, last;
};

class Enabling : public LibraryTest, public testing::WithParamInterface<EnableCase> {};

TEST_P(Enabling, MoveActionsFollowTheSelection) {
    const EnableCase c = GetParam();
    auto& window = makeWindow();
    if (c.count > 0)
        fill(c.count);
    window.SelectedIndex = c.selected;
    window.ActionList1Update();
    EXPECT_EQ(window.MoveToFirst->isEnabled(), c.first);
    EXPECT_EQ(window.MoveToPrevious->isEnabled(), c.previous);
    EXPECT_EQ(window.MoveToNext->isEnabled(), c.next);
    EXPECT_EQ(window.MoveToLast->isEnabled(), c.last);
    EXPECT_EQ(window.Button1->isEnabled(), c.first);
    EXPECT_EQ(window.Button4->isEnabled(), c.last);
    EXPECT_TRUE(window.AddIcon->isEnabled());
    EXPECT_TRUE(window.DeleteSelectedIcon->isEnabled());
}

// Moving towards the front needs an icon before the selected one, moving towards the end one after
// it. A single icon is both first and last, so all four move actions are off, as with an empty
// list.
INSTANTIATE_TEST_SUITE_P(States, Enabling,
                         testing::Values(EnableCase{3, 0, false, false, true, true},
                                         EnableCase{3, 1, true, true, true, true},
                                         EnableCase{3, 2, true, true, false, false},
                                         EnableCase{1, 0, false, false, false, false},
                                         EnableCase{0, -1, false, false, false, false}));

TEST_F(LibraryTest, ResizingDrawsOnceAfterTheTimerAndDoesNotRestartIt) {
    auto& window = makeWindow(536, 300);
    fill(3);
    EXPECT_TRUE(window.Image1Picture->empty());
    window.FormResize();
    ASSERT_TRUE(window.ResizeTimer->isActive());
    EXPECT_EQ(window.ResizeTimer->interval(), 700);
    // A few milliseconds of the interval go by; a restarted timer would
    // have its whole interval again.
    while (window.ResizeTimer->remainingTime() > 690) {
    }
    // The second resize arrives while the timer runs and must leave it alone: a restart would put
    // the remaining time back near 700, above the 690 checked below.
    window.FormResize();
    EXPECT_LE(window.ResizeTimer->remainingTime(), 690);
    EXPECT_TRUE(window.Image1Picture->empty());

    setClientSize(279, 300);
    // The timer's tick, without waiting for it.
    window.ResizeTimerTimer();
    EXPECT_FALSE(window.ResizeTimer->isActive());
    EXPECT_EQ(TListIcons::SheetColumns, 2);
    EXPECT_EQ(window.Image1Picture->width(), 259);
    EXPECT_EQ(window.SelectedIndex, 0);
}

TEST_F(LibraryTest, ModalRunEndsWithOkOnDoubleClickAndCancelOnTheButton) {
    auto& window = makeWindow();
    fill(3);
    // Returning nullopt gives no result of the script's own, so the value runModal returns is the
    // one the window set: 1 after the double click, 2 after the button.
    host_.modalScripts.push_back([](QDialog& dialog) -> std::optional<int> {
        auto& library = static_cast<TListIcons&>(dialog);
        library.Image1MouseDown(Qt::LeftButton, Qt::NoModifier, 130, 10);
        library.Image1DblClick();
        return std::nullopt;
    });
    EXPECT_EQ(host_.runModal(window), 1);
    EXPECT_EQ(window.SelectedIndex, 1);

    host_.modalScripts.push_back([](QDialog& dialog) -> std::optional<int> {
        static_cast<TListIcons&>(dialog).BitBtn3->click();
        return std::nullopt;
    });
    EXPECT_EQ(host_.runModal(window), 2);
    EXPECT_TRUE(host_.unscripted.empty());
}

} // namespace
