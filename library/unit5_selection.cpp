// Selection, keyboard navigation and reordering on the icon sheet.
#include "library/Unit5.h"
#include "library/sheet_geometry.h"
#include "platform/ui/bitmap_view.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <algorithm>

// Button and modifiers are ignored, so a right press selects just as a left one does. Edit1KeyDown
// also comes through here, with a cell's origin as the point.
void TListIcons::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    selectIcon(X, Y);
}

void TListIcons::selectIcon(int X, int Y) {
    const int count = static_cast<int>(PartFiles.size());
    const int hit = library::hitIndex(X, Y, SheetColumns);
    if (hit >= 0 && hit < count) {
        SelectedIndex = hit;
        // A drag may follow.
        setDragCursor(true);
    } else {
        // A miss takes the last icon and starts no drag; in an empty list this gives -1, which the
        // code below treats as no selection.
        SelectedIndex = count - 1;
    }

    if (SelectedIndex >= 0) {
        const auto index = static_cast<std::size_t>(SelectedIndex);
        const std::string description =
            index < PartDescriptions.size() ? PartDescriptions[index] : std::string();
        StatusBar1->showMessage(QString::fromStdString("(" + std::to_string(SelectedIndex + 1) +
                                                       "/" + std::to_string(count) + ")    " +
                                                       description) +
                                tr("     点击右键保存图标."));
        if (drawing_) {
            // The sheet is being drawn over: the frame comes when it is done.
            frameWanted_ = true;
        } else {
            // Drawn again in inverting mode, the old frame disappears.
            xorSelectionFrame();
            // The erase above needs the old SelectionFrame, so the new cell's rectangle is stored
            // between the two calls. After a redraw it holds kNoFrame and the erase does nothing.
            SelectionFrame =
                library::selectionFrameOf(library::cellOrigin(SelectedIndex, SheetColumns));
            xorSelectionFrame();
        }
    } else {
        StatusBar1->clearMessage();
    }

    // Refused while the window is not shown, which is fine; an unseen
    // window lets no input in, so no other command runs inside its caller's.
    if (Edit1->isVisible()) {
        Edit1->setFocus();
        host_.processEvents();
    }
    ActionList1Update();
}

void TListIcons::Edit1KeyDown(int key, Qt::KeyboardModifiers shift) {
    // The redraw comes first because it can change SheetColumns, which the cell origin below
    // depends on. F5 then falls to the default case and the current entry is selected again.
    if (key == library::keys::F5)
        BitBtn6Click();
    switch (key) {
    case library::keys::Down:
    case library::keys::Right:
    case library::keys::PageDown:
        ++SelectedIndex;
        break;
    case library::keys::Up:
    case library::keys::Left:
    case library::keys::PageUp:
        --SelectedIndex;
        break;
    default:
        break;
    }
    const int count = static_cast<int>(PartFiles.size());
    // Raising to 0 before capping at count - 1 lets an empty list end at -1; in a list of five,
    // index 5 comes back to 4.
    SelectedIndex = std::max(SelectedIndex, 0);
    if (SelectedIndex >= count)
        SelectedIndex = count - 1;

    const library::CellOrigin origin = library::cellOrigin(SelectedIndex, SheetColumns);
    // Selecting through a simulated press turns the drag cursor on, so it is switched off at the
    // end; otherwise a later mouse release could move the entry.
    Image1MouseDown(Qt::LeftButton, shift, origin.x, origin.y);
    // The selected cell comes to the top left of the view.
    ScrollBox1->verticalScrollBar()->setValue(origin.y);
    ScrollBox1->horizontalScrollBar()->setValue(origin.x);
    setDragCursor(false);
}

void TListIcons::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    // Only a press on an icon starts a drag.
    if (!dragCursor_)
        return;
    const int count = static_cast<int>(PartFiles.size());
    int target = library::hitIndex(X, Y, SheetColumns);
    // Released on the empty area after the last icon: to the end.
    if (target < 0 || target >= count)
        target = count - 1;
    if (SelectedIndex >= 0 && SelectedIndex < count && target != SelectedIndex) {
        moveEntry(SelectedIndex, target);
        SelectedIndex = target;
        fullRefresh();
        Modified = true;
    }
    setDragCursor(false);
}

void TListIcons::Image1DblClick() {
    if (SelectedIndex >= 0)
        done(1);
}

// Callers change the lists and SelectedIndex first; the F5 path then asks for a redraw, clamps the
// index, selects that entry and scrolls to it.
void TListIcons::fullRefresh() {
    Edit1KeyDown(library::keys::F5, Qt::NoModifier);
}

// Takes one entry out and puts it back at index to, the others keeping their order. With A B C D,
// 0 to 2 gives B C A D, and 2 to 0 gives C A B D.
void TListIcons::moveEntry(int from, int to) {
    const auto move = [from, to](std::vector<std::string>& list) {
        // Each list is checked against its own length, so an index past the end of a shorter one
        // leaves that list as it is.
        if (from < 0 || to < 0 || static_cast<std::size_t>(std::max(from, to)) >= list.size())
            return;
        const auto first = list.begin();
        if (from < to)
            std::rotate(first + from, first + from + 1, first + to + 1);
        else
            std::rotate(first + to, first + from, first + from + 1);
    };
    move(PartFiles);
    move(PartDescriptions);
}

// Image1MouseUp goes by the flag, not the cursor shape, so both change together here.
void TListIcons::setDragCursor(bool drag) {
    dragCursor_ = drag;
    if (drag)
        Image1->setCursor(Qt::DragMoveCursor);
    else
        Image1->unsetCursor();
}

void TListIcons::MoveToFirstExecute() {
    if (SelectedIndex <= 0 || SelectedIndex >= static_cast<int>(PartFiles.size()))
        return;
    // moveEntry needs the old index and fullRefresh the new one, hence this order in the four move
    // actions.
    moveEntry(SelectedIndex, 0);
    SelectedIndex = 0;
    fullRefresh();
    Modified = true;
}

void TListIcons::MoveToPreviousExecute() {
    if (SelectedIndex <= 0 || SelectedIndex >= static_cast<int>(PartFiles.size()))
        return;
    moveEntry(SelectedIndex, SelectedIndex - 1);
    --SelectedIndex;
    fullRefresh();
    Modified = true;
}

void TListIcons::MoveToNextExecute() {
    const int count = static_cast<int>(PartFiles.size());
    if (SelectedIndex < 0 || SelectedIndex >= count - 1)
        return;
    moveEntry(SelectedIndex, SelectedIndex + 1);
    ++SelectedIndex;
    fullRefresh();
    Modified = true;
}

void TListIcons::MoveToLastExecute() {
    const int count = static_cast<int>(PartFiles.size());
    if (SelectedIndex < 0 || SelectedIndex >= count - 1)
        return;
    moveEntry(SelectedIndex, count - 1);
    SelectedIndex = count - 1;
    fullRefresh();
    Modified = true;
}

void TListIcons::ActionList1Update() {
    const int count = static_cast<int>(PartFiles.size());
    // With three icons and the first selected, the moves toward the front are off and those toward
    // the back are on.
    const bool towardFront = count > 1 && SelectedIndex > 0;
    const bool towardBack = count > 1 && SelectedIndex < count - 1;
    MoveToFirst->setEnabled(towardFront);
    MoveToPrevious->setEnabled(towardFront);
    MoveToNext->setEnabled(towardBack);
    MoveToLast->setEnabled(towardBack);
}
