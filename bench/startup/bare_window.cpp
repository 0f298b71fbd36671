// The peers of the program's start-up: a bare Qt window of a given size and
// nothing else, started and shown the way the program shows its main window;
// with a caption, the same window showing one line of text in the default
// font, which is what any window with words on it pays for first (the
// font configuration read and a face opened).
//   bench_bare_window WIDTH HEIGHT [CAPTION]
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    if (argc >= 3)
        window.setFixedSize(std::atoi(argv[1]), std::atoi(argv[2]));
    std::unique_ptr<QLabel> caption;
    if (argc >= 4) {
        caption = std::make_unique<QLabel>(QString::fromLocal8Bit(argv[3]), &window);
        caption->move(8, 8);
    }
    window.show();
    return QApplication::exec();
}
