// The pixel editing page: the zoomed view, the pen, the fill, the paint
// colour and the keyboard's pointer.
#include "editor/Unit4.h"

#include "editor/core/mask.h"
#include "editor/core/pattern.h"
#include "editor/core/zoom.h"
#include "editor/pixel_page.h"
#include "platform/core/imaging/canvas.h"
#include "platform/ui/bitmap_view.h"
#include "resources/editor_pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolButton>

namespace {

// The grey checker's level at a pixel of the swatch (its red byte; the
// checker is grey).
int greyLevel(const platform::Bitmap& checker, int x, int y) {
    // Without a checker the swatch is mixed with white, and the remainders below never divide by a
    // width or height of 0.
    if (checker.empty())
        return 255;
    // The checker repeats over the swatch: in one 16 wide, x = 20 reads column 4.
    return checker.pixel(x % checker.width(), y % checker.height()).red;
}

} // namespace

editor::core::PaintChoice TIconEditor::paintChoice() const {
    editor::core::PaintChoice paint;
    paint.colour = PaintColour;
    paint.alpha = tbColorAlpha->value();
    paint.transparent = CBTransC->isChecked();
    return paint;
}

// Fits the picture to the scroll box, then starts the page with no tool and full opacity. The
// fitted zoom only serves to choose an item; ComboBox3Change takes Zoom from the box's text again
// and builds the view.
void TIconEditor::TabSheet4Show() {
    setCaptionAndStatus(TabSheet4);
    Image7->move(0, 0);
    // This is the room without scroll bars, so bars left from an earlier zoom do not make the fit
    // smaller.
    const QSize client = ScrollBox1->maximumViewportSize();
    Zoom = static_cast<float>(editor::core::fittedZoom(client.width(), client.height(),
                                                       ColorBitmap.width(), ColorBitmap.height()));
    const std::optional<int> item = editor::core::zoomItemFor(static_cast<int>(Zoom));
    // An index of -1 means that no item matches the fitted zoom.
    ComboBox3->setCurrentIndex(item.value_or(-1));
    ComboBox3Change();
    SBFill2Click();
    tbColorAlpha->setValue(255);
    // Called directly because a slider already at 255 signals no change, and the swatch also
    // depends on the new picture's format.
    tbColorAlphaChange();
    const bool withAlpha = ColorBitmap.pixelFormat() == platform::PixelFormat::pf32bit;
    Label8->setVisible(withAlpha);
    tbColorAlpha->setVisible(withAlpha);
}

void TIconEditor::ComboBox3Change() {
    Zoom = editor::core::zoomFromText(ComboBox3->currentText().toStdString());
    const editor::core::ViewSize size =
        editor::core::zoomedSize(ColorBitmap.width(), ColorBitmap.height(), Zoom);
    // The display format, which the view shows from the picture's own rows.
    image7Picture_ =
        std::make_shared<platform::Bitmap>(size.width, size.height, platform::PixelFormat::pfDevice);
    // The new view is drawn whole, so there is no inverted footprint left to take away.
    footprintArea_ = {};
    // The scroll box centres a view smaller than itself and scrolls a larger one.
    Image7->resize(std::max(1, size.width), std::max(1, size.height));
    DrawEditView(Zoom);
}

void TIconEditor::DrawEditView(float z) {
    const editor::core::ViewSize size =
        editor::core::zoomedSize(MaskBitmap.width(), MaskBitmap.height(), z);
    editor::core::DrawIconOnPattern(*image7Picture_, BackgroundPattern, MaskBitmap, ColorBitmap,
                                    0, 0, size.width, size.height);
    // The view shares this bitmap. DrawEditViewArea later draws into the same one and only has to
    // ask for a repaint of the part.
    Image7->setBitmap(std::shared_ptr<const platform::Bitmap>(image7Picture_));
}

// Turns image pixels into view pixels, rounding down. At zoom 8 the area {3, 2, 5, 4} becomes {24,
// 16, 40, 32}. Edges are scaled rather than widths, so neighbouring areas meet without a gap at a
// fractional zoom too.
platform::Rect TIconEditor::viewRectOf(const platform::Rect& imageArea) const {
    const auto at = [this](int v) { return static_cast<int>(static_cast<float>(v) * Zoom); };
    return platform::Rect{at(imageArea.left), at(imageArea.top), at(imageArea.right),
                          at(imageArea.bottom)};
}

// Draws one area of the image again, given in image pixels. It may reach past the picture, as the
// pen's square does at the border, and is cut to it here. An empty area draws nothing, so callers
// pass footprintArea_ without asking whether a footprint is on view.
void TIconEditor::DrawEditViewArea(const platform::Rect& area) {
    const platform::Rect image = area.intersected(platform::boundsOf(ColorBitmap))
                                     .intersected(platform::boundsOf(MaskBitmap));
    const platform::Rect view = viewRectOf(image).intersected(platform::boundsOf(*image7Picture_));
    if (image.empty() || view.empty())
        return;
    // The area's own images, drawn on the pattern as it lies under the area.
    platform::Bitmap colour(image.width(), image.height(), ColorBitmap.pixelFormat());
    platform::bitBlt(colour, 0, 0, image.width(), image.height(), ColorBitmap, image.left, image.top);
    // A 32-bit image with alpha anywhere is drawn by its alpha everywhere;
    // an area without alpha of its own would be drawn through the mask.
    if (ColorBitmap.hasAlpha() && !colour.hasAlpha()) {
        DrawEditView(Zoom);
        return;
    }
    platform::Bitmap mask = editor::core::makeMask(image.width(), image.height());
    platform::bitBlt(mask, 0, 0, image.width(), image.height(), MaskBitmap, image.left, image.top);
    // The part is drawn from its own corner, so the pattern is shifted to match the whole view.
    // With a 16 wide pattern and view.left = 24, column 0 takes pattern column 24 % 16 = 8;
    // unshifted, the part would show a seam.
    platform::Bitmap pattern = BackgroundPattern;
    if (!pattern.empty())
        for (int y = 0; y < pattern.height(); ++y)
            for (int x = 0; x < pattern.width(); ++x)
                pattern.setPixel(x, y,
                                 BackgroundPattern.pixel((x + view.left) % pattern.width(),
                                                         (y + view.top) % pattern.height()));
    platform::Bitmap part(view.width(), view.height(), image7Picture_->pixelFormat());
    editor::core::DrawIconOnPattern(part, pattern, mask, colour, 0, 0, view.width(), view.height());
    platform::bitBlt(*image7Picture_, view.left, view.top, view.width(), view.height(), part, 0, 0);
    Image7->updateArea(view);
}

// The state without a tool: plain arrow cursor, and the sliders and labels of both tools off.
void TIconEditor::SBFill2Click() {
    SBFill2->setChecked(true);
    Image7->setCursor(Qt::ArrowCursor);
    for (QWidget* control : std::initializer_list<QWidget*>{Label4, TBAllowance, Label6, TBPenSize})
        control->setEnabled(false);
}

void TIconEditor::chooseTool(QToolButton* tool, const QCursor& cursor, QLabel* label,
                             QSlider* slider, std::string_view status) {
    // Always through the no-tool state, so only the chosen tool's slider is on.
    SBFill2Click();
    Image7->setCursor(cursor);
    // The focus goes to IVfocus so that the arrow keys and Space work the pointer instead of the
    // button just pressed.
    IVfocus->setFocus();
    label->setEnabled(true);
    slider->setEnabled(true);
    tool->setChecked(true);
    // The length is passed along because a string_view need not end in a null character.
    StatusLine->setText(QString::fromUtf8(status.data(), static_cast<qsizetype>(status.size())));
}

void TIconEditor::SBFill1Click() {
    chooseTool(SBFill1, resources::editorCursor(resources::EditorCursor::FillC), Label4,
               TBAllowance, editor::core::kFillToolStatus);
}

void TIconEditor::SBPenClick() {
    chooseTool(SBPen, QCursor(Qt::CrossCursor), Label6, TBPenSize, editor::core::kPenToolStatus);
}

// The new size is not stored here: the next press or move reads the slider. Giving the focus away
// keeps the arrow keys from moving the slider further.
void TIconEditor::TBPenSizeChange() {
    IVfocus->setFocus();
}

void TIconEditor::TBAllowanceChange() {
    IVfocus->setFocus();
}

// Lets the keyboard do the mouse's work: arrows move the pointer, and Space or Enter clicks where
// it stands. Returns true for a key it used and false for any other.
bool TIconEditor::IVfocusKeyDown(int key) {
    // An arrow moves the pointer by one pixel of the image on view, so the
    // keys step from pixel to pixel whatever the zoom.
    const int step = std::max(1, static_cast<int>(Zoom));
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        clickPointer();
        return true;
    default:
        return false;
    }
    const platform::ui::ScreenPoint at = host_.cursorPos();
    setPointer({at.x + dx, at.y + dy});
    return true;
}

void TIconEditor::Image7MouseDown(int X, int Y) {
    const editor::core::ImagePosition at = editor::core::imagePositionAt(X, Y, Zoom);
    if (SBPen->isChecked()) {
        // The position is read before the edit, which gets the undo store and may move it;
        // reportUndo needs the number from before.
        const int number = UndoPos();
        const int size = TBPenSize->value();
        reportUndo(stroke_.press(Undo, ColorBitmap, MaskBitmap, at, paintChoice(),
                                 editor::core::penRadius(size)),
                   number);
        updateUndoActions();
        // The pen changes its square only (and the footprint goes).
        DrawEditViewArea(footprintArea_);
        footprintArea_ = {};
        // The square reaches size - 1 pixels to each side of the pressed one, with right and
        // bottom exclusive. Size 3 at x = 10 gives 8 to 13, which is columns 8 to 12.
        DrawEditViewArea({at.x - size + 1, at.y - size + 1, at.x + size, at.y + size});
        return;
    }
    if (SBFill1->isChecked()) {
        const int number = UndoPos();
        const editor::core::FillEdit edit = editor::core::fillAt(
            Undo, filler_, ColorBitmap, MaskBitmap, at, paintChoice(), TBAllowance->value());
        reportUndo(edit.snapshot, number);
        updateUndoActions();
        // The fill changes its region only.
        DrawEditViewArea(footprintArea_);
        footprintArea_ = {};
        DrawEditViewArea(edit.changed);
        return;
    }
    // With neither tool chosen a press changes no pixel, and the whole view is drawn again.
    updateUndoActions();
    DrawEditView(Zoom);
}

// With the pen chosen, a move either continues the stroke or shows where the pen would paint.
// Moves are ignored while Image8 is picking a colour, and one that arrives during another is
// dropped, since both would change the footprint and the view's bitmap.
void TIconEditor::Image7MouseMove(int X, int Y) {
    if (Image8Tag == 1 || InMouseMove)
        return;
    InMouseMove = true;
    if (SBPen->isChecked()) {
        const editor::core::ImagePosition at = editor::core::imagePositionAt(X, Y, Zoom);
        // Only what changed is drawn again: the footprint shown last, and
        // the pen's square.
        const int size = TBPenSize->value();
        const platform::Rect square{at.x - size + 1, at.y - size + 1, at.x + size, at.y + size};
        // The old footprint goes first. It exists only in the view's bitmap, so drawing its area
        // from the images again removes it.
        DrawEditViewArea(footprintArea_);
        footprintArea_ = {};
        if (stroke_.penDown()) {
            stroke_.move(ColorBitmap, MaskBitmap, at);
            DrawEditViewArea(square);
        } else {
            // The pen's footprint, inverted (outline and inside).
            const platform::Rect footprint =
                editor::core::penFootprint(at.x, at.y, size, Zoom)
                    .intersected(platform::boundsOf(*image7Picture_));
            for (int y = footprint.top; y < footprint.bottom; ++y)
                for (int x = footprint.left; x < footprint.right; ++x)
                    platform::plotPixel(*image7Picture_, x, y, platform::PenMode::pmNot);
            Image7->updateArea(footprint);
            // Kept as the square in image pixels, the unit DrawEditViewArea takes, and not as the
            // footprint, which is in view pixels.
            footprintArea_ = square;
        }
    }
    InMouseMove = false;
}

void TIconEditor::Image7MouseUp() {
    stroke_.release();
}

// Cancelling the dialog keeps the old colour, but solid paint is selected either way.
void TIconEditor::Shape44MouseUp() {
    if (const auto colour = host_.chooseColour(PaintColour)) {
        PaintColour = *colour;
        tbColorAlpha->setValue(255);
        // With the slider already at 255, setValue signals nothing and the swatch would keep the
        // old colour.
        tbColorAlphaChange();
    }
    CBSolidC->setChecked(true);
    IVfocus->setFocus();
}

// Paints the swatch as the colour will look: plain for an image without alpha or at full opacity,
// otherwise mixed with the grey checker.
void TIconEditor::tbColorAlphaChange() {
    const int alpha = tbColorAlpha->value();
    const bool withAlpha = ColorBitmap.pixelFormat() == platform::PixelFormat::pf32bit;
    const platform::Bitmap& checker = patternPictures_[4];
    for (int y = 0; y < Shape44Picture.height(); ++y) {
        for (int x = 0; x < Shape44Picture.width(); ++x) {
            if (!withAlpha || alpha >= 255) {
                Shape44Picture.setColour(x, y, PaintColour);
                continue;
            }
            const int grey = greyLevel(checker, x, y);
            const auto mix = [&](int channel) {
                // The weights add up to 255, so the result stays within 0 to 255 and fits the
                // byte. Channel 200 at alpha 128 over grey 100 gives (25600 + 12700) / 255 = 150.
                return static_cast<std::uint8_t>((channel * alpha + grey * (255 - alpha)) / 255);
            };
            Shape44Picture.setColour(x, y, platform::rgb(mix(platform::redOf(PaintColour)),
                                                         mix(platform::greenOf(PaintColour)),
                                                         mix(platform::blueOf(PaintColour))));
        }
    }
    Shape44->setBitmap(Shape44Picture);
    CBSolidC->setChecked(true);
}

// Image8Tag is 1 from press to release and marks a pick in progress; the moves in between read the
// colour. The override cursor holds for the whole application, so it stays while the pointer is
// outside the window.
void TIconEditor::Image8MouseDown() {
    Image8Tag = 1;
    QApplication::setOverrideCursor(resources::editorCursor(resources::EditorCursor::GETC));
}

void TIconEditor::Image8MouseMove() {
    if (Image8Tag != 1)
        return;
    PaintColour = host_.screenPixel(host_.cursorPos());
    tbColorAlphaChange();
}

void TIconEditor::Image8MouseUp() {
    // Override cursors are stacked, so one is taken off only if the press put it on.
    if (Image8Tag == 1)
        QApplication::restoreOverrideCursor();
    Image8Tag = 0;
    CBSolidC->setChecked(true);
}

void TIconEditor::TransImageClick() {
    CBTransC->setChecked(true);
    IVfocus->setFocus();
}

void TIconEditor::BitBtn7Click() {
    apply(flow_.back());
}

void TIconEditor::BitBtn6Click() {
    if (const std::optional<int> item = editor::core::depthItemFor(ColorBitmap))
        ComboBox2->setCurrentIndex(*item);
    apply(flow_.next(IconMode, ColorBitmap.width(), ColorBitmap.height()));
    // Called directly, since choosing the item the box already has signals no change and the depth
    // page would keep its earlier preview.
    ComboBox2Change();
}
