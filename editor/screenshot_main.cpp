// Opens the icon editor on a photograph, as the picture import hands one
// over (shrunk to at most 256 x 256 and saved as a BMP file), walks through
// its four pages and saves a picture of each:
//   morvane-editor-shot <picture.jpg> <out-folder>
// writes editor-size.png, editor-transparency.png, editor-pixel.png and
// editor-depth.png into the folder, and editor-depth-alpha.png of a round
// cut of the picture with alpha, as the modify command hands one over;
// editor-size-box-letters.png (letters typed into the size box) and
// editor-pixel-fast-stroke.png (a stroke of long jumps) besides.
#include "editor/Unit4.h"
#include "editor/shot_support.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/files/files.h"
#include "platform/core/imaging/stretch.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/qt_host.h"
#include "platform/ui/song_faces.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The picture as the import makes it: at most 256 pixels a side.
platform::Bitmap importedPicture(const platform::Bitmap& photo) {
    const int longer = std::max(photo.width(), photo.height());
    if (longer <= 256)
        return photo;
    return platform::stretched(photo, photo.width() * 256 / longer,
                               photo.height() * 256 / longer, platform::StretchMode::HALFTONE);
}

// A round cut of the picture's middle with a soft edge, as a 32-bit icon
// image with its alpha and mask (what the modify command hands over).
struct RoundCut {
    platform::Bitmap colour;
    platform::Bitmap mask;
};
RoundCut roundCut(const platform::Bitmap& picture) {
    const int side = std::min(picture.width(), picture.height());
    const int left = (picture.width() - side) / 2;
    const int top = (picture.height() - side) / 2;
    RoundCut cut{platform::Bitmap(side, side, platform::PixelFormat::pf32bit),
                 platform::Bitmap(side, side, platform::PixelFormat::pf8bit)};
    const double radius = side / 2.0 - 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const double distance = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0);
            const double opacity = std::clamp((radius - distance) / 12.0, 0.0, 1.0);
            const auto alpha = static_cast<std::uint8_t>(opacity * 255);
            platform::Rgba pixel = picture.pixel(left + x, top + y);
            pixel.alpha = alpha;
            cut.colour.setPixel(x, y, alpha == 0 ? platform::Rgba{} : pixel);
            cut.mask.scanLine(y)[static_cast<std::size_t>(x)] = alpha == 0 ? 255 : 0;
        }
    return cut;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <picture.jpg> <out-folder>\n", argv[0]);
        return 2;
    }
    // The Song face the windows ask for, or the nearest one installed.
    platform::ui::installSongFaceSubstitutes();
    auto bytes = platform::files::readFile(argv[1]);
    if (!bytes)
        return 1;
    auto photo = platform::decodeJpeg(*bytes);
    if (!photo) {
        std::fprintf(stderr, "%s: %s\n", argv[1], photo.error().message.c_str());
        return 1;
    }
    const editor::shots::PictureFile pictureFile(importedPicture(*photo));
    if (!pictureFile.written())
        return 1;
    const std::string out = argv[2];

    platform::ui::QtHost host;
    int status = 0;
    {
        TIconEditor editor(host);
        IconEditor = &editor;
        if (!editor::shots::openOnSizePage(editor, pictureFile.path(), 3))
            return 1;

        const auto shoot = [&](const char* name) {
            if (!editor.grab().save(QString::fromStdString(out + "/" + name)))
                status = 1;
        };
        // Each step, then a pause for the window to draw it.
        std::vector<std::function<void()>> steps = {
            [&] { shoot("editor-size.png"); },
            [&] {
                // Letters typed into the size box, as the keyboard gives
                // them to the focused combo box: only the digits stay.
                editor.ComboBox1->setFocus();
                editor.ComboBox1->lineEdit()->selectAll();
                for (const QChar c : QStringLiteral("abc12x3")) {
                    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue()
                                                : Qt::Key_A + (c.toUpper().unicode() - 'A');
                    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(editor.ComboBox1, &press);
                    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
                    QApplication::sendEvent(editor.ComboBox1, &release);
                }
            },
            [&] { shoot("editor-size-box-letters.png"); },
            [&] { editor.BitBtn1->click(); },
            [&] {
                editor.CheckBox1->setChecked(true);
                editor.TrackBar5->setValue(40);
                // The pointer over the picture's middle, for the magnifier.
                const QPoint middle(editor.Image2->width() / 2, editor.Image2->height() / 2);
                const QPoint global = editor.Image2->mapToGlobal(middle);
                host.setCursorPos({global.x(), global.y()});
                editor.Image2MouseMove(middle.x(), middle.y());
            },
            [&] { shoot("editor-transparency.png"); },
            [&] { editor.BitBtn2->click(); },
            [&] {
                // A short yellow stroke, then the pen's footprint hovering.
                editor.SBPen->click();
                editor.TBPenSize->setValue(2);
                editor.PaintColour = platform::rgb(255, 220, 0);
                editor.tbColorAlphaChange();
                const int zoom = static_cast<int>(editor.Zoom);
                const auto at = [zoom](int pixel) { return pixel * zoom + zoom / 2; };
                editor.Image7MouseDown(at(6), at(50));
                for (int x = 7; x < 20; ++x)
                    editor.Image7MouseMove(at(x), at(50 - (x - 6) / 2));
                editor.Image7MouseUp();
                const QPoint hover = editor.Image7->mapToGlobal(QPoint(at(40), at(12)));
                host.setCursorPos({hover.x(), hover.y()});
                editor.Image7MouseMove(at(40), at(12));
            },
            [&] { shoot("editor-pixel.png"); },
            [&] {
                // A fast stroke: the pointer jumps a dozen pixels between
                // moves, and the line between them is painted all the same.
                editor.TBPenSize->setValue(3);
                editor.PaintColour = platform::rgb(230, 30, 30);
                editor.tbColorAlphaChange();
                const int zoom = static_cast<int>(editor.Zoom);
                const auto at = [zoom](int pixel) { return pixel * zoom + zoom / 2; };
                editor.Image7MouseDown(at(8), at(10));
                const int path[][2] = {{20, 22}, {32, 8}, {44, 24}, {56, 6}, {60, 30}};
                for (const auto& point : path)
                    editor.Image7MouseMove(at(point[0]), at(point[1]));
                editor.Image7MouseUp();
            },
            [&] { shoot("editor-pixel-fast-stroke.png"); },
            [&] {
                // The stroke undone, so the depth page shows what it showed.
                editor.MyUndo->trigger();
                editor.TBPenSize->setValue(2);
            },
            [&] { editor.BitBtn6->click(); },
            [&] {
                editor.ComboBox2->setCurrentIndex(2);
                editor.ComboBox2Change();
            },
            [&] { shoot("editor-depth.png"); },
            [&] {
                // Again as the modify command opens it: an icon with alpha,
                // finished at 24 bits, where the threshold controls show.
                editor.BitBtn5->click();
                editor.BitBtn7->click();
                editor.BitBtn4->click();
                RoundCut cut = roundCut(editor.SourceBitmap);
                editor.ColorBitmap = cut.colour;
                editor.MaskBitmap = cut.mask;
                editor.SourceBitmap = cut.colour;
                editor.SourceMask = cut.mask;
                editor.IconMode = 1;
                if (!editor.InitImagesClick())
                    status = 1;
                editor.ComboBox1->setCurrentIndex(4);
                editor.ComboBox1Change();
                editor.BitBtn1->click();
                editor.BitBtn6->click();
                editor.ComboBox2->setCurrentIndex(4);
                editor.ComboBox2Change();
                editor.TBAlpha->setValue(128);
            },
            [&] { shoot("editor-depth-alpha.png"); },
        };
        editor::shots::runSteps(app, steps, 400);
        IconEditor = nullptr;
    }
    return status;
}
