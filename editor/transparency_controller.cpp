/*
 * Keeps one unchanged copy of the resized picture and works out the icon's colour and mask images
 * from it again on every change. takeResizedPicture must come first: it stores the copy, and
 * ApplyTransparentColour reads the check box, key colour and slider, writes the session's images
 * and draws the icon on the pattern. While picking is on, moves over the picture show the screen
 * colour under the pointer and a release makes it the key. The page buttons ask the session's flow
 * for the next move and hand it to the window.
 */
#include "editor/transparency_controller.h"

#include "editor/core/pattern.h"
#include "editor/core/transparent_colour.h"
#include "editor/transparency_page.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/host.h"
#include "resources/editor_pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

namespace editor {

TransparencyController::TransparencyController(TransparencyPage& page,
                                               core::EditorSession& session, PageHost& window)
    : page_(page), session_(session), window_(window) {}

// The copy is taken before ApplyTransparentColour writes to ColorBitmap, so the page holds the
// picture as the size page built it.
void TransparencyController::takeResizedPicture(int width, int height) {
    Image2Picture = session_.Images.ColorBitmap;
    page_.placeImage2(width, height);
    page_.Image2->setBitmap(Image2Picture);
    ApplyTransparentColour();
}

void TransparencyController::ApplyTransparentColour() {
    core::TransparencyChoice choice;
    choice.enabled = page_.CheckBox1->isChecked();
    choice.keyColour = keyColour_;
    choice.similarity = page_.TrackBar5->value();
    // The input is Image2Picture and not the last result, so moving the similarity up and down
    // again does not pile up changes.
    core::ApplyTransparentColour(Image2Picture, choice, session_.Images.ColorBitmap,
                                 session_.Images.MaskBitmap);
    Image3Picture = platform::Bitmap(256, 256, platform::PixelFormat::pf24bit);
    core::DrawIconOnPatternCentred(Image3Picture, session_.BackgroundPattern,
                                   session_.Images.ColorBitmap, session_.Images.MaskBitmap);
    showPicture(page_.Image3, Image3Picture);
}

void TransparencyController::TabSheet2Show() {
    window_.setCaptionAndStatus(core::EditorPage::transparency);
}

// Sets the key and its swatch without working out the icon again; a caller follows it with
// ApplyTransparentColour to make the colour count.
void TransparencyController::setKeyColour(platform::ColorRef colour) {
    keyColour_ = colour;
    paintSwatch(page_.Shape1, colour, true);
}

// Picking stays on as long as the box is checked, so the user may pick several times in a row.
void TransparencyController::CheckBox1Click() {
    const bool on = page_.CheckBox1->isChecked();
    page_.Shape1->setEnabled(on);
    page_.Label9->setEnabled(on);
    page_.TrackBar5->setEnabled(on);
    picking_ = on;
    if (on) {
        // The first key is the picture's top left pixel, often background; without a picture it is
        // 0, black.
        setKeyColour(Image2Picture.empty() ? 0 : Image2Picture.colour(0, 0));
        page_.Image2->setCursor(resources::editorCursor(resources::EditorCursor::GETC));
        Label9Click();
    } else {
        page_.Image2->setCursor(Qt::ArrowCursor);
    }
    ApplyTransparentColour();
}

void TransparencyController::Label9Click() {
    const QPoint origin = page_.Image2->mapToGlobal(QPoint(0, 0));
    window_.host().setCursorPos({origin.x(), origin.y()});
}

void TransparencyController::Image2MouseMove(int X, int Y) {
    if (picking_) {
        platform::ui::Host& host = window_.host();
        // The colour comes from the screen and not from Image2Picture, so a pointer dragged
        // outside the picture still gives one.
        const platform::ColorRef under = host.screenPixel(host.cursorPos());
        QPalette palette = page_.Label9->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(platform::redOf(under), platform::greenOf(under),
                                platform::blueOf(under)));
        page_.Label9->setPalette(palette);
    }
    // The magnifier follows the pointer whether or not a colour is being picked.
    drawMagnifier(X, Y);
}

void TransparencyController::drawMagnifier(int X, int Y) {
    // The picture is W x H and the sliders hold W and H, so the picture
    // pixel under the pointer is (X, Y).
    Image4Picture = platform::Bitmap(128, 128, platform::PixelFormat::pf24bit);
    platform::fillRect(Image4Picture, platform::Rect{0, 0, 128, 128}, 0);
    // The 14 x 14 pixels around the pointer, enlarged; the part outside the
    // picture stays black.
    const platform::Rect source{X - 7, Y - 7, X + 7, Y + 7};
    const platform::Rect inside = source.intersected(platform::boundsOf(Image2Picture));
    if (!inside.empty()) {
        // 14 pixels spread over 128, rounded down. With X = 3 the source runs from -4 to 10 and
        // the inside part starts at 0, so the target's left is 4 * 128 / 14 = 36 and its right is
        // 14 * 128 / 14 = 128.
        const auto scale = [](int offset) { return offset * 128 / 14; };
        const platform::Rect target{scale(inside.left - source.left),
                                    scale(inside.top - source.top),
                                    scale(inside.right - source.left),
                                    scale(inside.bottom - source.top)};
        platform::stretchBlt(Image4Picture, target, Image2Picture, inside,
                             platform::StretchMode::COLORONCOLOR);
    }
    // The pixel under the pointer is at offset 7 and covers 64 to 72, so lines at 67 cross inside
    // it. Inverting keeps them visible on both dark and light pictures.
    platform::drawLine(Image4Picture, 0, 67, 128, 67, platform::PenMode::pmNot);
    platform::drawLine(Image4Picture, 67, 0, 67, 128, platform::PenMode::pmNot);
    showPicture(page_.Image4, Image4Picture);
}

void TransparencyController::Image2MouseUp() {
    if (picking_) {
        platform::ui::Host& host = window_.host();
        setKeyColour(host.screenPixel(host.cursorPos()));
    }
    ApplyTransparentColour();
}

void TransparencyController::TrackBar5Change() {
    ApplyTransparentColour();
}

void TransparencyController::BitBtn4Click() {
    window_.apply(session_.flow.back());
}

// The next page depends on the icon mode and the size, which is read from the working image.
void TransparencyController::BitBtn2Click() {
    const platform::Bitmap& colour = session_.Images.ColorBitmap;
    window_.apply(session_.flow.next(session_.IconMode, colour.width(), colour.height()));
}

} // namespace editor
