// The save commands: the current icon as an ICO file (new, overwritten, or
// inserted in front of an existing file's images), as a BMP over the chosen
// colour, or as a PNG with alpha.
//
// Nothing the user already has is put at risk: every file that replaces an
// existing one is written whole beside it, flushed and then renamed over it,
// so a full disk, a missing right or a killed process leaves the old file as
// it was; and every failure is told, naming the file.
#include "app/Unit1.h"
#include "app/replacement_file.h"
#include "iconfile/ico_reader.h"
#include "iconfile/icon_bmp.h"
#include "iconfile/icon_png.h"
#include "library/Unit5.h"
#include "library/file_messages.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"

#include <string>

namespace files = platform::files;
using library::overwriteQuestion;
using platform::ui::Answer;
using platform::ui::Question;

namespace {

// The extraction splits at most this many images out of one icon file.
constexpr std::size_t kMostImagesInserted = 1000;

// The number of images the file's directory lists; none for a file whose
// directory does not even fit in it, which is no icon file.
std::optional<std::size_t> imagesListedIn(const std::string& icoFile) {
    const auto bytes = files::readFile(icoFile);
    if (!bytes)
        return std::nullopt;
    const auto directory = iconfile::readIcoDirectory(*bytes);
    if (!directory || directory->truncated)
        return std::nullopt;
    return directory->header.count;
}

} // namespace

void TIconConverter::SaveasICON1Click() {
    SaveDialog1.filterIndex = 1;
    suiButton3Click();
}

void TIconConverter::SaveasPNG1Click() {
    SaveDialog1.filterIndex = 3;
    suiButton3Click();
}

void TIconConverter::SaveasBMP1Click() {
    SaveDialog1.filterIndex = 2;
    suiButton3Click();
}

void TIconConverter::suiButton3Click() {
    const std::string current = WorkFolder + "mvtemp.ico";
    if (!files::fileExists(current))
        return;
    const app::CurrentIcon currentIcon = readCurrentIcon(current);
    const platform::IconHandle& icon = currentIcon.icon;
    const auto& info = currentIcon.info;

    const auto chosen = host_.saveFile(SaveDialog1);
    if (!chosen)
        return;
    // The dialog keeps the name and the filter for the next save; the
    // filter in force when it closed decides the format.
    SaveDialog1.fileName = chosen->fileName;
    SaveDialog1.filterIndex = chosen->filterIndex;
    switch (chosen->filterIndex) {
    case 1:
        saveAsIco(chosen->fileName);
        break;
    case 2:
        saveAsBmp(chosen->fileName, icon, info);
        break;
    case 3:
        saveAsPng(chosen->fileName, icon, info);
        break;
    default:
        break;
    }
}

void TIconConverter::saveAsIco(const std::string& dialogName) {
    const std::string target = files::changeFileExt(dialogName, ".ico");
    if (!files::fileExists(target)) {
        copyCurrentIconTo(target);
        return;
    }
    const Answer answer = host_.ask(
        //: followed by the ICO file's path
        tr("图标文件").toStdString() + target +
            //: after the ICO file's path; Yes inserts, No overwrites
            tr("已存在. 你想插入当前图标或覆盖吗?\n\n'Yes' 插入,'No' 覆盖.").toStdString(),
        tr("插入或覆盖").toStdString(), Question::YesNoCancel);
    if (answer == Answer::No)
        copyCurrentIconTo(target);
    else if (answer == Answer::Yes)
        insertIntoIco(target);
}

void TIconConverter::insertIntoIco(const std::string& target) {
    // An unseen library window does the work: the target's images, the
    // current icon added in front of them (SelectedIndex is 0 in a new
    // window), everything saved into one file. Its part files go with it.
    TListIcons library(host_, WorkFolder, this);
    library.PartFiles.clear();
    library.PartDescriptions.clear();
    library.extractor().ExtractIcons(target, library.PartFiles, library.PartDescriptions);
    // Extraction passes over images it cannot read and stops after the
    // thousandth; rebuilding the file without the others would lose them, so
    // a target that is not wholly read is left as it is.
    const auto listed = imagesListedIn(target);
    if (listed && *listed > kMostImagesInserted) {
        //: the ICO file's path, this text, the largest number of images, then the next text
        host_.showMessage(tr("图标文件").toStdString() + target + tr("的图标多于").toStdString() +
                          std::to_string(kMostImagesInserted) +
                          tr("个, 无法插入当前图标.").toStdString());
        return;
    }
    if (!listed || library.PartFiles.size() != *listed) {
        host_.showMessage(tr("图标文件").toStdString() + target +
                          //: after the ICO file's path
                          tr("已损坏, 无法插入当前图标.").toStdString());
        return;
    }
    library.OpenDialog1.FileName = WorkFolder + "mvtemp.ico";
    library.OpenDialog1.Tag = 1;
    const std::size_t before = library.PartFiles.size();
    library.AddIconExecute();
    if (library.PartFiles.size() <= before) {
        // The current icon gave no image: rewriting the target with its own
        // images would report an insert that never happened.
        reportCannotWrite(target);
        return;
    }

    // The rebuilt file is written under a free name beside the target, so
    // the save-all action asks nothing, and replaces the target only once
    // it is complete.
    auto rebuilt = app::ReplacementFile::beside(target);
    if (!rebuilt) {
        reportCannotWrite(target);
        return;
    }
    library.SaveDialog1.FileName = rebuilt->path();
    library.SaveDialog1.Tag = 1;
    if (!library.SaveAllExecute() || !rebuilt->commit())
        reportCannotWrite(target);
}

void TIconConverter::copyCurrentIconTo(const std::string& target) {
    if (!files::copyFile(WorkFolder + "mvtemp.ico", target, false))
        reportCannotWrite(target);
}

void TIconConverter::saveAsBmp(const std::string& dialogName, const platform::IconHandle& icon,
                               const std::optional<app::IconImageInfo>& info) {
    const std::string target = files::changeFileExt(dialogName, ".bmp");
    if (files::fileExists(target) &&
        host_.ask(overwriteQuestion(target), "Overwrite", Question::YesNo) != Answer::Yes)
        return;
    const int width = info ? info->width : icon.width();
    const int height = info ? info->height : icon.height();
    if (icon.empty() || width <= 0 || height <= 0) {
        reportCannotWrite(target);
        return;
    }
    // Transparent pixels show the background, partly transparent ones are
    // blended with it; the file is 24 bits, a picture without alpha.
    platform::Bitmap picture =
        iconfile::renderIconOverColour(icon, width, height, BMPBackgroundColour());
    picture.setPixelFormat(platform::PixelFormat::pf24bit);
    if (!files::writeFileAtomically(target, platform::encodeBmp(picture)))
        reportCannotWrite(target);
}

void TIconConverter::saveAsPng(const std::string& dialogName, const platform::IconHandle& icon,
                               const std::optional<app::IconImageInfo>& info) {
    const std::string target = files::changeFileExt(dialogName, ".png");
    if (files::fileExists(target) &&
        host_.ask(overwriteQuestion(target), "Overwrite", Question::YesNo) != Answer::Yes)
        return;
    if (icon.empty() || !iconfile::SaveIconAsPng(icon, info ? info->bitCount : 32, target))
        reportCannotWrite(target);
}
