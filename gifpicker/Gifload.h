#pragma once
// The GIF frame picker: every frame of a GIF file one below the other in a
// scrollable strip; a click picks a frame, which the preview shows; the
// popup menu saves the picked frame or all frames as BMP files.
//
// Caller (the picture import): create it with the main window as owner and
// store it in GifLoader, set GifFileName, run LoadGifImageClick, run it
// modally through the host when the GIF has more than one frame, take
// GifPicture.Bitmap(SelectedFrame), destroy it.
//
// The strip is never made as one bitmap: only the part in view is drawn
// from the frames, so a GIF of many frames on a large screen costs what one
// screenful does. Its geometry lives in strip_geometry.h.

#include "gifpicker/gif_picture.h"
#include "gifpicker/strip_geometry.h"
#include "platform/ui/host.h"

#include <QDialog>
#include <optional>
#include <string>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

namespace platform::ui {
class BitmapView;
}

class TGifLoader : public QDialog {
    Q_OBJECT
public:
    explicit TGifLoader(platform::ui::Host& host, QWidget* parent = nullptr);
    ~TGifLoader() override;

    std::string GifFileName;
    int SelectedFrame = 0;
    gifpicker::GifPicture GifPicture;

    // Controls, under their form names.
    QFrame* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* ScrollBox1 = nullptr;
    platform::ui::BitmapView* Image1 = nullptr; // the part of the strip in view
    QScrollBar* ScrollBox1Vert = nullptr;       // the scroll box's bars
    QScrollBar* ScrollBox1Horz = nullptr;
    QLabel* Label2 = nullptr;
    platform::ui::BitmapView* Image2 = nullptr; // the preview
    QPushButton* BitBtn1 = nullptr;
    QPushButton* LoadGifImage = nullptr; // invisible; carries LoadGifImageClick
    QMenu* PopupMenu2 = nullptr;
    QAction* Savecurrentframeasbitmapfile1 = nullptr;
    QAction* Saveallframesasbitmapfile1 = nullptr;
    platform::ui::FileDialogRequest SaveDialog1;

    // The preview box's picture and the part of the strip on view.
    platform::Bitmap Image2Picture;
    platform::Bitmap Image1Picture;

    // The strip's place in the scroll box and how far it is scrolled.
    gifpicker::StripPosition stripPlace() const { return stripPlace_; }
    std::int64_t scrollX() const;
    std::int64_t scrollY() const;

    // Loads GifFileName and builds the strip; false (the picture left empty)
    // when the file cannot be read as a GIF.
    bool LoadGifImageClick();

public slots:
    // X and Y are strip coordinates.
    void Image1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Savecurrentframeasbitmapfile1Click();
    void Saveallframesasbitmapfile1Click();
    void FormCreate();

    // Only "确定" ends the picker: Esc and a window manager's close request
    // (offered by some even without a close box) leave it open.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void layoutStrip();
    void drawStrip();
    // The save dialog with that title; nullopt when cancelled or when there
    // is no frame to save.
    std::optional<std::string> askSaveName(const std::string& title);
    // Asks before replacing an existing file; true to go on.
    bool mayReplace(const std::string& target);

    platform::ui::Host& host_;
    gifpicker::StripPosition stripPlace_;
};

// The picker the import made, while it exists.
extern TGifLoader* GifLoader;
