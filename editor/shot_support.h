#pragma once
// What the editor's screenshot tools share: the picture handed over as the
// import hands one over (a BMP file in a temporary folder of its own), the
// editor opened on it at the size page, and the steps of a shoot, each
// given a pause for the window to draw it.

#include "editor/Unit4.h"
#include "platform/core/imaging/bitmap.h"

#include <functional>
#include <string>
#include <vector>

class QApplication;

namespace editor::shots {

// The picture as a BMP file in a new temporary folder, which goes with
// this object.
class PictureFile {
public:
    explicit PictureFile(const platform::Bitmap& picture);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // False when the folder or the file could not be made.
    bool written() const { return written_; }
    const std::string& path() const { return path_; }

private:
    std::string folder_;
    std::string path_;
    bool written_ = false;
};

// The editor on the file at the size page, the size list at sizeIndex, and
// shown; false when the file cannot be read.
bool openOnSizePage(TIconEditor& editor, const std::string& file, int sizeIndex);

// Runs the steps one by one, intervalMs apart, then quits the application.
void runSteps(QApplication& application, const std::vector<std::function<void()>>& steps,
              int intervalMs);

} // namespace editor::shots
