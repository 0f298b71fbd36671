#pragma once
// The editor's four pages as a small state machine driven by their Back,
// Next and finish buttons, with each page's window caption and status text.
//
//   size        Next: transparency (IconMode 0) or pixel (IconMode 1,
//               Back target 1); nothing while a side of the icon is 0
//   transparency  Back: size; Next: pixel (Back target 2)
//   pixel       Back: size (target 1), transparency (target 2), else
//               nothing; Next: depth
//   depth       Back: pixel; "完成": the window ends with OK
//
// Closing the window any other way ends it with cancel.

#include "platform/core/base/messages.h"

#include <string_view>

namespace editor::core {

enum class EditorPage {
    size,          // TabSheet1
    transparency,  // TabSheet2
    pixel,         // TabSheet4
    depth,         // TabSheet3
};

struct PageTitles {
    std::string_view caption;  // the window caption
    std::string_view status;   // the status line
};
PageTitles titlesOf(EditorPage page);

// The pixel page's status with a tool chosen.
inline constexpr std::string_view kFillToolStatus =
    MORVANE_TEXT("TIconEditor", "按箭头键调整光标位置.按空格键或Enter键填色.");
inline constexpr std::string_view kPenToolStatus =
    MORVANE_TEXT("TIconEditor", "按箭头键调整光标位置.按空格键或Enter键取色.");

// Button captions of the pages.
inline constexpr std::string_view kNextCaption = MORVANE_TEXT("TIconEditor", "下一步 >>");
inline constexpr std::string_view kBackCaption = MORVANE_TEXT("TIconEditor", "<< 上一步");
inline constexpr std::string_view kFinishCaption = MORVANE_TEXT("TIconEditor", "完成");

// What a button press does: nothing, show a page, or end the window with OK.
struct PageMove {
    enum class Kind { none, show, finish };
    Kind kind = Kind::none;
    EditorPage page = EditorPage::size;

    bool shows(EditorPage p) const { return kind == Kind::show && page == p; }
    friend bool operator==(const PageMove&, const PageMove&) = default;
};

class PageFlow {
public:
    EditorPage page() const { return page_; }
    // The Tag of BitBtn7: 0 until the pixel page was reached, then 1 or 2.
    int backTarget() const { return backTarget_; }
    bool finished() const { return finished_; }
    // Undo and redo act only on the pixel page.
    bool undoRedoActive() const { return page_ == EditorPage::pixel; }

    // The caller's step 3: start on a page (the size page).
    void showPage(EditorPage page) { page_ = page; }

    // Next on the current page ("下一步 >>"); iconMode and the icon's sides
    // only count on the size page. Nothing on the depth page.
    PageMove next(int iconMode, int iconWidth, int iconHeight);
    // Back ("<< 上一步"). Nothing on the size page.
    PageMove back();
    // "完成" on the depth page; nothing elsewhere.
    PageMove finish();

private:
    PageMove show(EditorPage page);

    EditorPage page_ = EditorPage::size;
    int backTarget_ = 0;
    bool finished_ = false;
};

} // namespace editor::core
