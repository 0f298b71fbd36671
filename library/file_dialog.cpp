/*
 * Passes a copy of the stored request to the host and writes the file name and filter back only
 * when a file was chosen.
 */
#include "library/file_dialog.h"

namespace library {

bool FileDialog::Execute(platform::ui::Host& host) {
    platform::ui::FileDialogRequest shown = request;
    shown.title = Title;
    shown.fileName = FileName;
    const auto chosen = kind == Kind::Open ? host.openFile(shown) : host.saveFile(shown);
    if (!chosen || chosen->fileName.empty())
        return false;
    FileName = chosen->fileName;
    request.filterIndex = chosen->filterIndex;
    return true;
}

} // namespace library
