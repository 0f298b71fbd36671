// Capture: the screen area capture dialog, and its picture imported as the
// current picture file.
#include "app/Unit1.h"
#include "app/open_window.h"
#include "capture/Selectarea.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"

#include <QPoint>
#include <QSlider>

namespace {

// While the capture runs the main window is hidden, so it covers nothing the
// user may want to capture (no display server lets a program move a window
// off the screen everywhere); it comes back, where it was, on every road
// out, once the import has finished too.
class HiddenWhileCapturing {
public:
    explicit HiddenWhileCapturing(QWidget& window)
        : window_(window), wasVisible_(window.isVisible()), place_(window.pos()) {
        window_.hide();
    }
    ~HiddenWhileCapturing() {
        if (!wasVisible_)
            return;
        window_.show();
        window_.move(place_);
    }
    HiddenWhileCapturing(const HiddenWhileCapturing&) = delete;
    HiddenWhileCapturing& operator=(const HiddenWhileCapturing&) = delete;

private:
    QWidget& window_;
    const bool wasVisible_;
    const QPoint place_;
};

} // namespace

void TIconConverter::suiButton4Click() {
    // Declared first, so the window comes back after the dialog has gone.
    const HiddenWhileCapturing hidden(*this);
    app::OpenWindow<TForm2> open(Form2, host_, this);
    TForm2& dialog = open.window();

    // A red preview of 48 x 48; red stays the colour of its empty parts.
    dialog.TrackBar1->setValue(256);
    dialog.TrackBar2->setValue(256);
    dialog.Image1BrushColour = platform::rgb(255, 0, 0);
    platform::fillRect(dialog.Image1Picture, {-1, -1, 257, 257}, dialog.Image1BrushColour);
    dialog.TrackBar1->setValue(48);
    dialog.TrackBar2->setValue(48);

    if (host_.runModal(dialog) != 1)
        return;
    platform::Bitmap picture = dialog.Image1Picture;
    picture.setSize(dialog.Image1->width(), dialog.Image1->height());
    picture.setPixelFormat(platform::PixelFormat::pfDevice);
    // An area with a side of 0 is no picture: nothing to import.
    if (picture.empty())
        return;
    const std::string current = WorkFolder + "mvtemp.bmp";
    // Importing after a failed write would bring in the previous picture.
    if (!platform::files::writeFileAtomically(current, platform::encodeBmp(picture))) {
        reportCannotWrite(current);
        return;
    }
    LoadFileName = current;
    suiButton1Tag = 1;
    suiButton1Click();
}
