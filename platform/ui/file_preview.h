#pragma once
// A preview for a file dialog: what a file looks like, as a picture and a
// line beneath it. The dialog asks for it off the user-interface thread, so
// a source must be safe to call from any thread and keep no state.

#include "platform/core/imaging/bitmap.h"

#include <string>

namespace platform::ui {

struct FilePreviewPicture {
    Bitmap picture;      // empty: nothing to draw
    std::string caption; // the line beneath
};

class FilePreviewSource {
public:
    virtual ~FilePreviewSource() = default;
    virtual FilePreviewPicture preview(const std::string& path) const = 0;
};

} // namespace platform::ui
