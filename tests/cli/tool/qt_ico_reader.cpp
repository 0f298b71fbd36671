// Reads an icon or cursor file with Qt's image reader (its ICO plug-in) and
// saves every image it reads as FOLDER/INDEX.png, printing "INDEX WIDTH
// HEIGHT" for each, or "INDEX failed":
//   qt_ico_reader FILE FOLDER
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const int count = reader.imageCount();
    for (int index = 0; index < count; ++index) {
        const QImage image = reader.jumpToImage(index) ? reader.read() : QImage();
        if (image.isNull() ||
            !image.convertToFormat(QImage::Format_RGBA8888)
                 .save(folder.filePath(QString::number(index) + ".png"), "PNG")) {
            std::printf("%d failed\n", index);
            continue;
        }
        std::printf("%d %d %d\n", index, image.width(), image.height());
    }
    return 0;
}
