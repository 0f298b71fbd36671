/*
 * Turns the pixel page's input into tool steps on the session's images and shows the result. A
 * press or move on the view becomes an image position, goes to the current tool with the settings
 * read from the controls, and comes back as a step that redraw uses to update as little of the
 * view as it can. Zoom, PaintColour and the current tool are the state the handlers share. The
 * paint swatch is drawn apart from the view, by tbColorAlphaChange.
 */
#include "editor/pixel_controller.h"

#include "editor/core/paint_swatch.h"
#include "editor/depth_controller.h"
#include "editor/pixel_page.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/host.h"
#include "resources/editor_pictures.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>

namespace editor {

PixelController::PixelController(PixelPage& page, core::EditorSession& session, PageHost& window,
                                 DepthController& depth, const platform::Bitmap& checker)
    : Shape44Picture(16, 16, platform::PixelFormat::pf24bit), page_(page), session_(session),
      window_(window), depth_(depth), checker_(checker) {}

// Read from the controls afresh at each press and move, so a slider moved between two events
// counts from the next one on.
core::ToolSettings PixelController::toolSettings() const {
    core::ToolSettings settings;
    settings.paint.colour = PaintColour;
    settings.paint.alpha = page_.tbColorAlpha->value();
    settings.paint.transparent = page_.CBTransC->isChecked();
    settings.penSize = page_.TBPenSize->value();
    settings.tolerance = page_.TBAllowance->value();
    return settings;
}

void PixelController::TabSheet4Show() {
    window_.setCaptionAndStatus(core::EditorPage::pixel);
    const platform::Bitmap& colour = session_.Images.ColorBitmap;
    page_.Image7->move(0, 0);
    // The viewport's size as if no scroll bars were shown, so the fit does not depend on bars left
    // by the previous view.
    const QSize client = page_.ScrollBox1->maximumViewportSize();
    Zoom = static_cast<float>(
        core::fittedZoom(client.width(), client.height(), colour.width(), colour.height()));
    const std::optional<int> item = core::zoomItemFor(static_cast<int>(Zoom));
    // The fitted zoom takes effect through the list: ComboBox3Change reads Zoom back from the text
    // of the item chosen here. It is called directly because Qt signals no change when the index
    // stays the same. The same holds for setValue(255) and tbColorAlphaChange below.
    page_.ComboBox3->setCurrentIndex(item.value_or(-1));
    ComboBox3Change();
    SBFill2Click();
    page_.tbColorAlpha->setValue(255);
    tbColorAlphaChange();
    const bool withAlpha = colour.pixelFormat() == platform::PixelFormat::pf32bit;
    page_.Label8->setVisible(withAlpha);
    page_.tbColorAlpha->setVisible(withAlpha);
}

void PixelController::ComboBox3Change() {
    Zoom = core::zoomFromText(page_.ComboBox3->currentText().toStdString());
    const platform::Bitmap& colour = session_.Images.ColorBitmap;
    // The view must have its new size before Image7 is resized from it and before anything is
    // drawn; the widget stays at least 1 x 1.
    view_.resize(colour.width(), colour.height(), Zoom);
    // The scroll box centres a view smaller than itself and scrolls a larger one.
    page_.Image7->resize(std::max(1, view_.picture()->width()),
                         std::max(1, view_.picture()->height()));
    DrawEditView(Zoom);
}

void PixelController::DrawEditView(float z) {
    view_.drawWhole(session_.Images, session_.BackgroundPattern, z);
    page_.Image7->setBitmap(std::shared_ptr<const platform::Bitmap>(view_.picture()));
}

// A whole redraw hands the picture over again; a partial one only has the widget repaint its area,
// as the widget already shares that picture. An empty area needs nothing.
void PixelController::show(const core::PixelView::Drawn& drawn) {
    if (drawn.whole)
        page_.Image7->setBitmap(std::shared_ptr<const platform::Bitmap>(view_.picture()));
    else if (!drawn.area.empty())
        page_.Image7->updateArea(drawn.area);
}

// A step asking for a full redraw ends there, without showing a footprint. Otherwise the order
// counts: the old footprint goes first, then the changed pixels are drawn, and the new footprint
// comes last so that the drawing does not cover it.
void PixelController::redraw(const core::ToolStep& step) {
    if (step.redrawAll) {
        DrawEditView(Zoom);
        return;
    }
    if (step.changed.empty() && !step.footprint)
        return;
    // Only what changed is drawn again: the footprint shown last, and what
    // the tool wrote or the footprint it shows now.
    show(view_.hideFootprint(session_.Images, session_.BackgroundPattern, Zoom));
    if (!step.changed.empty())
        show(view_.drawArea(session_.Images, session_.BackgroundPattern, Zoom, step.changed));
    if (step.footprint)
        page_.Image7->updateArea(view_.showFootprint(*step.footprint, Zoom));
}

// The old tool gets the same release as on a mouse up, so a stroke does not stay open when the
// tool changes. tool_ starts at none_ and is only ever set from a reference, so it is not null.
void PixelController::selectTool(core::PixelTool& tool) {
    tool_->release();
    tool_ = &tool;
}

// The state without a tool: checking this hidden button lifts the two visible ones through their
// exclusive group, and both sliders go off.
void PixelController::SBFill2Click() {
    page_.SBFill2->setChecked(true);
    selectTool(none_);
    page_.Image7->setCursor(Qt::ArrowCursor);
    for (QWidget* control : std::initializer_list<QWidget*>{page_.Label4, page_.TBAllowance,
                                                            page_.Label6, page_.TBPenSize})
        control->setEnabled(false);
}

void PixelController::chooseTool(QToolButton* button, core::PixelTool& tool,
                                 const QCursor& cursor, QLabel* label, QSlider* slider,
                                 std::string_view status) {
    // Always through the no-tool state, so only the chosen tool's slider is on.
    SBFill2Click();
    page_.Image7->setCursor(cursor);
    page_.IVfocus->setFocus();
    label->setEnabled(true);
    slider->setEnabled(true);
    button->setChecked(true);
    selectTool(tool);
    window_.setStatus(status);
}

void PixelController::SBFill1Click() {
    chooseTool(page_.SBFill1, fill_, resources::editorCursor(resources::EditorCursor::FillC),
               page_.Label4, page_.TBAllowance, core::kFillToolStatus);
}

void PixelController::SBPenClick() {
    chooseTool(page_.SBPen, pen_, QCursor(Qt::CrossCursor), page_.Label6, page_.TBPenSize,
               core::kPenToolStatus);
}

// The new size needs no storing, as toolSettings reads the slider. Focus returns to IVfocus so
// that the arrow keys move the pointer again and not the slider.
void PixelController::TBPenSizeChange() {
    page_.IVfocus->setFocus();
}

void PixelController::TBAllowanceChange() {
    page_.IVfocus->setFocus();
}

bool PixelController::IVfocusKeyDown(int key) {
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
        window_.host().clickAtCursor();
        return true;
    default:
        return false;
    }
    platform::ui::Host& host = window_.host();
    const platform::ui::ScreenPoint at = host.cursorPos();
    host.setCursorPos({at.x + dx, at.y + dy});
    return true;
}

// The outcome of the snapshot is reported on each press, whichever tool is current, and before the
// view is redrawn.
void PixelController::Image7MouseDown(int X, int Y) {
    const core::ToolStep step = tool_->press(session_.Images, session_.Undo,
                                             core::imagePositionAt(X, Y, Zoom), toolSettings());
    window_.undoTaken(step.snapshot, step.snapshotNumber);
    redraw(step);
}

void PixelController::Image7MouseMove(int X, int Y) {
    // Moves are ignored while the eyedropper is down. InMouseMove drops a move that arrives while
    // an earlier one is still being handled.
    if (Image8Tag == 1 || InMouseMove)
        return;
    InMouseMove = true;
    redraw(tool_->move(session_.Images, core::imagePositionAt(X, Y, Zoom), toolSettings()));
    InMouseMove = false;
}

void PixelController::Image7MouseUp() {
    tool_->release();
}

void PixelController::Image7MouseLeave() {
    show(view_.hideFootprint(session_.Images, session_.BackgroundPattern, Zoom));
}

// A cancelled dialog keeps the colour and alpha, while a chosen colour starts opaque. Solid paint
// is selected in both cases.
void PixelController::Shape44MouseUp() {
    if (const auto colour = window_.host().chooseColour(PaintColour)) {
        PaintColour = *colour;
        page_.tbColorAlpha->setValue(255);
        tbColorAlphaChange();
    }
    page_.CBSolidC->setChecked(true);
    page_.IVfocus->setFocus();
}

// Also selects solid paint, so changing the alpha or picking a colour ends painting with
// transparency.
void PixelController::tbColorAlphaChange() {
    const bool withAlpha =
        session_.Images.ColorBitmap.pixelFormat() == platform::PixelFormat::pf32bit;
    core::drawPaintSwatch(Shape44Picture, PaintColour, page_.tbColorAlpha->value(), withAlpha,
                          checker_);
    page_.Shape44->setBitmap(Shape44Picture);
    page_.CBSolidC->setChecked(true);
}

void PixelController::Image8MouseDown() {
    Image8Tag = 1;
    QApplication::setOverrideCursor(resources::editorCursor(resources::EditorCursor::GETC));
}

void PixelController::Image8MouseMove() {
    if (Image8Tag != 1)
        return;
    platform::ui::Host& host = window_.host();
    // Read from the screen, so the pointer may be outside the page. The colour follows each move
    // and the alpha stays; a press without a move changes no colour.
    PaintColour = host.screenPixel(host.cursorPos());
    tbColorAlphaChange();
}

// Qt keeps override cursors on a stack, so one is taken off only if the flag shows that a press
// put it there.
void PixelController::Image8MouseUp() {
    if (Image8Tag == 1)
        QApplication::restoreOverrideCursor();
    Image8Tag = 0;
    page_.CBSolidC->setChecked(true);
}

void PixelController::TransImageClick() {
    page_.CBTransC->setChecked(true);
    page_.IVfocus->setFocus();
}

void PixelController::BitBtn7Click() {
    window_.apply(session_.flow.back());
}

void PixelController::BitBtn6Click() {
    // Comes before the move, so the depth list is already set when the next page appears.
    depth_.preselectDepth();
    const platform::Bitmap& colour = session_.Images.ColorBitmap;
    window_.apply(session_.flow.next(session_.IconMode, colour.width(), colour.height()));
    depth_.ComboBox2Change();
}

} // namespace editor

