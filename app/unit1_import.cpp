// The load command: choosing the file and handing it to the import.
#include "app/Unit1.h"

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
    // The import of LoadFileName (extension dispatch, picture conversion,
    // extraction, ShowCurrentIcon) is built on this seam.
}
