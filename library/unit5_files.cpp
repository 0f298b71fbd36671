// The library's file actions: add, delete, save selected, save each, save
// all into one file, and the question about unsaved changes on closing.
#include "iconfile/multi_image_writer.h"
#include "library/Unit5.h"
#include "library/file_messages.h"
#include "platform/core/files/files.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

namespace files = platform::files;
using library::overwriteQuestion;

namespace {

const char* const kSaveCaption = QT_TRANSLATE_NOOP("TListIcons", "保存文件");

std::string cannotOpen(const std::string& path) {
    //: followed by the file's path and "!"
    return QCoreApplication::translate("TListIcons", "无法打开").toStdString() + path +
           QCoreApplication::translate("TListIcons", "!").toStdString();
}

// The file the save-all message names: the part file at fault, or the
// target for everything else.
std::string saveAllCulprit(const iconfile::WriteFailure& failure, const std::string& target) {
    switch (failure.kind) {
    case iconfile::WriteFailureKind::SourceUnreadable:
    case iconfile::WriteFailureKind::SourceDamaged:
        return failure.file;
    default:
        return target;
    }
}

} // namespace

void TListIcons::AddIconExecute() {
    if (OpenDialog1.Tag != 1 && !OpenDialog1.Execute(host_))
        return;
    const platform::ui::BusyWait busy(host_);
    std::vector<std::string> newFiles;
    std::vector<std::string> newDescriptions;
    extractor_.ExtractIcons(OpenDialog1.FileName, newFiles, newDescriptions);
    // The two lists stay parallel whatever the extraction gave.
    const std::size_t added = std::min(newFiles.size(), newDescriptions.size());
    for (std::size_t j = added; j < newFiles.size(); ++j)
        files::deleteFile(newFiles[j]);

    const std::size_t position =
        std::min(static_cast<std::size_t>(std::max(SelectedIndex, 0)), PartFiles.size());
    if (added > 0) {
        // Each add gets the next letter, A to Y, then the at sign.
        if (++AddCounter > 25)
            AddCounter = 0;
        const std::string prefix(1, static_cast<char>(64 + AddCounter));
        for (std::size_t j = 0; j < added; ++j)
            newDescriptions[j] = prefix + newDescriptions[j];
        const auto at = static_cast<std::ptrdiff_t>(position);
        PartFiles.insert(PartFiles.begin() + at, newFiles.begin(),
                         newFiles.begin() + static_cast<std::ptrdiff_t>(added));
        PartDescriptions.insert(PartDescriptions.begin() + at, newDescriptions.begin(),
                                newDescriptions.begin() + static_cast<std::ptrdiff_t>(added));
    }
    // The icon selected before stays selected; in an empty list the last new
    // icon becomes the selected one.
    SelectedIndex += static_cast<int>(added);
    fullRefresh();
    Modified = true;
}

void TListIcons::DeleteSelectedIconExecute() {
    if (SelectedIndex < 0 || SelectedIndex >= static_cast<int>(PartFiles.size()))
        return;
    const auto index = static_cast<std::ptrdiff_t>(SelectedIndex);
    // A part file that cannot be deleted still leaves the list.
    files::deleteFile(PartFiles[static_cast<std::size_t>(index)]);
    PartFiles.erase(PartFiles.begin() + index);
    if (static_cast<std::size_t>(index) < PartDescriptions.size())
        PartDescriptions.erase(PartDescriptions.begin() + index);
    const int count = static_cast<int>(PartFiles.size());
    if (SelectedIndex < count - 1)
        ++SelectedIndex;
    else
        SelectedIndex = count - 1;
    fullRefresh();
    Modified = true;
}

void TListIcons::SaveSelectedIconExecute() {
    if (SelectedIndex < 0 || SelectedIndex >= static_cast<int>(PartFiles.size()))
        return;
    SaveDialog1.Title = tr("保存选择图标为:").toStdString();
    if (!SaveDialog1.Execute(host_))
        return;
    Modified = false;
    const std::string target = files::changeFileExt(SaveDialog1.FileName, ".ico");
    if (files::fileExists(target) &&
        host_.ask(overwriteQuestion(target), tr(kSaveCaption).toStdString(), platform::ui::Question::YesNo) !=
            platform::ui::Answer::Yes)
        return;
    // A failed copy is not reported; the old target stays whole either way.
    (void)files::copyFile(PartFiles[static_cast<std::size_t>(SelectedIndex)], target, false);
}

void TListIcons::SaveIconsExecute() {
    SaveDialog1.Title = tr("输入一个基本名称:").toStdString();
    if (!SaveDialog1.Execute(host_))
        return;
    Modified = false;
    const std::string base = files::changeFileExt(SaveDialog1.FileName, "");
    // One number for the whole action: each file written makes the next
    // icon move on, and names already taken are skipped, never replaced.
    int number = 0;
    const auto nameOf = [&base](int n) { return base + "_" + std::to_string(n) + ".ico"; };
    std::vector<std::string> written;
    std::optional<platform::ui::BusyWait> busy(std::in_place, host_);
    for (const std::string& part : PartFiles) {
        for (;;) {
            while (files::fileExists(nameOf(number)))
                ++number;
            if (files::copyFile(part, nameOf(number), true)) {
                written.push_back(nameOf(number));
                break;
            }
            // A name taken between the look and the copy is passed over like
            // any taken one; a copy that failed otherwise leaves this icon.
            if (!files::fileExists(nameOf(number)))
                break;
        }
    }
    busy.reset();
    // The message names the first two files the icons went to, which are
    // not base_0 and base_1 where those names were taken.
    if (PartFiles.size() >= 2 && written.size() >= 2)
        //: followed by the first two files written, one to a line, then "...\n...\nand so on."
        host_.showMessage(tr("图标已被保存为:").toStdString() + written[0] + "\n" + written[1] +
                          "\n...\n...\nand so on.");
}

bool TListIcons::SaveAllExecute() {
    SaveDialog1.Title = tr("输入文件名").toStdString();
    if (SaveDialog1.Tag != 1 && !SaveDialog1.Execute(host_))
        return false;
    Modified = false;
    const std::string target = files::changeFileExt(SaveDialog1.FileName, ".ico");
    if (files::fileExists(target) &&
        host_.ask(overwriteQuestion(target), tr(kSaveCaption).toStdString(), platform::ui::Question::YesNo) !=
            platform::ui::Answer::Yes)
        return false;

    // Every part file is read and checked before the target is touched, and
    // the target is replaced only once the new file is complete: a part
    // file that fails leaves the old target as it was.
    const auto written = [&] {
        const platform::ui::BusyWait busy(host_);
        return iconfile::writeMultiImageIco(PartFiles, target);
    }();
    if (!written) {
        host_.showMessage(cannotOpen(saveAllCulprit(written.error(), target)));
        return false;
    }
    return true;
}

void TListIcons::FormClose() {
    if (!Modified)
        return;
    Modified = false;
    // The window closes whatever the answer.
    if (host_.ask(tr("图标已修改,你想保存吗?").toStdString(), tr(kSaveCaption).toStdString(),
                  platform::ui::Question::YesNo) ==
        platform::ui::Answer::Yes)
        SaveAllExecute();
}
