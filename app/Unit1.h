#pragma once
// The main window: the preview between two columns of command buttons and a
// status strip. It owns the working folder and the two working files
// ("mvtemp.ico", the current icon; "mvtemp.bmp", the current picture), and
// turns a command-line file or a dropped file into an import.
//
// Every command handler is a slot named after its control. The handlers of
// each command live in a file of their own (unit1_*.cpp) so the commands can
// grow side by side.

#include "app/icon_image_info.h"
#include "app/picture_conversion.h"
#include "app/picture_editor.h"
#include "app/work_folder.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon.h"
#include "platform/ui/host.h"

#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;

namespace platform::ui {
class BitmapView;
class GlyphButton;
} // namespace platform::ui

class TIconConverter : public QWidget {
    Q_OBJECT
public:
    // arguments: the program's command-line arguments without the program
    // name, as bytes; only the first one is used (a file to import once
    // shown).
    // tempFolder: where the working folder is made (the user's temporary
    // folder unless a test says otherwise), ending in "/".
    TIconConverter(platform::ui::Host& host, std::vector<std::string> arguments,
                   const std::string& tempFolder = {}, QWidget* parent = nullptr);
    ~TIconConverter() override;

private:
    // Declared first: WorkFolder below is made from it.
    app::WorkingFolder workingFolder_;

public:
    // Full path of the working folder, ending in "/".
    const std::string WorkFolder;
    // The file that the next import reads.
    std::string LoadFileName;
    // The Tag of suiButton1: 1 means LoadFileName already holds the file to
    // import and the open dialog is skipped; suiButton1Click resets it.
    int suiButton1Tag = 0;

    // Controls, under their form names (each is also the widget's objectName).
    QFrame* Panel1 = nullptr;                   // status strip
    QLabel* Label1 = nullptr;                   // the current icon's information line
    QLabel* Label2 = nullptr;                   // the maker's web address
    QLabel* Label3 = nullptr;                   // stays empty
    QFrame* Panel2 = nullptr;                   // frame of the preview
    platform::ui::BitmapView* Image1 = nullptr; // the backdrop
    platform::ui::BitmapView* Image2 = nullptr; // the preview, above Image1
    QFrame* Panel3 = nullptr;
    platform::ui::GlyphButton* suiButton1 = nullptr; // load
    platform::ui::GlyphButton* suiButton4 = nullptr; // capture
    platform::ui::GlyphButton* suiButton2 = nullptr; // modify
    platform::ui::GlyphButton* suiButton3 = nullptr; // save
    QFrame* Panel4 = nullptr;
    platform::ui::GlyphButton* suiButton5 = nullptr; // help
    platform::ui::GlyphButton* suiButton7 = nullptr; // about
    platform::ui::GlyphButton* BitBtn1 = nullptr;    // home page
    QComboBox* suiColorBox1 = nullptr;               // the BMP background colour, hidden
    QMenu* PopupMenu1 = nullptr;
    QAction* SaveasICON1 = nullptr;
    QAction* SaveasPNG1 = nullptr;
    QAction* SaveasBMP1 = nullptr;
    QAction* SetBMPbackgroundcolor1 = nullptr;

    // The dialogs, as requests to the host; they keep the last file and filter.
    platform::ui::FileDialogRequest OpenPictureDialog1;
    platform::ui::FileDialogRequest SaveDialog1;

    // Image1's picture: the backdrop the preview is drawn on; a gradient
    // replaces it until the program ends.
    platform::Bitmap Image1Picture;
    // Image2's picture: empty until the first icon is shown, then the
    // preview's size, covering Image1.
    platform::Bitmap Image2Picture;
    // The Tag of Image1: 1 while a press on the preview may become a gradient.
    int Image1Tag = 0;

    // How the picture import runs the icon editor (app/picture_editor.h):
    // runIconEditor unless a test puts its own run here.
    app::PictureEditor pictureEditor;

    // Redraws the preview and the information line from the current icon
    // file; does nothing while there is none.
    void ShowCurrentIcon();
    // The icon image information of an icon file; nullopt (after telling
    // the user when the file cannot be opened) when it cannot be read.
    std::optional<app::IconImageInfo> ReadIconImageInfo(const std::string& fileName);
    // The colour selected in suiColorBox1, a system colour as its current value.
    platform::ColorRef BMPBackgroundColour() const;

    // Shrinks or grows the window and every control by multiplier / divisor.
    void ScaleBy(int multiplier, int divisor);

public slots:
    void FormCreate();
    void FormShow();
    void FormClose();
    // A drop of files on the window: the first one is imported.
    void WMDropFiles(const QStringList& files);

    // Load (unit1_import.cpp).
    void suiButton1Click();
    // Save (unit1_save.cpp).
    void suiButton3Click();
    void SaveasICON1Click();
    void SaveasPNG1Click();
    void SaveasBMP1Click();
    // Preview (unit1_preview.cpp).
    void SetBMPbackgroundcolor1Click();
    void suiColorBox1Change();
    void Image2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Image2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // Modify (unit1_modify.cpp).
    void suiButton2Click();
    // Help, about, home pages (unit1_commands.cpp).
    // Capture (unit1_capture.cpp).
    void suiButton4Click();
    void suiButton5Click();
    void suiButton7Click();
    void BitBtn1Click();
    void Label2Click();

protected:
    platform::ui::Host& host() { return host_; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The import proper, run by suiButton1Click once LoadFileName names the
    // file: the extension dispatch, the picture conversion, the extraction
    // and ShowCurrentIcon (unit1_import.cpp).
    virtual void importFile();
    // The picture steps of the import (unit1_pictures.cpp): a metafile,
    // JPEG, PNG or GIF becomes the picture (kept in memory: the bitmap step
    // would only read it back), a bitmap goes through the editor into
    // "mvtemp.ico". They update LoadFileName and extension as the import
    // goes on; false when the import ends here.
    bool convertPicture(std::string& extension);
    bool convertToBitmap(std::string& extension, std::optional<platform::Bitmap>& picture);
    bool pickGifFrame(std::string& extension, std::optional<platform::Bitmap>& picture);
    bool editBitmap(std::string& extension, std::optional<platform::Bitmap> picture);
    // The editor window on the picture file, modally (unit1_editor.cpp).
    std::optional<platform::IconImage> runIconEditor(const std::string& pictureFile);
    // Tells the user why a picture could not be converted.
    void reportPictureFailure(const app::PictureOutcome& outcome, const std::string& path);

    // The folder of the program's executable, ending in "/", where the help
    // button looks for its help file.
    virtual std::string programFolder() const;

    void buildLayout();
    // Ctrl+O, Ctrl+S, F1 press their buttons, Ctrl+Q closes the window; each
    // button's tooltip names its key (unit1_shortcuts.cpp).
    void addShortcuts();
    void centreOnScreen();

    // The colour list (unit1_preview.cpp).
    void fillColourBox();
    void suiColorBox1Select(int index);
    // The current icon file's icon and information from one reading of it;
    // an empty icon and no information (after telling the user, as
    // ReadIconImageInfo does) when the file cannot be opened.
    app::CurrentIcon readCurrentIcon(const std::string& fileName);
    // The save command's writers (unit1_save.cpp).
    void saveAsIco(const std::string& dialogName);
    void insertIntoIco(const std::string& target);
    void saveAsBmp(const std::string& dialogName, const platform::IconHandle& icon,
                   const std::optional<app::IconImageInfo>& info);
    void saveAsPng(const std::string& dialogName, const platform::IconHandle& icon,
                   const std::optional<app::IconImageInfo>& info);
    // Copies a part file over the current icon file, or the current icon
    // file to a target, replacing it only once the copy is complete; tells
    // the user when that fails.
    void copyCurrentIconFrom(const std::string& partFile);
    void copyCurrentIconTo(const std::string& target);
    // "无法写入文件" + path: the file was not written, what was there stays.
    void reportCannotWrite(const std::string& path);

    platform::ui::Host& host_;
    const std::vector<std::string> arguments_;
    bool shownOnce_ = false;
    // Where the press of a possible gradient was (preview coordinates).
    int pressX_ = 0;
    int pressY_ = 0;
    // The custom entry's colour and the entry selected before the last change.
    platform::ColorRef customColour_ = 0;
    int colourBoxIndex_ = 0;
};

// The one main window, set by the program entry.
extern TIconConverter* IconConverter;
