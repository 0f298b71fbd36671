#pragma once
// The transparent colour page's controller: the key colour, the
// similarity, picking from the screen and the magnifier.

#include "editor/core/editor_session.h"
#include "editor/page_host.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"

namespace editor {

class TransparencyPage;

class TransparencyController {
public:
    TransparencyController(TransparencyPage& page, core::EditorSession& session, PageHost& window);

    // The page's pictures.
    platform::Bitmap Image2Picture; // the resized picture, W x H
    platform::Bitmap Image3Picture; // 256 x 256, the icon on the pattern
    platform::Bitmap Image4Picture; // 128 x 128 magnifier

    // The size page's Next: the working images just built become the
    // page's picture, and the transparency step runs on them.
    void takeResizedPicture(int width, int height);

    void ApplyTransparentColour();
    void TabSheet2Show();
    void CheckBox1Click();
    void Label9Click();
    void Image2MouseMove(int X, int Y);
    void Image2MouseUp();
    void TrackBar5Change();
    void BitBtn4Click();
    void BitBtn2Click();
    platform::ColorRef KeyColour() const { return keyColour_; }
    void setKeyColour(platform::ColorRef colour);

private:
    // The magnifier around picture pixel (x, y).
    void drawMagnifier(int x, int y);

    TransparencyPage& page_;
    core::EditorSession& session_;
    PageHost& window_;
    platform::ColorRef keyColour_ = 0;
    bool picking_ = false;
};

} // namespace editor
