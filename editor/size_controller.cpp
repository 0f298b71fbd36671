/*
 * Turns the size page's controls into an icon size and a picture placement. The two sliders hold
 * the chosen width and height; the size list and the equal-sides box work by setting them, and
 * DrawSizePreview reads them back to refresh the box's text, the labels, the swatch and the
 * picture. InitImagesClick must have put a source picture into the session before there is
 * anything to preview. BuildWorkingImages ends the page's work by making the images at the chosen
 * size and moving on.
 */
#include "editor/size_controller.h"

#include "editor/core/source_picture.h"
#include "editor/size_page.h"
#include "editor/size_text_validator.h"
#include "editor/transparency_controller.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/host.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace editor {

// ComboBox1 must already be editable here: lineEdit() is null otherwise, and the validator reads
// its text at once.
SizeController::SizeController(SizePage& page, core::EditorSession& session, PageHost& window,
                               TransparencyController& transparency)
    : page_(page), session_(session), window_(window), transparency_(transparency),
      // Owned by the box's line edit.
      sizeText_(new SizeTextValidator(page.ComboBox1->lineEdit())) {}

core::SizeChoice SizeController::sizeChoice() const {
    core::SizeChoice choice;
    choice.width = page_.TrackBar1->value();
    choice.height = page_.TrackBar2->value();
    choice.stretch = page_.cbStretch->isChecked();
    choice.smooth = page_.cbSmooth->isChecked();
    choice.offsetX = PictureOffsetX;
    choice.offsetY = PictureOffsetY;
    return choice;
}

platform::Expected<void> SizeController::InitImagesClick() {
    session_.followPictureFile();
    // Mode 0 reads and prepares the picture from its file. In another mode the images already in
    // the session are used as they are, which is how an icon with its own alpha comes in.
    if (session_.IconMode == 0) {
        // A picture that cannot be read leaves the window as it was; the
        // caller tells the user.
        auto bytes = platform::files::readFile(session_.PictureFile);
        if (!bytes)
            return bytes.error();
        auto picture = platform::decodeBmp(*bytes);
        if (!picture)
            return picture.error();
        session_.Images.SourceBitmap = std::move(*picture);
        const core::SourcePreparation prepared =
            core::prepareSourcePicture(session_.Images, page_.cbRemoveTrans->isChecked());
        session_.IconMode = prepared.IconMode;
        if (prepared.IconMode == 1)
            page_.cbRemoveTrans->show();
    }
    BuildPreviewBitmap(session_.CanvasColour);

    const core::InitialIconSize size = core::initialIconSize(session_.Images.SourceBitmap);
    // The link goes before the sliders are set. While it is checked, each slider's handler copies
    // its value to the other, so a start of 200 x 120 would end as 120 x 120.
    if (size.clearWidthEqualsHeight)
        page_.cbWeqH->setChecked(false);
    page_.TrackBar1->setValue(size.width);
    page_.TrackBar2->setValue(size.height);
    PictureOffsetX = 0;
    PictureOffsetY = 0;
    // Drawn explicitly because a slider given the value it already has sends no change signal, and
    // a new picture of the same size would not appear.
    DrawSizePreview();
    return {};
}

void SizeController::BuildPreviewBitmap(platform::ColorRef background) {
    core::BuildPreviewBitmap(session_.Images, background);
}

void SizeController::DrawSizePreview() {
    const core::SizeChoice choice = sizeChoice();
    // Written through the validator, which lets this text pass instead of filtering it as typing.
    sizeText_->writeText(QString::fromStdString(core::sizeText(choice.width, choice.height)));
    page_.Lim1width->setText(QCoreApplication::translate("TIconEditor", "宽度: %1").arg(choice.width));
    page_.Lim1height->setText(QCoreApplication::translate("TIconEditor", "高度: %1").arg(choice.height));
    paintSwatch(page_.Shape2, session_.CanvasColour, false);
    BuildPreviewBitmap(session_.CanvasColour);
    Image1Picture =
        core::drawSizePreview(session_.Images.PreviewBitmap, choice, session_.CanvasColour);
    page_.Image1->setBitmap(Image1Picture);
    // The view is as large as the icon, one pixel for one, so Image1MouseUp can use mouse
    // distances as picture distances without scaling.
    page_.Image1->resize(choice.width, choice.height);
    // A side of 0 gives no icon: Next is greyed until both sides are set.
    page_.BitBtn1->setEnabled(core::canBuildAt(choice));
}

void SizeController::BuildWorkingImages() {
    const core::SizeChoice choice = sizeChoice();
    // A side of 0 gives no icon: Next does nothing until both sides are set.
    if (!core::canBuildAt(choice))
        return;
    core::BuildWorkingImages(session_.Images, choice);
    const core::PageMove move = session_.flow.next(session_.IconMode, choice.width, choice.height);
    // The transparency page receives the resized picture before the move to it is applied.
    if (move.shows(core::EditorPage::transparency))
        transparency_.takeResizedPicture(choice.width, choice.height);
    window_.apply(move);
}

void SizeController::TabSheet1Show() {
    window_.setCaptionAndStatus(core::EditorPage::size);
    page_.layoutPicture();
}

void SizeController::TrackBar1Change() {
    // The two handlers call each other through the sliders but settle at once: width 32 to 48 sets
    // the height to 48, whose handler sets the width to 48 again, and an unchanged value sends no
    // signal.
    if (page_.cbWeqH->isChecked())
        page_.TrackBar2->setValue(page_.TrackBar1->value());
    DrawSizePreview();
}

void SizeController::TrackBar2Change() {
    if (page_.cbWeqH->isChecked())
        page_.TrackBar1->setValue(page_.TrackBar2->value());
    DrawSizePreview();
}

// Checking the box makes the height follow the width, so 64 x 32 becomes 64 x 64; unchecking it
// only redraws.
void SizeController::cbWeqHClick() {
    TrackBar1Change();
}

void SizeController::ComboBox1Change() {
    const std::optional<int> side = core::sizeOfItem(page_.ComboBox1->currentIndex());
    if (!side)
        return;
    // Both sides are set because the sliders may be unlinked; when linked, the first call already
    // brings the other side along and the second changes nothing.
    page_.TrackBar2->setValue(*side);
    page_.TrackBar1->setValue(*side);
}

bool SizeController::ComboBox1KeyPress(char key) {
    return core::sizeKeyAllowed(key);
}

void SizeController::cbStretchClick() {
    DrawSizePreview();
    // Smoothing can be chosen only while the picture is stretched.
    page_.cbSmooth->setEnabled(page_.cbStretch->isChecked());
}

void SizeController::cbSmoothClick() {
    DrawSizePreview();
}

void SizeController::cbRemoveTransClick() {
    // Only the user's click on the box, which is shown once a picture with
    // alpha came in.
    if (page_.cbRemoveTrans->isHidden())
        return;
    // Mode 0 sends InitImagesClick back to the file, where the box's new state is taken into
    // account; size and offsets start over as well.
    session_.IconMode = 0;
    // The same picture file again: it was read a moment ago.
    (void)InitImagesClick();
}

void SizeController::Image1MouseDown(int X, int Y) {
    PictureDragging = true;
    PictureDragStartX = X;
    PictureDragStartY = Y;
}

// The offset changes only on release, and only for an unstretched picture: pressed at (10, 10) and
// released at (25, 4), it asks for a move of 15 and -6 from the current offset.
void SizeController::Image1MouseUp(int X, int Y) {
    if (PictureDragging && !page_.cbStretch->isChecked()) {
        const platform::Bitmap& source = session_.Images.SourceBitmap;
        const core::PictureOffset moved = core::movePictureOffset(
            {PictureOffsetX, PictureOffsetY}, X - PictureDragStartX, Y - PictureDragStartY,
            source.width(), source.height(), page_.TrackBar1->value(), page_.TrackBar2->value());
        PictureOffsetX = moved.x;
        PictureOffsetY = moved.y;
    }
    DrawSizePreview();
    PictureDragging = false;
}

void SizeController::Image1DblClick() {
    if (const auto colour = window_.host().chooseColour(session_.CanvasColour))
        session_.CanvasColour = *colour;
    DrawSizePreview();
}

void SizeController::Label2MouseUp() {
    const platform::Bitmap& source = session_.Images.SourceBitmap;
    // The dialog opens on the picture's top-left pixel, or on black when there is no picture; a
    // cancelled choice keeps the canvas colour.
    const platform::ColorRef start = source.empty() ? 0 : source.colour(0, 0);
    if (const auto colour = window_.host().chooseColour(start))
        session_.CanvasColour = *colour;
    DrawSizePreview();
}

void SizeController::BitBtn1Click() {
    BuildWorkingImages();
}

} // namespace editor
