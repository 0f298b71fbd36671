// The editor's pages as a state machine: every button on every page, the
// Back target of the pixel page, IconMode 1 skipping the transparency page,
// a side of 0 holding the size page, and the captions and status texts.
#include "editor/core/page_flow.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using editor::core::EditorPage;
using editor::core::PageFlow;
using editor::core::PageMove;

// Drives the page flow with lists of button presses and checks, after each press, the page on
// view, the Back target and whether undo and redo are active. Next takes the IconMode and the
// icon's size with each call, so a walk can change them on the way. Separate tests cover a changed
// IconMode, a pixel page opened directly, and the texts of the pages.
enum class Button { next, back, finish };

struct Press {
    Button button;
    EditorPage expectedPage; // the page on view afterwards
    // 0 stands for no target, 1 for the size page and 2 for the transparency page. It is set on
    // entering the pixel page and keeps its value after that page is left.
    int expectedBackTarget;
};

struct FlowCase {
    std::string name;
    int iconMode;
    int width;
    int height;
    std::vector<Press> presses;
    bool finished;
};

void PrintTo(const FlowCase& c, std::ostream* os) { *os << c.name; }

// Only Next uses the mode and the size; Back and Finish depend on the flow's own state alone.
PageMove press(PageFlow& flow, Button button, int iconMode, int width, int height) {
    switch (button) {
    case Button::next:
        return flow.next(iconMode, width, height);
    case Button::back:
        return flow.back();
    case Button::finish:
        return flow.finish();
    }
    // Not reached by the three buttons, but the function needs a value on each path; an empty move
    // means that nothing happens.
    return {};
}

class PageFlowTest : public ::testing::TestWithParam<FlowCase> {};

TEST_P(PageFlowTest, WalksThePagesAsTheButtonsSay) {
    const FlowCase& c = GetParam();
    PageFlow flow;
    flow.showPage(EditorPage::size);
    EXPECT_EQ(flow.backTarget(), 0);
    for (std::size_t i = 0; i < c.presses.size(); ++i) {
        const Press& p = c.presses[i];
        // Taken before the press, so that a press which shows no page can be checked to have left
        // the old one in place.
        const EditorPage before = flow.page();
        const PageMove move = press(flow, p.button, c.iconMode, c.width, c.height);
        SCOPED_TRACE("press " + std::to_string(i));
        EXPECT_EQ(flow.page(), p.expectedPage);
        EXPECT_EQ(flow.backTarget(), p.expectedBackTarget);
        if (move.kind == PageMove::Kind::show)
            EXPECT_EQ(move.page, p.expectedPage);
        else
            EXPECT_EQ(before, p.expectedPage) << "a press that moves nothing keeps the page";
        // Undo and redo belong to the pixel page alone, so this is compared after each press,
        // including those that do nothing.
        EXPECT_EQ(flow.undoRedoActive(), flow.page() == EditorPage::pixel);
    }
    EXPECT_EQ(flow.finished(), c.finished);
}

using B = Button;
using P = EditorPage;

// The third value of a press shows the target's life: it is 0 until the pixel page is entered,
// then 2 by way of the transparency page or 1 straight from the size page. A side of 0 holds the
// size page under either IconMode, and Finish counts only on the depth page.
INSTANTIATE_TEST_SUITE_P(
    Flows, PageFlowTest,
    ::testing::Values(
        FlowCase{"PictureThroughEveryPage", 0, 32, 32,
                 {{B::next, P::transparency, 0},
                  {B::next, P::pixel, 2},
                  {B::next, P::depth, 2},
                  {B::finish, P::depth, 2}},
                 true},
        FlowCase{"IconModeOneSkipsTransparency", 1, 48, 48,
                 {{B::next, P::pixel, 1}, {B::back, P::size, 1}, {B::next, P::pixel, 1}},
                 false},
        FlowCase{"BackFromEachPage", 0, 16, 16,
                 {{B::back, P::size, 0},
                  {B::next, P::transparency, 0},
                  {B::back, P::size, 0},
                  {B::next, P::transparency, 0},
                  {B::next, P::pixel, 2},
                  {B::back, P::transparency, 2},
                  {B::next, P::pixel, 2},
                  {B::next, P::depth, 2},
                  {B::back, P::pixel, 2},
                  {B::back, P::transparency, 2}},
                 false},
        FlowCase{"NextOnTheDepthPageAndFinishElsewhereDoNothing", 0, 32, 32,
                 {{B::finish, P::size, 0},
                  {B::next, P::transparency, 0},
                  {B::finish, P::transparency, 0},
                  {B::next, P::pixel, 2},
                  {B::finish, P::pixel, 2},
                  {B::next, P::depth, 2},
                  {B::next, P::depth, 2}},
                 false},
        FlowCase{"ZeroWidthHoldsTheSizePage", 0, 0, 32, {{B::next, P::size, 0}}, false},
        FlowCase{"ZeroHeightHoldsTheSizePage", 1, 32, 0, {{B::next, P::size, 0}}, false}),
    [](const ::testing::TestParamInfo<FlowCase>& info) { return info.param.name; });

TEST(PageFlowTest, BackTargetFollowsTheLastWayIn) {
    // Reached first through the transparency page, then straight from the
    // size page after the picture changed to IconMode 1.
    PageFlow flow;
    ASSERT_TRUE(flow.next(0, 32, 32).shows(P::transparency));
    ASSERT_TRUE(flow.next(0, 32, 32).shows(P::pixel));
    ASSERT_TRUE(flow.back().shows(P::transparency));
    ASSERT_TRUE(flow.back().shows(P::size));
    // This entry has to replace the earlier target 2 with 1; otherwise Back would lead to the
    // transparency page, which IconMode 1 skips.
    ASSERT_TRUE(flow.next(1, 32, 32).shows(P::pixel));
    EXPECT_EQ(flow.backTarget(), 1);
    EXPECT_TRUE(flow.back().shows(P::size));
}

TEST(PageFlowTest, PixelPageWithoutBackTargetStays) {
    PageFlow flow;
    // Showing the page directly sets no target, so Back has nowhere to go and returns an empty
    // move.
    flow.showPage(P::pixel);
    EXPECT_EQ(flow.back(), PageMove{});
    EXPECT_EQ(flow.page(), P::pixel);
}

TEST(PageTitlesTest, CaptionAndStatusOfEachPage) {
    struct Row {
        EditorPage page;
        const char* caption;
        const char* status;
    };
    // The status ends in a full stop for the transparency and depth pages only, so the caption
    // cannot stand in for it everywhere.
    const Row rows[] = {
        {P::size, "调整图标尺寸", "调整图标尺寸"},
        {P::transparency, "选择透明颜色", "选择透明颜色."},
        {P::pixel, "编辑图标", "编辑图标"},
        {P::depth, "设置图标颜色位数", "设置图标颜色位数."},
    };
    for (const Row& row : rows) {
        const auto titles = editor::core::titlesOf(row.page);
        EXPECT_EQ(titles.caption, row.caption);
        EXPECT_EQ(titles.status, row.status);
    }
    // The two hints differ in one character near the end, 填 for filling and 取 for picking up a
    // colour.
    EXPECT_EQ(editor::core::kFillToolStatus, "按箭头键调整光标位置.按空格键或Enter键填色.");
    EXPECT_EQ(editor::core::kPenToolStatus, "按箭头键调整光标位置.按空格键或Enter键取色.");
}

} // namespace
