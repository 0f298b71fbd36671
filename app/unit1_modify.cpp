// Modify: the current icon opened in the editor, and its result made the
// current icon.
#include "app/Unit1.h"
#include "app/modify_images.h"
#include "app/open_window.h"
#include "editor/Unit4.h"
#include "iconfile/icon_loading.h"
#include "iconfile/icon_writer.h"
#include "platform/core/files/files.h"

void TIconConverter::suiButton2Click() {
    const std::string current = WorkFolder + "mvtemp.ico";
    if (!platform::files::fileExists(current))
        return;
    // The first image, as the preview shows it; the editor's images are
    // made from this icon alone (see app/modify_images.h).
    const auto loaded = iconfile::loadIconFromFile(current);
    auto images = loaded ? app::editorImagesOf(*loaded) : std::nullopt;
    const std::string pictureFile = WorkFolder + "icxor.bmp";
    if (images) {
        app::OpenWindow<TIconEditor> open(IconEditor, host_, this);
        TIconEditor& editor = open.window();
        // No such file is written: the editor names its undo files after it.
        editor.PictureFile = pictureFile;
        editor.showPage(editor.TabSheet1);
        editor.ColorBitmap = images->colour();
        editor.MaskBitmap = images->mask();
        editor.SourceMask = editor.MaskBitmap;
        editor.SourceBitmap = editor.ColorBitmap;
        editor.IconMode = 1;
        if (editor.InitImagesClick() && host_.runModal(editor) == 1 &&
            !iconfile::SaveBitmapsAsIcon(editor.ColorBitmap, editor.MaskBitmap, current))
            reportCannotWrite(current);
    }
    platform::files::deleteFile(pictureFile);
    ShowCurrentIcon();
}
