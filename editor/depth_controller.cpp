/*
 * Runs the page where the icon's depth is picked, turning its controls into a DepthChoice. The
 * preview is a separate image made from the session's, and only the finishing step hands the
 * working images over to be converted. Both read their settings through depthChoice, so they go by
 * the same item, threshold and canvas colour.
 */
#include "editor/depth_controller.h"

#include "editor/core/pattern.h"
#include "editor/depth_page.h"
#include "platform/ui/bitmap_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace editor {

DepthController::DepthController(DepthPage& page, core::EditorSession& session, PageHost& window)
    : page_(page), session_(session), window_(window) {}

core::DepthChoice DepthController::depthChoice() const {
    core::DepthChoice choice;
    // Qt gives -1 when nothing is selected; the choice then keeps its default item.
    if (page_.ComboBox2->currentIndex() >= 0)
        choice.item = page_.ComboBox2->currentIndex();
    choice.alphaThreshold = page_.TBAlpha->value();
    choice.canvasColour = session_.CanvasColour;
    return choice;
}

void DepthController::preselectDepth() {
    // Qt signals an index change only when the index differs, so choosing the item already current
    // does not by itself cause a redraw.
    if (const std::optional<int> item = core::depthItemFor(session_.Images.ColorBitmap))
        page_.ComboBox2->setCurrentIndex(*item);
}

void DepthController::TabSheet3Show() {
    window_.setCaptionAndStatus(core::EditorPage::depth);
    page_.placeImage6();
}

void DepthController::ComboBox2Change() {
    const platform::Bitmap& colour = session_.Images.ColorBitmap;
    const core::DepthChoice choice = depthChoice();
    const bool alphaControls = core::alphaControlsVisible(colour, choice.item);
    page_.cbRemovealpha->setVisible(alphaControls);
    page_.TBAlpha->setVisible(alphaControls);
    const platform::IconImage preview =
        core::previewDepth(colour, session_.Images.MaskBitmap, choice);
    Image6Picture = platform::Bitmap(256, 256, platform::PixelFormat::pf24bit);
    // Half the spare room on each side centres the icon: a 48-pixel side starts at (256 - 48) / 2
    // = 104, a 256-pixel side at 0.
    core::DrawIconOnPattern(Image6Picture, session_.BackgroundPattern, preview.colour(),
                            preview.mask(), (Image6Picture.width() - colour.width()) / 2,
                            (Image6Picture.height() - colour.height()) / 2, colour.width(),
                            colour.height());
    page_.Image6->setBitmap(Image6Picture);
}

void DepthController::cbRemovealphaClick() {
    const bool on = page_.cbRemovealpha->isChecked();
    page_.TBAlpha->setEnabled(on);
    // Disabling a slider does not stop setValue, so unchecking the box still moves the threshold
    // to its off value.
    page_.TBAlpha->setValue(on ? core::kAlphaThresholdOn : core::kAlphaThresholdOff);
}

void DepthController::TBAlphaChange() {
    ComboBox2Change();
}

void DepthController::BitBtn5Click() {
    window_.apply(session_.flow.back());
}

void DepthController::BitBtn3Click() {
    // The flow is asked first, so any move other than finish leaves the images unconverted.
    const core::PageMove move = session_.flow.finish();
    if (move.kind != core::PageMove::Kind::finish)
        return;
    core::FinishImages(session_.Images.ColorBitmap, session_.Images.MaskBitmap, depthChoice());
    window_.apply(move);
}

} // namespace editor
