// The picture steps of the import: a metafile, JPEG or PNG converted to the
// current picture file, a GIF through the frame picker, and every bitmap
// scaled into a 32-bit "mvtemp.bmp" and passed through the icon editor,
// whose result becomes "mvtemp.ico".
#include "app/Unit1.h"
#include "gifpicker/Gifload.h"
#include "iconfile/icon_writer.h"
#include "iconfile/picture_registry.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"

#include <memory>

namespace files = platform::files;
using app::PictureFailure;
using platform::PictureFormat;

namespace {

// The extension of the road a picture's bytes call for; empty when the
// bytes are no picture we know.
std::string extensionOf(PictureFormat format) {
    switch (format) {
    case PictureFormat::wmf:
        return ".wmf";
    case PictureFormat::jpeg:
        return ".jpg";
    case PictureFormat::png:
        return ".png";
    case PictureFormat::gif:
        return ".gif";
    case PictureFormat::bmp:
        return ".bmp";
    case PictureFormat::svg:
        return ".svg";
    case PictureFormat::ico:
    case PictureFormat::cur:
    case PictureFormat::unknown:
        // Icon files go on to the extraction under the name they have.
        break;
    }
    return {};
}

} // namespace

void TIconConverter::reportPictureFailure(const app::PictureOutcome& outcome,
                                          const std::string& path) {
    switch (outcome.failure) {
    case PictureFailure::tooLarge:
        //: "图片" + path + "太大" + ["(" + width x height + "像素)"] + ", 无法转换为图标."
        host_.showMessage(
            tr("图片").toStdString() + path + tr("太大").toStdString() +
            (outcome.size.width != 0
                 ? tr("(").toStdString() +
                       platform::pictureSizeText(outcome.size.width, outcome.size.height) +
                       tr("像素)").toStdString()
                 : std::string()) +
            tr(", 无法转换为图标.").toStdString());
        break;
    case PictureFailure::cannotWrite:
        reportCannotWrite(path);
        break;
    case PictureFailure::unreadable:
    case PictureFailure::damaged:
        //: followed by the picture's path
        host_.showMessage(tr("无法读取图片").toStdString() + path +
                          //: after the picture's path
                          tr(", 文件已损坏或不是图片.").toStdString());
        break;
    case PictureFailure::none:
        break;
    }
}

bool TIconConverter::convertPicture(std::string& extension) {
    // The bytes decide where the name lies: a PNG saved as .ico, a JPEG
    // named .png.
    if (const std::string sniffed =
            extensionOf(iconfile::pictureRegistry().recognise(app::fileHead(LoadFileName)));
        !sniffed.empty())
        extension = sniffed;
    std::optional<platform::Bitmap> picture;
    if (!convertToBitmap(extension, picture))
        return false;
    if (!pickGifFrame(extension, picture))
        return false;
    return editBitmap(extension, std::move(picture));
}

bool TIconConverter::convertToBitmap(std::string& extension,
                                     std::optional<platform::Bitmap>& picture) {
    PictureFormat format = PictureFormat::unknown;
    if (extension == ".wmf")
        format = PictureFormat::wmf;
    else if (extension == ".jpg" || extension == ".jpeg")
        format = PictureFormat::jpeg;
    else if (extension == ".png")
        format = PictureFormat::png;
    else if (extension == ".svg" || extension == ".svgz")
        format = PictureFormat::svg; // drawn at the editor's size, never reduced
    else
        return true;
    // Only the bitmap step's reduction of the picture is ever used, so it is
    // made while the picture is read (what the bitmap step makes of it is
    // then the same picture again).
    app::DecodedPicture converted = [&] {
        const platform::ui::BusyWait busy(host_);
        return app::readEditorPicture(LoadFileName, format);
    }();
    switch (converted.outcome.failure) {
    case PictureFailure::none:
        // What ConvertWmfToBmp and the others would write as "mvtemp.bmp"
        // for the bitmap step to read back at once, already reduced.
        picture = std::move(converted.bitmap);
        LoadFileName = WorkFolder + "mvtemp.bmp";
        extension = ".bmp";
        return true;
    case PictureFailure::unreadable:
        // As the program always did: the file goes on as chosen, and the
        // extraction finds no icon in it.
        return true;
    case PictureFailure::damaged:
        // A cut-off or corrupt picture would come in grey or garbled: it is
        // refused as a picture that cannot be read, and nothing is imported.
    case PictureFailure::tooLarge:
    case PictureFailure::cannotWrite:
        reportPictureFailure(converted.outcome, LoadFileName);
        return false;
    }
    return true;
}

bool TIconConverter::pickGifFrame(std::string& extension,
                                  std::optional<platform::Bitmap>& picture) {
    if (extension != ".gif")
        return true;
    auto picker = std::make_unique<TGifLoader>(host_, this);
    GifLoader = picker.get();
    picker->GifFileName = LoadFileName;
    const bool loaded = [&] {
        const platform::ui::BusyWait busy(host_);
        return picker->LoadGifImageClick();
    }();
    if (!loaded)
        return true; // unreadable: on into the extraction, as chosen
    if (picker->GifPicture.Count() > 1)
        host_.runModal(*picker);
    const int frame = std::clamp(picker->SelectedFrame, 0, picker->GifPicture.Count() - 1);
    picture = picker->GifPicture.Bitmap(frame);
    picker.reset();
    LoadFileName = WorkFolder + "mvtemp.bmp";
    extension = ".bmp";
    return true;
}

bool TIconConverter::editBitmap(std::string& extension, std::optional<platform::Bitmap> converted) {
    if (extension != ".bmp")
        return true;
    const std::string picture = WorkFolder + "mvtemp.bmp";
    const std::string icon = WorkFolder + "mvtemp.ico";
    if (!converted) {
        app::DecodedPicture source = [&] {
            const platform::ui::BusyWait busy(host_);
            return app::readConvertedPicture(LoadFileName, PictureFormat::bmp);
        }();
        if (!source.outcome.ok()) {
            reportPictureFailure(source.outcome, LoadFileName);
            return false;
        }
        converted = std::move(source.bitmap);
    }
    const app::PictureOutcome written = [&] {
        const platform::ui::BusyWait busy(host_);
        return app::writeBmpFile(app::editorPicture(*converted), picture);
    }();
    if (!written.ok()) {
        // The editor must not open on a stale picture.
        reportPictureFailure(written, picture);
        return false;
    }
    LoadFileName = picture;
    files::fileSetAttr(picture, 0);

    const auto edited = pictureEditor ? pictureEditor(picture) : runIconEditor(picture);
    if (!edited) {
        extension = "no_file";
        return true;
    }
    if (!iconfile::SaveBitmapsAsIcon(edited->colour(), edited->mask(), icon)) {
        // The previous icon stays; it must not be shown as the new one.
        reportCannotWrite(icon);
        extension = "no_file";
        return true;
    }
    LoadFileName = icon;
    extension = ".ico";
    return true;
}
