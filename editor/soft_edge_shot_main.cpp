// Photographs the editor on a picture with soft edges: the size page set to
// 48 x 48, then the pixel page that Next leads to (the transparency page is
// skipped for a picture with alpha) and the depth page's preview at 32 bits.
//   morvane-soft-edge-shot <picture.png> <out-folder> <name-prefix>
// writes <prefix>-pixel.png and <prefix>-depth.png.
#include "editor/Unit4.h"
#include "editor/shot_support.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/qt_host.h"
#include "platform/ui/song_faces.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <picture.png> <out-folder> <name-prefix>\n", argv[0]);
        return 2;
    }
    // The Song face the windows ask for, or the nearest one installed.
    platform::ui::installSongFaceSubstitutes();
    auto bytes = platform::files::readFile(argv[1]);
    if (!bytes)
        return 1;
    auto picture = platform::decodePng(*bytes);
    if (!picture) {
        std::fprintf(stderr, "%s: %s\n", argv[1], picture.error().message.c_str());
        return 1;
    }
    const editor::shots::PictureFile pictureFile(*picture);
    if (!pictureFile.written())
        return 1;
    const std::string out = std::string(argv[2]) + "/" + argv[3];

    platform::ui::QtHost host;
    int status = 0;
    {
        TIconEditor editor(host);
        IconEditor = &editor;
        if (!editor::shots::openOnSizePage(editor, pictureFile.path(), 2)) // 48x48
            return 1;
        const auto shoot = [&](const std::string& name) {
            if (!editor.grab().save(QString::fromStdString(out + "-" + name)))
                status = 1;
        };
        std::vector<std::function<void()>> steps = {
            [&] { editor.BitBtn1->click(); },
            [&] { shoot("pixel.png"); },
            [&] {
                editor.BitBtn6->click();
                editor.ComboBox2->setCurrentIndex(5);
                editor.ComboBox2Change();
            },
            [&] { shoot("depth.png"); },
        };
        editor::shots::runSteps(app, steps, 300);
        IconEditor = nullptr;
    }
    return status;
}
