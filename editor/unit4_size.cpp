// The size and area page: InitImagesClick, the size preview and the
// building of the working images.
#include "editor/Unit4.h"

#include "editor/core/mask.h"
#include "editor/core/pattern.h"
#include "editor/core/size_area.h"
#include "editor/core/source_picture.h"
#include "editor/core/transparent_colour.h"
#include "editor/size_page.h"
#include "editor/transparency_page.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

// Gathers the controls' present values in one place, so the preview and the working images are
// made from the same choice.
editor::core::SizeChoice TIconEditor::sizeChoice() const {
    editor::core::SizeChoice choice;
    choice.width = TrackBar1->value();
    choice.height = TrackBar2->value();
    choice.stretch = cbStretch->isChecked();
    choice.smooth = cbSmooth->isChecked();
    choice.offsetX = PictureOffsetX;
    choice.offsetY = PictureOffsetY;
    return choice;
}

// Mode 0 reads the file and lets the preparation decide the mode; in any other mode the source
// already held is used. Either way the preview, size and offset start afresh.
platform::Expected<void> TIconEditor::InitImagesClick() {
    followPictureFile();
    if (IconMode == 0) {
        // A picture that cannot be read leaves the window as it was; the
        // caller tells the user.
        auto bytes = platform::files::readFile(PictureFile);
        if (!bytes)
            return bytes.error();
        auto picture = platform::decodeBmp(*bytes);
        if (!picture)
            return picture.error();
        // The old source is replaced only once reading and decoding have both succeeded.
        SourceBitmap = std::move(*picture);
        const editor::core::SourcePreparation prepared =
            editor::core::prepareSourcePicture(Images, cbRemoveTrans->isChecked());
        IconMode = prepared.IconMode;
        if (prepared.IconMode == 1)
            cbRemoveTrans->show();
    }
    BuildPreviewBitmap(CanvasColour);

    const editor::core::InitialIconSize size = editor::core::initialIconSize(SourceBitmap);
    // Must come before the sliders are set. With the box still checked, a 48 x 32 start would put
    // 48 in both sliders and then 32 in both, ending at 32 x 32.
    if (size.clearWidthEqualsHeight)
        cbWeqH->setChecked(false);
    TrackBar1->setValue(size.width);
    TrackBar2->setValue(size.height);
    PictureOffsetX = 0;
    PictureOffsetY = 0;
    // Needed even after the slider changes: they signal nothing when the values stay the same, and
    // the offsets were reset after them.
    DrawSizePreview();
    return {};
}

void TIconEditor::BuildPreviewBitmap(platform::ColorRef background) {
    editor::core::BuildPreviewBitmap(Images, background);
}

void TIconEditor::DrawSizePreview() {
    const editor::core::SizeChoice choice = sizeChoice();
    ComboBox1->setEditText(QString::fromStdString(editor::core::sizeText(choice.width, choice.height)));
    Lim1width->setText(QStringLiteral("宽度: %1").arg(choice.width));
    Lim1height->setText(QStringLiteral("高度: %1").arg(choice.height));
    paintSwatch(Shape2, CanvasColour, false);
    BuildPreviewBitmap(CanvasColour);
    Image1Picture = editor::core::drawSizePreview(PreviewBitmap, choice, CanvasColour);
    Image1->setBitmap(Image1Picture);
    // One view pixel stands for one icon pixel, so the mouse distances in Image1MouseUp can be
    // used as offsets directly.
    Image1->resize(choice.width, choice.height);
}

void TIconEditor::BuildWorkingImages() {
    const editor::core::SizeChoice choice = sizeChoice();
    // A side of 0 gives no icon: Next does nothing until both sides are set.
    if (!editor::core::canBuildAt(choice))
        return;
    editor::core::BuildWorkingImages(Images, choice);
    const editor::core::PageMove move = flow_.next(IconMode, choice.width, choice.height);
    // The transparency page is filled before the move is applied, so it has its picture when it
    // appears. Image2Picture keeps the picture as built here, for the transparency step to start
    // from.
    if (move.shows(editor::core::EditorPage::transparency)) {
        Image2Picture = ColorBitmap;
        TabSheet2->placeImage2(choice.width, choice.height);
        Image2->setBitmap(Image2Picture);
        ApplyTransparentColour();
    }
    apply(move);
}

void TIconEditor::TabSheet1Show() {
    setCaptionAndStatus(TabSheet1);
    TabSheet1->layoutPicture();
}

// With the sides tied, each slider sets the other. This ends by itself, because a slider given the
// value it already has signals no change.
void TIconEditor::TrackBar1Change() {
    if (cbWeqH->isChecked())
        TrackBar2->setValue(TrackBar1->value());
    DrawSizePreview();
}

void TIconEditor::TrackBar2Change() {
    if (cbWeqH->isChecked())
        TrackBar1->setValue(TrackBar2->value());
    DrawSizePreview();
}

// Checking the box makes the height follow the width; unchecking it only draws the preview again.
void TIconEditor::cbWeqHClick() {
    TrackBar1Change();
}

// An entry that stands for no size leaves the sliders alone. Otherwise both are set, so the result
// is square whether or not the sides are tied.
void TIconEditor::ComboBox1Change() {
    const std::optional<int> side = editor::core::sizeOfItem(ComboBox1->currentIndex());
    if (!side)
        return;
    TrackBar2->setValue(*side);
    TrackBar1->setValue(*side);
}

bool TIconEditor::ComboBox1KeyPress(char key) {
    return editor::core::sizeKeyAllowed(key);
}

void TIconEditor::cbStretchClick() {
    DrawSizePreview();
    // Smoothing can be chosen only while the picture is stretched.
    cbSmooth->setEnabled(cbStretch->isChecked());
}

void TIconEditor::cbSmoothClick() {
    DrawSizePreview();
}

void TIconEditor::cbRemoveTransClick() {
    // Only the user's click on the box, which is shown once a picture with
    // alpha came in.
    if (cbRemoveTrans->isHidden())
        return;
    // Mode 0 makes InitImagesClick read the file again, so that the box's new state is applied to
    // the full picture and not to one already prepared. The size and offset are reset with it.
    IconMode = 0;
    // The same picture file again: it was read a moment ago.
    (void)InitImagesClick();
}

void TIconEditor::Image1MouseDown(int X, int Y) {
    PictureDragging = true;
    PictureDragStartX = X;
    PictureDragStartY = Y;
}

// A drag moves the picture within the icon by the distance from press to release: from (10, 10) to
// (15, 7) is 5 right and 3 up. A stretched picture keeps its offset.
void TIconEditor::Image1MouseUp(int X, int Y) {
    if (PictureDragging && !cbStretch->isChecked()) {
        const editor::core::PictureOffset moved = editor::core::movePictureOffset(
            {PictureOffsetX, PictureOffsetY}, X - PictureDragStartX, Y - PictureDragStartY,
            SourceBitmap.width(), SourceBitmap.height(), TrackBar1->value(), TrackBar2->value());
        PictureOffsetX = moved.x;
        PictureOffsetY = moved.y;
    }
    DrawSizePreview();
    PictureDragging = false;
}

void TIconEditor::Image1DblClick() {
    if (const auto colour = host_.chooseColour(CanvasColour))
        CanvasColour = *colour;
    DrawSizePreview();
}

// The dialog opens on the source's top left pixel, or on black without a source; cancelling keeps
// the canvas colour.
void TIconEditor::Label2MouseUp() {
    const platform::ColorRef start = SourceBitmap.empty() ? 0 : SourceBitmap.colour(0, 0);
    if (const auto colour = host_.chooseColour(start))
        CanvasColour = *colour;
    DrawSizePreview();
}

void TIconEditor::BitBtn1Click() {
    BuildWorkingImages();
}
