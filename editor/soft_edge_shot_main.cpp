// Photographs the editor on a picture with soft edges: the size page set to
// 48 x 48, then the pixel page that Next leads to (the transparency page is
// skipped for a picture with alpha) and the depth page's preview at 32 bits.
//   morvane-soft-edge-shot <picture.png> <out-folder> <name-prefix>
// writes <prefix>-pixel.png and <prefix>-depth.png.
#include "editor/Unit4.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/qt_host.h"
#include "platform/ui/song_faces.h"

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <filesystem>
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
    std::string work = (std::filesystem::temp_directory_path() / "morvane-soft-shot-XXXXXX").string();
    if (::mkdtemp(work.data()) == nullptr)
        return 1;
    const std::string pictureFile = work + "/mvtemp.bmp";
    if (!platform::files::writeFile(pictureFile, platform::encodeBmp(*picture)))
        return 1;
    const std::string out = std::string(argv[2]) + "/" + argv[3];

    platform::ui::QtHost host;
    int status = 0;
    {
        TIconEditor editor(host);
        IconEditor = &editor;
        editor.PictureFile = pictureFile;
        editor.showPage(editor.TabSheet1);
        if (!editor.InitImagesClick())
            return 1;
        editor.ComboBox1->setCurrentIndex(2); // 48x48
        editor.ComboBox1Change();
        editor.show();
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
        std::size_t next = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (next == steps.size()) {
                app.quit();
                return;
            }
            steps[next++]();
        });
        timer.start(300);
        app.exec();
        IconEditor = nullptr;
    }
    std::filesystem::remove_all(work);
    return status;
}
