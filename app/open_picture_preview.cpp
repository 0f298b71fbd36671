/*
 * Reads a picture file for the open dialog's preview pane and moves the picture and caption into
 * the host's own type.
 */
#include "app/open_picture_preview.h"

#include "app/file_preview_reader.h"
#include "platform/ui/qt_translator.h"

namespace app {

platform::ui::FilePreviewPicture OpenPicturePreview::preview(const std::string& path) const {
    FilePreview read = readFilePreview(path, platform::ui::QtTranslator{});
    return {std::move(read.picture), std::move(read.caption)};
}

} // namespace app
