#pragma once
// The preview of the picture-open dialog (OpenPictureDialog1): the file
// preview reader behind the host's preview pane.

#include "platform/ui/file_preview.h"

namespace app {

class OpenPicturePreview final : public platform::ui::FilePreviewSource {
public:
    platform::ui::FilePreviewPicture preview(const std::string& path) const override;
};

} // namespace app
