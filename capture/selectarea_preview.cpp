// The preview: its redraw, the size controls, moving the picture in it, and
// the clipboard and file actions.
#include "capture/Selectarea.h"

#include "capture/capture_geometry.h"
#include "capture/capture_messages.h"
#include "library/file_messages.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/ui/bitmap_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// An area with a side of 0 holds no picture: there is nothing to copy or to
// save, as there is nothing for OK to hand over.
bool areaIsEmpty() {
    return TForm2::AreaWidth <= 0 || TForm2::AreaHeight <= 0;
}

} // namespace

void TForm2::SpeedButton1Click() {
    AreaWidth = TrackBar1->value();
    AreaHeight = TrackBar2->value();
    Image1->resize(AreaWidth, AreaHeight);
    Image1Picture = capture::composePreview(AreaWidth, AreaHeight, Image1Picture.pixelFormat(),
                                            Image1BrushColour, CapturedBitmap, OffsetX, OffsetY);
    Image1->setBitmap(Image1Picture);
    Label3->setText(QString::number(AreaWidth));
    Label4->setText(QString::number(AreaHeight));
    ComboBox1->setEditText(QString::fromStdString(capture::sizeText(AreaWidth, AreaHeight)));
    BitBtn2->setEnabled(!areaIsEmpty());
    BitBtn3->setEnabled(!areaIsEmpty());
    // OK with an empty area would hand over nothing and end as a cancel.
    BitBtn4->setEnabled(!areaIsEmpty());
}

void TForm2::sTrackBar1Change() {
    if (CheckBox2->isChecked())
        TrackBar2->setValue(TrackBar1->value());
    SpeedButton1Click();
}

void TForm2::TrackBar2Change() {
    if (CheckBox2->isChecked())
        TrackBar1->setValue(TrackBar2->value());
    SpeedButton1Click();
}

void TForm2::ComboBox1Change() {
    // Only a text that is one of the items counts; "48x48" as the redraw
    // writes it is none.
    const int item = ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly);
    const auto size = capture::listItemSize(item);
    if (!size)
        return;
    TrackBar2->setValue(*size);
    TrackBar1->setValue(*size);
}

void TForm2::Image1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    Dragging = true;
    DragStartX = X;
    DragStartY = Y;
}

void TForm2::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    if (Dragging) {
        OffsetX = capture::clampOffset(OffsetX + X - DragStartX, CapturedBitmap.width(),
                                       Image1->width());
        OffsetY = capture::clampOffset(OffsetY + Y - DragStartY, CapturedBitmap.height(),
                                       Image1->height());
    }
    Dragging = false;
    SpeedButton1Click();
}

void TForm2::Image1DblClick() {
    // The release that ends the double click redraws.
    OffsetX = 0;
    OffsetY = 0;
}

void TForm2::suiButton5Click() {
    if (!host_.clipboardHasPicture()) {
        host_.showMessage(tr(capture::kNoClipboardPicture).toStdString());
        return;
    }
    const auto picture = host_.clipboardPicture();
    if (!picture) {
        host_.showMessage(tr(capture::kNoClipboardPicture).toStdString());
        return;
    }
    OffsetX = 0;
    OffsetY = 0;
    if (picture->width() > capture::kMaxSide || picture->height() > capture::kMaxSide) {
        // Its top-left part is shown, and can be moved.
        TrackBar1->setValue(128);
        TrackBar2->setValue(128);
    } else {
        if (picture->width() != picture->height())
            CheckBox2->setChecked(false);
        TrackBar1->setValue(picture->width());
        TrackBar2->setValue(picture->height());
    }
    CapturedBitmap = platform::Bitmap(picture->width(), picture->height(),
                                      platform::PixelFormat::pfDevice);
    CapturedBitmap.fill(platform::rgb(255, 0, 0));
    platform::bitBlt(CapturedBitmap, 0, 0, picture->width(), picture->height(), *picture, 0, 0);
    SpeedButton1Click();
}

void TForm2::BitBtn2Click() {
    if (areaIsEmpty())
        return;
    platform::Bitmap copy(AreaWidth, AreaHeight, platform::PixelFormat::pfDevice);
    platform::bitBlt(copy, 0, 0, AreaWidth, AreaHeight, Image1Picture, 0, 0);
    host_.setClipboardPicture(copy);
    host_.showMessage(tr(capture::kCopiedToClipboard).toStdString());
}

void TForm2::BitBtn3Click() {
    if (areaIsEmpty())
        return;
    const auto chosen = host_.saveFile(SaveDialog1);
    if (!chosen)
        return;
    SaveDialog1.fileName = chosen->fileName;
    const std::string target = platform::files::changeFileExt(chosen->fileName, ".bmp");
    // The name the user chose may not be the name written: ask about that one.
    if (platform::files::fileExists(target) &&
        host_.ask(library::overwriteQuestion(target), "Overwrite",
                  platform::ui::Question::YesNo) != platform::ui::Answer::Yes)
        return;
    Image1Picture.setSize(Image1->width(), Image1->height());
    Image1Picture.setPixelFormat(platform::PixelFormat::pf32bit);
    Image1->setBitmap(Image1Picture);
    if (!platform::files::writeFileAtomically(target, platform::encodeBmp(Image1Picture)))
        //: followed by the file's path
        host_.showMessage(tr("无法写入文件").toStdString() + target);
}
