/*
 * Saves a picture as a BMP in its own temporary folder, opens the editor on that file, and plays a
 * list of steps from a timer inside the event loop, where the window can paint between them.
 */
#include "editor/shot_support.h"

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

namespace editor::shots {

PictureFile::PictureFile(const platform::Bitmap& picture) {
    std::string folder = (std::filesystem::temp_directory_path() / "morvane-shot-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable buffer; on failure folder_ stays
    // empty and the destructor removes nothing.
    if (::mkdtemp(folder.data()) == nullptr)
        return;
    folder_ = folder;
    path_ = folder_ + "/mvtemp.bmp";
    written_ = static_cast<bool>(platform::files::writeFile(path_, platform::encodeBmp(picture)));
}

PictureFile::~PictureFile() {
    if (!folder_.empty()) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

bool openOnSizePage(TIconEditor& editor, const std::string& file, int sizeIndex) {
    editor.PictureFile = file;
    editor.showPage(editor.TabSheet1);
    if (!editor.InitImagesClick())
        return false;
    editor.ComboBox1->setCurrentIndex(sizeIndex);
    editor.ComboBox1Change();
    editor.show();
    return true;
}

void runSteps(QApplication& application, const std::vector<std::function<void()>>& steps,
              int intervalMs) {
    std::size_t next = 0;
    QTimer timer;
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // The end is noticed one tick after the last step, so that step gets its pause too.
        if (next == steps.size()) {
            timer.stop();
            application.quit();
            return;
        }
        steps[next++]();
    });
    timer.start();
    application.exec();
}

} // namespace editor::shots
