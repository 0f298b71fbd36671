// What the whole window does: the page flow, the background pattern and
// the undo history of the pixel page.
#include "editor/Unit4.h"

#include "editor/core/pattern.h"
#include "platform/core/imaging/canvas.h"
#include "platform/ui/bitmap_view.h"

#include <QAction>
#include <QCoreApplication>

// Carries out the page moves the flow decides on, switches the background pattern and steps
// through the undo history. PushUndo, UndoStep and RedoStep share one order: the session follows
// the picture file first, then the history works on ColorBitmap and MaskBitmap, and the menu
// actions are refreshed last from what the history can still do.
void TIconEditor::apply(const editor::core::PageMove& move) {
    switch (move.kind) {
    case editor::core::PageMove::Kind::none:
        return;
    case editor::core::PageMove::Kind::show:
        showPage(pageWidget(move.page));
        return;
    case editor::core::PageMove::Kind::finish:
        done(1);
        return;
    }
}

void TIconEditor::DrawIconOnPattern(platform::Bitmap& target, const platform::Bitmap& colour,
                                    const platform::Bitmap& mask, int x, int y, int width,
                                    int height) {
    editor::core::DrawIconOnPattern(target, BackgroundPattern, colour, mask, x, y, width, height);
}

void TIconEditor::ImageTrans1Click(platform::ui::BitmapView* clicked) {
    // Views and pictures are matched by index, so both lists must keep the same order. A view that
    // is not in the list leaves the pattern as it was.
    for (std::size_t i = 0; i < patternViews_.size(); ++i) {
        if (patternViews_[i] == clicked)
            BackgroundPattern = editor::core::patternFromPicture(patternPictures_[i]);
    }
    platform::Bitmap swatch(16, 16, platform::PixelFormat::pf24bit);
    platform::bitBlt(swatch, 0, 0, 16, 16, BackgroundPattern, 0, 0);
    TransImage->setBitmap(swatch);
    // Has to follow the assignment above, since the pages draw with BackgroundPattern.
    redrawPatternUsers();
}

// Redraws only the page in front.
void TIconEditor::redrawPatternUsers() {
    // The size page does not show the pattern.
    switch (pageOf(activePage())) {
    case editor::core::EditorPage::size:
        return;
    case editor::core::EditorPage::transparency:
        transparency_.ApplyTransparentColour();
        return;
    case editor::core::EditorPage::pixel:
        pixel_.DrawEditView(Zoom);
        return;
    case editor::core::EditorPage::depth:
        depth_.ComboBox2Change();
        return;
    }
}

// Looks at the history alone, not at the active page; call it after each change to the history.
void TIconEditor::updateUndoActions() {
    MyUndo->setEnabled(session_.Undo.canUndo());
    MyRedo->setEnabled(session_.Undo.canRedo());
}

// Only an unwritable snapshot is reported; the actions are refreshed whatever the outcome.
void TIconEditor::undoTaken(editor::core::UndoOutcome outcome, int number) {
    if (outcome == editor::core::UndoOutcome::unwritable)
        //: followed by the file's path
        host_.showMessage(QCoreApplication::translate("TIconEditor", "无法写入文件").toStdString() +
                          session_.Undo.colourFileName(number));
    updateUndoActions();
}

void TIconEditor::PushUndo() {
    session_.followPictureFile();
    // Read before the push, so that a failure message names the file by the position held when the
    // snapshot was begun.
    const int number = UndoPos();
    undoTaken(session_.Undo.PushUndo(ColorBitmap, MaskBitmap), number);
}

// The step's result is dropped: actions and view are refreshed even if nothing was restored.
void TIconEditor::UndoStep() {
    session_.followPictureFile();
    (void)session_.Undo.UndoStep(ColorBitmap, MaskBitmap);
    updateUndoActions();
    // A snapshot may be of another size: the view takes the image's size again.
    pixel_.ComboBox3Change();
}

void TIconEditor::RedoStep() {
    session_.followPictureFile();
    (void)session_.Undo.RedoStep(ColorBitmap, MaskBitmap);
    updateUndoActions();
    // A redone snapshot can differ in size just as an undone one can.
    pixel_.ComboBox3Change();
}

// The action can be enabled on other pages too, so the page is checked here and the command does
// nothing elsewhere.
void TIconEditor::MyUndoExecute() {
    if (activePage() == TabSheet4)
        UndoStep();
}

void TIconEditor::MyRedoExecute() {
    if (activePage() == TabSheet4)
        RedoStep();
}
