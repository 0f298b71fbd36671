// The import's run of the icon editor on the current picture file: the
// caller protocol of the editor window (editor/Unit4.h).
#include "app/Unit1.h"
#include "editor/Unit4.h"

#include <memory>

std::optional<platform::IconImage> TIconConverter::runIconEditor(const std::string& pictureFile) {
    auto editor = std::make_unique<TIconEditor>(host_, this);
    IconEditor = editor.get();
    editor->PictureFile = pictureFile;
    editor->showPage(editor->TabSheet1);
    if (!editor->InitImagesClick()) {
        // The picture was written a moment ago; if it cannot be read back
        // the user hears of it rather than seeing an empty editor.
        //: followed by the picture file's path
        host_.showMessage(tr("无法读取图片").toStdString() + pictureFile +
                          //: after the picture file's path
                          tr(", 文件已损坏或不是图片.").toStdString());
        return std::nullopt;
    }
    if (host_.runModal(*editor) != 1)
        return std::nullopt;
    return platform::IconImage(editor->ColorBitmap, editor->MaskBitmap);
}
