/*
 * Holds the current page and answers each button press with a PageMove for the caller to carry
 * out. next notes in backTarget_ which road led to the pixel page, and back reads it there, so the
 * user returns the way they came. A press that does not apply gives a move of kind none and
 * changes no state.
 */
#include "editor/core/page_flow.h"

#include "platform/core/base/messages.h"

namespace editor::core {

PageTitles titlesOf(EditorPage page) {
    switch (page) {
    case EditorPage::size:
        return {MORVANE_TEXT("TIconEditor", "调整图标尺寸"), MORVANE_TEXT("TIconEditor", "调整图标尺寸")};
    case EditorPage::transparency:
        return {MORVANE_TEXT("TIconEditor", "选择透明颜色"), MORVANE_TEXT("TIconEditor", "选择透明颜色.")};
    case EditorPage::pixel:
        return {MORVANE_TEXT("TIconEditor", "编辑图标"), MORVANE_TEXT("TIconEditor", "编辑图标")};
    case EditorPage::depth:
        return {MORVANE_TEXT("TIconEditor", "设置图标颜色位数"),
                MORVANE_TEXT("TIconEditor", "设置图标颜色位数.")};
    }
    // Reached only by a value outside the enumerators; both titles are then empty.
    return {};
}

PageMove PageFlow::show(EditorPage page) {
    page_ = page;
    return PageMove{PageMove::Kind::show, page};
}

PageMove PageFlow::next(int iconMode, int iconWidth, int iconHeight) {
    switch (page_) {
    case EditorPage::size:
        // The later pages need at least one pixel each way.
        if (iconWidth < 1 || iconHeight < 1)
            return {};
        if (iconMode == 1) {
            backTarget_ = 1;
            return show(EditorPage::pixel);
        }
        return show(EditorPage::transparency);
    case EditorPage::transparency:
        backTarget_ = 2;
        return show(EditorPage::pixel);
    case EditorPage::pixel:
        return show(EditorPage::depth);
    case EditorPage::depth:
        return {};
    }
    return {};
}

PageMove PageFlow::back() {
    switch (page_) {
    case EditorPage::size:
        return {};
    case EditorPage::transparency:
        return show(EditorPage::size);
    case EditorPage::pixel:
        if (backTarget_ == 1)
            return show(EditorPage::size);
        if (backTarget_ == 2)
            return show(EditorPage::transparency);
        // The target is still 0 when showPage opened the pixel page before next had ever led to
        // it.
        return {};
    case EditorPage::depth:
        // backTarget_ is left alone here, so a further Back from the pixel page still finds its
        // road.
        return show(EditorPage::pixel);
    }
    return {};
}

PageMove PageFlow::finish() {
    if (page_ != EditorPage::depth)
        return {};
    // The page stays on depth, so a second press gives the same move again.
    finished_ = true;
    return PageMove{PageMove::Kind::finish, EditorPage::depth};
}

} // namespace editor::core
