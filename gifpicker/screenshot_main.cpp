// Opens the frame picker on a GIF file, picks a frame and saves a picture
// of the window: morvane-gifpicker-shot <file.gif> <frame> <out.png>
// [<after-escape.png>]; the second picture is taken after Esc was pressed
// and a close request was sent, which leave the picker open.
#include "gifpicker/Gifload.h"
#include "platform/ui/qt_host.h"
#include "platform/ui/song_faces.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s <file.gif> <frame> <out.png> [<after-escape.png>]\n",
                     argv[0]);
        return 2;
    }
    // The Song face the windows ask for, or the nearest one installed.
    platform::ui::installSongFaceSubstitutes();
    platform::ui::QtHost host;
    TGifLoader picker(host);
    GifLoader = &picker;
    picker.GifFileName = argv[1];
    if (!picker.LoadGifImageClick()) {
        std::fprintf(stderr, "%s: not a GIF the picker can read\n", argv[1]);
        return 1;
    }
    const int frame = std::stoi(argv[2]);
    picker.Image1MouseUp(Qt::LeftButton, Qt::NoModifier, 0, picker.GifPicture.Height() * frame + 1);
    picker.Image1MouseMove(Qt::NoModifier, 0, picker.GifPicture.Height() * (frame + 2) + 1);
    picker.show();
    int status = 1;
    QTimer::singleShot(500, &picker, [&] {
        status = picker.grab().save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
        if (argc == 5) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&picker, &escape);
            picker.close();
            QApplication::processEvents();
            if (!picker.isVisible() || !picker.grab().save(QString::fromLocal8Bit(argv[4])))
                status = 1;
        }
        // exit, not quit: the picker refuses every request to close it.
        QApplication::exit(status);
    });
    return QApplication::exec();
}
