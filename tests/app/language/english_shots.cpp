// Pictures of every window and editor page in English, for the docs:
//   morvane-english-shots <out-folder>
// writes english-main-window.png, english-library.png, english-editor-size.png,
// english-editor-transparency.png, english-editor-pixel.png,
// english-editor-depth.png, english-capture.png and english-frame-picker.png.
#include "app/Unit1.h"
#include "app/application.h"
#include "app/program_fonts.h"
#include "capture/Selectarea.h"
#include "editor/Unit4.h"
#include "gifpicker/Gifload.h"
#include "library/Unit5.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/scripted_host.h"

#include <QComboBox>
#include <QPushButton>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A picture with something to see: a disc of colour bands on white.
platform::Bitmap sampleDisc(int side) {
    platform::Bitmap picture(side, side, platform::PixelFormat::pf24bit);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // With side 200 the centre is (100, 100) and the limit is 8000, so dx = 89 (7921) is
            // inside and dx = 90 (8100) is outside. The disc keeps a white margin on all four
            // sides.
            const int dx = x - side / 2, dy = y - side / 2;
            const bool inside = dx * dx + dy * dy < side * side / 5;
            // Red runs from 40 to 239 and blue from 220 down to 21, so the remainders keep both
            // within a byte at any side.
            picture.setPixel(x, y,
                             inside ? platform::Rgba{static_cast<std::uint8_t>(40 + x % 200), 120,
                                                     static_cast<std::uint8_t>(220 - y % 200), 255}
                                    : platform::Rgba{255, 255, 255, 255});
        }
    return picture;
}

} // namespace

// Returns 2 for a wrong command line, 1 when a step or a picture fails, and 0 when every picture
// was saved. Each window lives in a block of its own, so it is destroyed before the next one is
// built.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out-folder>\n", argv[0]);
        return 2;
    }
    // Widgets and translators need the application object, so it comes before all of them and, as
    // the first local, is destroyed last.
    app::Application application(argc, argv, app::Language::english);
    app::installFontSubstitutes();
    QTranslator english;
    if (!application.hasProgramTranslation() &&
        english.load(QStringLiteral("morvane_en"), QStringLiteral(MORVANE_TRANSLATIONS_DIR)))
        QCoreApplication::installTranslator(&english);
    const std::string out = std::string(argv[1]) + "/";
    // mkdtemp replaces the six X in place, which is why the string is not const. The template has
    // to end in them, so the slash is added only afterwards.
    std::string work = (std::filesystem::temp_directory_path() / "morvane-shots-XXXXXX").string();
    if (::mkdtemp(work.data()) == nullptr)
        return 1;
    work += "/";
    platform::ui::ScriptedHost host;
    // A picture that can't be saved sets this to 1, but the remaining windows are still taken.
    int status = 0;
    const auto shoot = [&](QWidget& window, const char* name) {
        window.show();
        // Lets the pending layout and paint events run before the window is grabbed.
        QCoreApplication::processEvents();
        if (!window.grab().save(QString::fromStdString(out + name)))
            status = 1;
    };
    {
        TIconConverter window(host, {}, work);
        shoot(window, "english-main-window.png");
    }
    {
        TListIcons library(host, work);
        // Where this file is missing, the library is still pictured, without the icons extracted
        // from it.
        const std::string shell32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll";
        if (std::filesystem::exists(shell32))
            library.extractor().ExtractIcons(shell32, library.PartFiles, library.PartDescriptions);
        library.resize(600, 420);
        library.show();
        library.BitBtn6Click();
        shoot(library, "english-library.png");
    }
    {
        const std::string picture = work + "mvtemp.bmp";
        if (!platform::files::writeFile(picture, platform::encodeBmp(sampleDisc(200))))
            return 1;
        TIconEditor editor(host);
        // The editor is reached through this global elsewhere too. It is set before the editor is
        // used and cleared at the end of the block, while the editor still exists, so it doesn't
        // dangle afterwards.
        IconEditor = &editor;
        editor.PictureFile = picture;
        editor.showPage(editor.TabSheet1);
        if (!editor.InitImagesClick())
            return 1;
        // The index is changed from code and the handler is then called directly, so the size page
        // is up to date before its picture is taken.
        editor.ComboBox1->setCurrentIndex(3);
        editor.ComboBox1Change();
        shoot(editor, "english-editor-size.png");
        // The three clicks walk one editor from page to page, so each picture depends on the
        // clicks before it.
        editor.BitBtn1->click(); // Next: the transparent colour
        shoot(editor, "english-editor-transparency.png");
        editor.BitBtn2->click(); // Next: the pixels
        shoot(editor, "english-editor-pixel.png");
        editor.BitBtn6->click(); // Next: the depth
        shoot(editor, "english-editor-depth.png");
        IconEditor = nullptr;
    }
    {
        TForm2 capture(host);
        shoot(capture, "english-capture.png");
    }
    {
        TGifLoader picker(host);
        // The file name has to be set before the load, which takes no argument.
        picker.GifFileName = MORVANE_SOURCE_DIR "/tests/data/pictures/spinner.gif";
        picker.LoadGifImageClick();
        shoot(picker, "english-frame-picker.png");
    }
    std::filesystem::remove_all(work);
    return status;
}
