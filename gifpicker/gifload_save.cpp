// The popup menu's two save actions.
#include "gifpicker/Gifload.h"
#include "library/file_messages.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"

#include <algorithm>

namespace files = platform::files;
using platform::ui::Answer;
using platform::ui::Question;

namespace {

bool writeFrame(platform::ui::Host& host, const gifpicker::GifPicture& picture, int frame,
                const std::string& target) {
    // The file appears complete or not at all.
    if (files::writeFileAtomically(target, platform::encodeBmp(picture.Bitmap(frame))))
        return true;
    //: followed by the file's path
    host.showMessage(TGifLoader::tr("无法写入文件").toStdString() + target);
    return false;
}

} // namespace

bool TGifLoader::mayReplace(const std::string& target) {
    if (!files::fileExists(target))
        return true;
    return host_.ask(library::overwriteQuestion(target), "Overwrite", Question::YesNo) ==
           Answer::Yes;
}

std::optional<std::string> TGifLoader::askSaveName(const std::string& title) {
    if (GifPicture.Count() == 0)
        return std::nullopt;
    SaveDialog1.title = title;
    const auto chosen = host_.saveFile(SaveDialog1);
    if (!chosen)
        return std::nullopt;
    SaveDialog1.fileName = chosen->fileName;
    return chosen->fileName;
}

void TGifLoader::Savecurrentframeasbitmapfile1Click() {
    // The name exactly as typed: no extension is added.
    const auto chosen = askSaveName(tr("输入文件名").toStdString());
    if (!chosen)
        return;
    const std::string target = *chosen;
    // The frame the menu was opened on, through the picker the import stored.
    const TGifLoader& picker = GifLoader ? *GifLoader : *this;
    const int frame = std::clamp(picker.SelectedFrame, 0, picker.GifPicture.Count() - 1);
    if (!mayReplace(target))
        return;
    writeFrame(host_, picker.GifPicture, frame, target);
}

void TGifLoader::Saveallframesasbitmapfile1Click() {
    const auto chosen = askSaveName(tr("输入一个基本名称:").toStdString());
    if (!chosen)
        return;
    const std::string base = files::changeFileExt(*chosen, "");
    const auto nameOf = [&base](int i) { return base + std::to_string(i) + ".bmp"; };
    // One question before anything is written, about the first name taken.
    for (int i = 0; i < GifPicture.Count(); ++i)
        if (files::fileExists(nameOf(i))) {
            if (!mayReplace(nameOf(i)))
                return;
            break;
        }
    for (int i = 0; i < GifPicture.Count(); ++i)
        if (!writeFrame(host_, GifPicture, i, nameOf(i)))
            return; // the frames written so far stay
    if (GifPicture.Count() >= 2)
        //: followed by the first two files written, one to a line, then "...\n...\nand so on."
        host_.showMessage(tr("Gif 框架已保存为:\n").toStdString() + base + "0.bmp\n" + base +
                          "1.bmp\n...\n...\nand so on.");
}
