// The colour depth page: the preview on copies and the finish.
#include "editor/Unit4.h"

#include "editor/core/depth_conversion.h"
#include "editor/core/pattern.h"
#include "editor/depth_page.h"
#include "platform/ui/bitmap_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

// With nothing selected the index is -1, and choice.item then keeps the default of DepthChoice.
// Preview and finish both take their settings from here, so they cannot differ.
editor::core::DepthChoice TIconEditor::depthChoice() const {
    editor::core::DepthChoice choice;
    if (ComboBox2->currentIndex() >= 0)
        choice.item = ComboBox2->currentIndex();
    choice.alphaThreshold = TBAlpha->value();
    choice.canvasColour = CanvasColour;
    return choice;
}

void TIconEditor::TabSheet3Show() {
    setCaptionAndStatus(TabSheet3);
    TabSheet3->placeImage6();
}

// Shows the icon as the chosen depth would make it, leaving ColorBitmap and MaskBitmap to be
// converted in BitBtn3Click. Picking another depth therefore starts from the full images again.
void TIconEditor::ComboBox2Change() {
    const editor::core::DepthChoice choice = depthChoice();
    const bool alphaControls = editor::core::alphaControlsVisible(ColorBitmap, choice.item);
    cbRemovealpha->setVisible(alphaControls);
    TBAlpha->setVisible(alphaControls);
    const editor::core::ConvertedImages preview =
        editor::core::previewDepth(ColorBitmap, MaskBitmap, choice);
    // A fresh 256 x 256 picture each time, so nothing of the last preview remains. The icon is
    // centred: one 32 wide starts at (256 - 32) / 2 = 112.
    Image6Picture = platform::Bitmap(256, 256, platform::PixelFormat::pf24bit);
    editor::core::DrawIconOnPattern(Image6Picture, BackgroundPattern, preview.mask, preview.colour,
                                    (Image6Picture.width() - ColorBitmap.width()) / 2,
                                    (Image6Picture.height() - ColorBitmap.height()) / 2,
                                    ColorBitmap.width(), ColorBitmap.height());
    Image6->setBitmap(Image6Picture);
}

// The slider is usable only while the box is checked, and each change of the box puts it back to
// the fixed threshold for that state, dropping a value set by hand.
void TIconEditor::cbRemovealphaClick() {
    const bool on = cbRemovealpha->isChecked();
    TBAlpha->setEnabled(on);
    TBAlpha->setValue(on ? editor::core::kAlphaThresholdOn : editor::core::kAlphaThresholdOff);
}

void TIconEditor::TBAlphaChange() {
    ComboBox2Change();
}

void TIconEditor::BitBtn5Click() {
    apply(flow_.back());
}

// Any other kind of move returns before the images are touched. The conversion comes before apply,
// so the move is carried out with the finished images.
void TIconEditor::BitBtn3Click() {
    const editor::core::PageMove move = flow_.finish();
    if (move.kind != editor::core::PageMove::Kind::finish)
        return;
    editor::core::FinishImages(ColorBitmap, MaskBitmap, depthChoice());
    apply(move);
}
