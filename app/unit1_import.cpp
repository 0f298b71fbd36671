// The load command: choosing the file, the extension dispatch, the cursor
// case and the extraction into the library window.
#include "app/Unit1.h"
#include "library/Unit5.h"
#include "platform/core/files/files.h"

namespace files = platform::files;

void TIconConverter::suiButton1Click() {
    if (suiButton1Tag == 1) {
        // Named-file mode: the caller has set LoadFileName.
        suiButton1Tag = 0;
    } else {
        LoadFileName.clear();
        if (const auto chosen = host_.openFile(OpenPictureDialog1)) {
            LoadFileName = chosen->fileName;
            // The dialog opens where the user left it next time.
            OpenPictureDialog1.fileName = chosen->fileName;
            OpenPictureDialog1.filterIndex = chosen->filterIndex;
        }
    }
    if (LoadFileName.empty())
        return;
    importFile();
}

void TIconConverter::importFile() {
    const std::string current = WorkFolder + "mvtemp.ico";
    // Every comparison is on the lower-cased extension: "ICON.ICO" takes the
    // same road as "icon.ico".
    std::string extension = files::lowerCase(files::extractFileExt(LoadFileName));

    // Pictures (.wmf, .jpg, .jpeg, .png, .gif, .bmp, or any file whose
    // bytes are one) are converted through the editor.
    if (!convertPicture(extension))
        return;

    if (extension == ".cur") {
        // A cursor is read as an icon file from here on; its images become
        // icon part files (type 1).
        if (!files::copyFile(LoadFileName, current, false)) {
            // Going on would extract the previous current icon instead. A
            // work folder that takes no file is not the cursor's fault.
            if (!files::readFile(LoadFileName)) {
                //: followed by the file's path and "!"
                host_.showMessage(tr("无法打开").toStdString() + LoadFileName +
                                  tr("!").toStdString());
                host_.showMessage(tr("此文件不存在图标文件!").toStdString());
            } else {
                reportCannotWrite(current);
            }
            ShowCurrentIcon();
            return;
        }
        LoadFileName = current;
        files::fileSetAttr(current, 0);
        extension = ".ico";
    }

    // A cancelled editor ends the import here: "mvtemp.ico" keeps the
    // previous icon, nothing is redrawn.
    if (extension == "no_file")
        return;

    {
        // Destroying the window deletes its part files, so the chosen one is
        // copied before the window goes.
        TListIcons library(host_, WorkFolder, this);
        library.PartFiles.clear();
        library.PartDescriptions.clear();
        {
            const platform::ui::BusyWait busy(host_);
            library.extractor().ExtractIcons(LoadFileName, library.PartFiles,
                                             library.PartDescriptions);
        }
        const int parts = static_cast<int>(library.PartFiles.size());
        if (parts > 1) {
            const int result = host_.runModal(library);
            const int chosen = library.SelectedIndex;
            if (result == 1 && chosen >= 0 && chosen < static_cast<int>(library.PartFiles.size()))
                copyCurrentIconFrom(library.PartFiles[static_cast<std::size_t>(chosen)]);
        } else if (parts == 1) {
            copyCurrentIconFrom(library.PartFiles.front());
        } else if (library.extractor().unwrittenPart().empty()) {
            // Not when the parts could not be written: the extractor said so,
            // and the file may well hold icons.
            host_.showMessage(tr("此文件不存在图标文件!").toStdString());
        }
    }
    ShowCurrentIcon();
}

void TIconConverter::copyCurrentIconFrom(const std::string& partFile) {
    const std::string current = WorkFolder + "mvtemp.ico";
    if (!files::copyFile(partFile, current, false))
        reportCannotWrite(current);
}

void TIconConverter::reportCannotWrite(const std::string& path) {
    //: followed by the file's path
    host_.showMessage(tr("无法写入文件").toStdString() + path);
}
