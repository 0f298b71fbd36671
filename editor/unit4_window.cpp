// What the whole window shares: the page flow, the background pattern and
// the undo history of the pixel page.
#include "editor/Unit4.h"

#include "editor/core/pattern.h"
#include "editor/depth_page.h"
#include "editor/pixel_page.h"
#include "editor/size_page.h"
#include "editor/transparency_page.h"
#include "platform/core/imaging/canvas.h"
#include "platform/ui/bitmap_view.h"

#include <QAction>

QWidget* TIconEditor::pageWidget(editor::core::EditorPage page) const {
    switch (page) {
    case editor::core::EditorPage::size:
        return TabSheet1;
    case editor::core::EditorPage::transparency:
        return TabSheet2;
    case editor::core::EditorPage::pixel:
        return TabSheet4;
    case editor::core::EditorPage::depth:
        return TabSheet3;
    }
    return TabSheet1;
}

editor::core::EditorPage TIconEditor::pageOf(const QWidget* page) const {
    if (page == TabSheet2)
        return editor::core::EditorPage::transparency;
    if (page == TabSheet4)
        return editor::core::EditorPage::pixel;
    if (page == TabSheet3)
        return editor::core::EditorPage::depth;
    return editor::core::EditorPage::size;
}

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

void TIconEditor::DrawIconOnPattern(platform::Bitmap& target, const platform::Bitmap& mask,
                                    const platform::Bitmap& colour, int x, int y, int width,
                                    int height) {
    editor::core::DrawIconOnPattern(target, BackgroundPattern, mask, colour, x, y, width, height);
}

void TIconEditor::ImageTrans1Click(platform::ui::BitmapView* clicked) {
    for (std::size_t i = 0; i < patternViews_.size(); ++i) {
        if (patternViews_[i] == clicked)
            BackgroundPattern = editor::core::patternFromPicture(patternPictures_[i]);
    }
    platform::Bitmap swatch(16, 16, platform::PixelFormat::pf24bit);
    platform::bitBlt(swatch, 0, 0, 16, 16, BackgroundPattern, 0, 0);
    TransImage->setBitmap(swatch);
    redrawPatternUsers();
}

void TIconEditor::redrawPatternUsers() {
    // The size page does not show the pattern.
    const QWidget* page = activePage();
    if (page == TabSheet4)
        DrawEditView(Zoom);
    else if (page == TabSheet3)
        ComboBox2Change();
    else if (page == TabSheet2)
        ApplyTransparentColour();
}

void TIconEditor::followPictureFile() {
    if (Undo.pictureFile() != PictureFile)
        Undo.setPictureFile(PictureFile);
}

void TIconEditor::updateUndoActions() {
    MyUndo->setEnabled(Undo.canUndo());
    MyRedo->setEnabled(Undo.canRedo());
}

void TIconEditor::reportUndo(editor::core::UndoOutcome outcome, int number) {
    if (outcome == editor::core::UndoOutcome::unwritable)
        host_.showMessage("无法写入文件" + Undo.colourFileName(number));
}

void TIconEditor::PushUndo() {
    followPictureFile();
    const int number = UndoPos();
    reportUndo(Undo.PushUndo(ColorBitmap, MaskBitmap), number);
    updateUndoActions();
}

void TIconEditor::UndoStep() {
    followPictureFile();
    (void)Undo.UndoStep(ColorBitmap, MaskBitmap);
    updateUndoActions();
    // A snapshot may be of another size: the view takes the image's size again.
    ComboBox3Change();
}

void TIconEditor::RedoStep() {
    followPictureFile();
    (void)Undo.RedoStep(ColorBitmap, MaskBitmap);
    updateUndoActions();
    ComboBox3Change();
}

void TIconEditor::MyUndoExecute() {
    if (activePage() == TabSheet4)
        UndoStep();
}

void TIconEditor::MyRedoExecute() {
    if (activePage() == TabSheet4)
        RedoStep();
}

void TIconEditor::setPointer(platform::ui::ScreenPoint point) {
    host_.setCursorPos(point);
}

void TIconEditor::clickPointer() {
    host_.clickAtCursor();
}
