// Plays the import of a photograph on the real main window with the real
// host: the editor opens on the scaled picture, goes page by page to
// "完成", and the main window shows the new icon; each step photographed.
//
//   morvane_picture_driver <picture> <screenshot folder>
#include "app/Unit1.h"
#include "app/application.h"
#include "editor/Unit4.h"
#include "platform/ui/qt_host.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

void settle(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool shoot(QWidget& widget, const std::string& path) {
    settle(400);
    if (widget.grab().save(QString::fromStdString(path)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    app::Application application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <picture> <screenshot folder>\n", argv[0]);
        return 2;
    }
    QFont::insertSubstitutions(QStringLiteral("宋体"), {QStringLiteral("AR PL UMing CN"),
                                                        QStringLiteral("Noto Serif CJK SC"),
                                                        QStringLiteral("WenQuanYi Zen Hei")});
    const std::string shots = std::string(argv[2]) + "/";
    platform::ui::QtHost host;
    auto window = std::make_unique<TIconConverter>(host, std::vector<std::string>{});
    IconConverter = window.get();
    host.setParentWindow(window.get());
    window->show();
    settle(500);

    bool ok = true;
    // Runs inside the editor's modal loop.
    QTimer::singleShot(1500, [&] {
        TIconEditor* editor = IconEditor;
        if (editor == nullptr) {
            ok = false;
            return;
        }
        ok &= shoot(*editor, shots + "picture-step-1-editor-size.png");
        editor->BitBtn1->click();
        ok &= shoot(*editor, shots + "picture-step-2-editor-transparency.png");
        editor->BitBtn2->click();
        ok &= shoot(*editor, shots + "picture-step-3-editor-pixels.png");
        editor->BitBtn6->click();
        ok &= shoot(*editor, shots + "picture-step-4-editor-depth.png");
        editor->BitBtn3->click();
    });
    window->LoadFileName = argv[1];
    window->suiButton1Tag = 1;
    window->suiButton1Click();
    ok &= shoot(*window, shots + "picture-step-5-current.png");
    std::printf("%s\n", ok ? "photographed the picture import" : "FAILED");
    window.reset();
    return ok ? 0 : 1;
}
