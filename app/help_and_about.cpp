/*
 * Finds the help file to open and builds the about text. One folder search serves both places: the
 * program's own folder is searched to the end before the installed data folder is tried.
 */
#include "app/help_and_about.h"

#include "app/web_addresses.h"
#include "platform/core/files/files.h"

namespace app {

std::optional<std::string> findHelpFile(const std::string& folder, Language language) {
    // Paths are joined by plain concatenation, so folder must already end in "/". Without an
    // English page the general list below still applies.
    if (language == Language::english && platform::files::fileExists(folder + kEnglishHelpFileName))
        return folder + kEnglishHelpFileName;
    for (const char* name : kHelpFileNames) {
        const std::string path = folder + name;
        if (platform::files::fileExists(path))
            return path;
    }
    return std::nullopt;
}

std::string installedDataFolder(const std::string& programFolder) {
    return programFolder + MORVANE_DATA_FROM_PROGRAM "/";
}

std::optional<std::string> findProgramHelpFile(const std::string& programFolder,
                                               Language language) {
    // The place outranks the language: a help.chm beside the program wins over a help_en.html in
    // the data folder, even in English.
    if (auto beside = findHelpFile(programFolder, language))
        return beside;
    return findHelpFile(installedDataFolder(programFolder), language);
}

std::string aboutText(const platform::Translator& words) {
    //: the about box, followed by the web address; Yes visits it
    return words.translate("About", "Morvane\n\n"
                                    "把图片转换为图标;\n"
                                    "从图标文件和图标库中提取图标;\n"
                                    "从屏幕的任意区域捕获图标;\n"
                                    "调整图标的大小并编辑图标.\n\n"
                                    "'Yes' 访问网站:\n") +
           web::kProductAbout;
}

} // namespace app
