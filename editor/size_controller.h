#pragma once
// The size and area page's controller: InitImagesClick, the size preview,
// dragging the unscaled picture, and the building of the working images.

#include "editor/core/editor_session.h"
#include "editor/core/size_area.h"
#include "editor/page_host.h"
#include "platform/core/base/result.h"
#include "platform/core/imaging/bitmap.h"

namespace editor {

class SizePage;
class SizeTextValidator;
class TransparencyController;

class SizeController {
public:
    SizeController(SizePage& page, core::EditorSession& session, PageHost& window,
                   TransparencyController& transparency);

    // The page's state.
    int PictureOffsetX = 0;
    int PictureOffsetY = 0;
    bool PictureDragging = false;
    int PictureDragStartX = 0;
    int PictureDragStartY = 0;
    platform::Bitmap Image1Picture; // the size preview, W x H

    platform::Expected<void> InitImagesClick();
    void BuildPreviewBitmap(platform::ColorRef background);
    void DrawSizePreview();
    void BuildWorkingImages();
    void TabSheet1Show();
    void TrackBar1Change();
    void TrackBar2Change();
    void cbWeqHClick();
    void ComboBox1Change();
    bool ComboBox1KeyPress(char key);
    void cbStretchClick();
    void cbSmoothClick();
    void cbRemoveTransClick();
    void Image1MouseDown(int X, int Y);
    void Image1MouseUp(int X, int Y);
    void Image1DblClick();
    void Label2MouseUp();
    void BitBtn1Click();

private:
    // The page's controls as the core takes them.
    core::SizeChoice sizeChoice() const;

    SizePage& page_;
    core::EditorSession& session_;
    PageHost& window_;
    TransparencyController& transparency_;
    // The size box's guard for pasted text.
    SizeTextValidator* sizeText_;
};

} // namespace editor
