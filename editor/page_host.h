#pragma once
// What a page's controller asks of the editor window: to move along the
// page flow, to show a page's titles and status, to tell about an undo
// snapshot, and the platform's host.

#include "editor/core/page_flow.h"
#include "editor/core/undo_history.h"

#include <string_view>

namespace platform::ui {
class Host;
}

namespace editor {

class PageHost {
public:
    virtual platform::ui::Host& host() = 0;
    // Carries out a move of the page flow (show a page, or end with OK).
    virtual void apply(const core::PageMove& move) = 0;
    // The window caption and status line of a page.
    virtual void setCaptionAndStatus(core::EditorPage page) = 0;
    virtual void setStatus(std::string_view status) = 0;
    // A snapshot numbered number was taken or could not be written: the
    // undo actions follow the history, and the user hears of a failure.
    virtual void undoTaken(core::UndoOutcome outcome, int number) = 0;

protected:
    ~PageHost() = default;
};

} // namespace editor
