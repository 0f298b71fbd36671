#pragma once
// The colour depth page's controller: the preview on copies of the working
// images and the finish.

#include "editor/core/depth_conversion.h"
#include "editor/core/editor_session.h"
#include "editor/page_host.h"
#include "platform/core/imaging/bitmap.h"

namespace editor {

class DepthPage;

class DepthController {
public:
    DepthController(DepthPage& page, core::EditorSession& session, PageHost& window);

    platform::Bitmap Image6Picture; // 256 x 256 depth preview

    // The pixel page's Next: the depth list preselected from the working
    // colour image's depth.
    void preselectDepth();

    void TabSheet3Show();
    void ComboBox2Change();
    void cbRemovealphaClick();
    void TBAlphaChange();
    void BitBtn5Click();
    void BitBtn3Click();

private:
    core::DepthChoice depthChoice() const;

    DepthPage& page_;
    core::EditorSession& session_;
    PageHost& window_;
};

} // namespace editor
