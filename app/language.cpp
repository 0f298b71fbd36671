/*
 * Chooses the language of the windows and names the translation file that goes with it. The
 * command line and the environment are read separately; the caller lets an option override the
 * environment. Locale names go through one shared test, while the option accepts only a few exact
 * names.
 */
#include "app/language.h"

namespace app {

std::optional<Language> languageOfLocale(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    // The size test comes first, so name[2] is read only when it exists. A longer code that merely
    // begins with "zh", such as "zha", counts as English.
    const bool chinese = name.starts_with("zh") && (name.size() == 2 || name[2] == '_' ||
                                                    name[2] == '-' || name[2] == '.' ||
                                                    name[2] == '@');
    return chinese ? Language::chinese : Language::english;
}

Language languageOfEnvironment(const std::function<const char*(const char*)>& variable) {
    const auto valueOf = [&variable](const char* name) -> std::string_view {
        // An unset variable and an empty one look the same from here on, so an empty LC_ALL does
        // not hide LANG.
        const char* value = variable(name);
        return value != nullptr ? value : "";
    };
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = valueOf(name); !locale.empty())
            break;
    // This must come before LANGUAGE is looked at, since a "C" locale switches that list off.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return Language::english;
    // "fr:zh_CN:en" is cut to "fr" and gives English; the later zh_CN is not considered. A list
    // starting with ":" has an empty first entry and falls back to the locale.
    if (const std::string_view list = valueOf("LANGUAGE"); !list.empty())
        if (const auto first = languageOfLocale(list.substr(0, list.find(':'))))
            return *first;
    return languageOfLocale(locale).value_or(Language::english);
}

LanguageOption languageOptionOf(std::span<char* const> arguments) {
    LanguageOption result;
    // Starts at 1 to skip the program's name. When the option is repeated, the last one wins.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        if (word == "--")
            break;
        std::string_view name;
        if (word == "--lang") {
            if (i + 1 >= arguments.size()) {
                result.problem = "option '--lang' needs a language (zh_CN or en)";
                return result;
            }
            // The next word is consumed whatever it is, so "--lang --" reports "--" as an unknown
            // language.
            name = arguments[++i];
        } else if (word.starts_with("--lang=")) {
            name = word.substr(7);
        } else {
            continue;
        }
        if (name == "zh_CN" || name == "zh") {
            result.language = Language::chinese;
        } else if (name == "en") {
            result.language = Language::english;
        } else {
            result.problem = "unknown language '" + std::string(name) + "' (zh_CN or en)";
            return result;
        }
    }
    return result;
}

std::vector<std::string> translationFolders(const std::string& programFolder,
                                            const std::string& dataFromProgram) {
    return {programFolder + "/" + dataFromProgram + "/translations",
            programFolder + "/../translations"};
}

std::string translationFileOf(Language language) {
    return language == Language::english ? "morvane_en" : "";
}

} // namespace app
