// Opens the library window on the images of one ICO file, waits for its
// first drawing, selects the second icon and saves a picture of the window:
//   morvane-library-shot <file.ico> <out.png>
#include "library/Unit5.h"
#include "platform/core/files/files.h"
#include "platform/ui/qt_host.h"
#include "platform/ui/song_faces.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <file.ico> <out.png>\n", argv[0]);
        return 2;
    }
    // The Song face the windows ask for, or the nearest one installed.
    platform::ui::installSongFaceSubstitutes();
    std::string work =
        (std::filesystem::temp_directory_path() / "morvane-library-shot-XXXXXX").string();
    if (::mkdtemp(work.data()) == nullptr)
        return 1;
    work += "/";
    platform::ui::QtHost host;
    int status = 1;
    {
        TListIcons window(host, work);
        window.extractor().ExtractIcons(argv[1], window.PartFiles, window.PartDescriptions);
        window.show();
        // The first drawing comes 700 ms after the window opened.
        QTimer::singleShot(1500, &window, [&] {
            window.Edit1KeyDown(library::keys::Down, Qt::NoModifier);
            QTimer::singleShot(300, &window, [&] {
                status = window.grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
                app.quit();
            });
        });
        app.exec();
    }
    std::filesystem::remove_all(work);
    return status;
}
