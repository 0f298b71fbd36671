#pragma once
// The pixel editing page's controller: the zoomed view, the tools (pen,
// fill, none) fed by the view's press, move and release, the paint colour
// and alpha, the eyedropper and the keyboard's pointer.

#include "editor/core/editor_session.h"
#include "editor/core/pixel_tools.h"
#include "editor/core/pixel_view.h"
#include "editor/core/zoom.h"
#include "editor/page_host.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"

#include <string_view>

class QCursor;
class QLabel;
class QSlider;
class QToolButton;

namespace editor {

class DepthController;
class PixelPage;

class PixelController {
public:
    // checker: the grey checker picture the swatch shows partial alpha on.
    PixelController(PixelPage& page, core::EditorSession& session, PageHost& window,
                    DepthController& depth, const platform::Bitmap& checker);

    // The page's state.
    float Zoom = core::kDefaultZoom;
    platform::ColorRef PaintColour = platform::rgb(255, 255, 255);
    bool InMouseMove = false;
    int Image8Tag = 0;               // the eyedropper flag
    platform::Bitmap Shape44Picture; // 16 x 16 paint colour swatch

    // The zoomed view, which Image7 shows from its rows.
    const platform::Bitmap& Image7Picture() const { return *view_.picture(); }
    bool PenDown() const { return pen_.penDown(); }

    void TabSheet4Show();
    void ComboBox3Change();
    void DrawEditView(float z);
    void SBFill2Click();
    void SBFill1Click();
    void SBPenClick();
    void TBPenSizeChange();
    void TBAllowanceChange();
    bool IVfocusKeyDown(int key);
    void Image7MouseDown(int X, int Y);
    void Image7MouseMove(int X, int Y);
    void Image7MouseUp();
    // The pointer left the view: the pen's footprint goes with it.
    void Image7MouseLeave();
    void Shape44MouseUp();
    void tbColorAlphaChange();
    void Image8MouseDown();
    void Image8MouseMove();
    void Image8MouseUp();
    void TransImageClick();
    void BitBtn7Click();
    void BitBtn6Click();

private:
    core::ToolSettings toolSettings() const;
    void selectTool(core::PixelTool& tool);
    // SBFill1Click and SBPenClick: the tool down, its slider on, its status.
    void chooseTool(QToolButton* button, core::PixelTool& tool, const QCursor& cursor,
                    QLabel* label, QSlider* slider, std::string_view status);
    // What a tool changed, drawn again and shown.
    void redraw(const core::ToolStep& step);
    void show(const core::PixelView::Drawn& drawn);

    PixelPage& page_;
    core::EditorSession& session_;
    PageHost& window_;
    DepthController& depth_;
    const platform::Bitmap& checker_;
    core::PixelView view_;
    core::NoTool none_;
    core::PenTool pen_;
    core::FillTool fill_;
    core::PixelTool* tool_ = &none_;
};

} // namespace editor
