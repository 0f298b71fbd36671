// The transparent colour page: the key colour, the similarity, picking
// from the screen and the magnifier.
#include "editor/Unit4.h"

#include "editor/core/pattern.h"
#include "editor/core/transparent_colour.h"
#include "editor/transparency_page.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"
#include "platform/ui/bitmap_view.h"
#include "resources/editor_pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QSlider>

// Turns a key colour and a similarity into the icon's colour and mask bitmaps and shows the result
// over the background pattern. The check box, the slider and a mouse release over the picture all
// end in ApplyTransparentColour, which works from Image2Picture. While picking_ is set, moving the
// mouse only previews a colour on Label9; the release stores it in keyColour_. The magnifier
// follows the mouse whether or not picking is on.
void TIconEditor::ApplyTransparentColour() {
    editor::core::TransparencyChoice choice;
    choice.enabled = CheckBox1->isChecked();
    choice.keyColour = keyColour_;
    choice.similarity = TrackBar5->value();
    editor::core::ApplyTransparentColour(Image2Picture, choice, ColorBitmap, MaskBitmap);
    // Comes after the rebuild because the preview is drawn from the new ColorBitmap and
    // MaskBitmap.
    Image3Picture = platform::Bitmap(256, 256, platform::PixelFormat::pf24bit);
    editor::core::DrawIconOnPatternCentred(Image3Picture, BackgroundPattern, MaskBitmap,
                                           ColorBitmap);
    showPicture(Image3, Image3Picture);
}

void TIconEditor::TabSheet2Show() {
    setCaptionAndStatus(TabSheet2);
}

// Stores the key and repaints its swatch only; callers run ApplyTransparentColour afterwards to
// bring the bitmaps up to date.
void TIconEditor::setKeyColour(platform::ColorRef colour) {
    keyColour_ = colour;
    paintSwatch(Shape1, colour, true);
}

void TIconEditor::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    Shape1->setEnabled(on);
    Label9->setEnabled(on);
    TrackBar5->setEnabled(on);
    picking_ = on;
    if (on) {
        // Ticking the box starts again from the top-left pixel, replacing a key picked earlier; an
        // empty picture has no pixel to read, so it gets 0.
        setKeyColour(Image2Picture.empty() ? 0 : Image2Picture.colour(0, 0));
        Image2->setCursor(resources::editorCursor(resources::EditorCursor::GETC));
        Label9Click();
    } else {
        Image2->setCursor(Qt::ArrowCursor);
    }
    ApplyTransparentColour();
}

void TIconEditor::Label9Click() {
    const QPoint origin = Image2->mapToGlobal(QPoint(0, 0));
    setPointer({origin.x(), origin.y()});
}

void TIconEditor::Image2MouseMove(int X, int Y) {
    if (picking_) {
        // Read from the screen, not from Image2Picture; X and Y serve only the magnifier.
        const platform::ColorRef under = host_.screenPixel(host_.cursorPos());
        QPalette palette = Label9->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(platform::redOf(under), platform::greenOf(under),
                                platform::blueOf(under)));
        Label9->setPalette(palette);
    }
    drawMagnifier(X, Y);
}

void TIconEditor::drawMagnifier(int X, int Y) {
    // The picture is W x H and the sliders hold W and H, so the picture
    // pixel under the pointer is (X, Y).
    Image4Picture = platform::Bitmap(128, 128, platform::PixelFormat::pf24bit);
    platform::fillRect(Image4Picture, platform::Rect{0, 0, 128, 128}, 0);
    // The 14 x 14 pixels around the pointer, enlarged; the part outside the
    // picture stays black.
    const platform::Rect source{X - 7, Y - 7, X + 7, Y + 7};
    // With the pointer at (2, 3) the source is -5..9 by -4..10, and clipping moves its left and
    // top to 0.
    const platform::Rect inside = source.intersected(platform::boundsOf(Image2Picture));
    if (!inside.empty()) {
        // Multiplying before dividing makes offset 14 land exactly on 128; 128 / 14 first would
        // give 9 and end at 126. A left edge clipped by 5 starts at 45.
        const auto scale = [](int offset) { return offset * 128 / 14; };
        const platform::Rect target{scale(inside.left - source.left),
                                    scale(inside.top - source.top),
                                    scale(inside.right - source.left),
                                    scale(inside.bottom - source.top)};
        platform::stretchBlt(Image4Picture, target, Image2Picture, inside,
                             platform::StretchMode::COLORONCOLOR);
    }
    // The pointer's pixel covers 64 to 73 in the enlargement, so lines at 67 cross inside it.
    // Inverting keeps them visible on black and on white.
    platform::drawLine(Image4Picture, 0, 67, 128, 67, platform::PenMode::pmNot);
    platform::drawLine(Image4Picture, 67, 0, 67, 128, platform::PenMode::pmNot);
    showPicture(Image4, Image4Picture);
}

void TIconEditor::Image2MouseUp() {
    if (picking_)
        setKeyColour(host_.screenPixel(host_.cursorPos()));
    ApplyTransparentColour();
}

void TIconEditor::TrackBar5Change() {
    ApplyTransparentColour();
}

void TIconEditor::BitBtn4Click() {
    apply(flow_.back());
}

void TIconEditor::BitBtn2Click() {
    apply(flow_.next(IconMode, ColorBitmap.width(), ColorBitmap.height()));
}
