#pragma once
// The language the windows speak: Simplified Chinese, the program's own,
// for Chinese locales, and English for every other. The environment decides
// as it does for other desktop programs; "--lang zh_CN" or "--lang en"
// decides for one run.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace app {

enum class Language { chinese, english };

// A locale or language name ("zh_CN.UTF-8", "zh_TW", "zh", "en_GB", "de"):
// Chinese for every "zh" one, English for the rest. nullopt for an empty
// name.
std::optional<Language> languageOfLocale(std::string_view name);

// From the environment, as gettext reads it: the first of LC_ALL,
// LC_MESSAGES and LANG that is set names the locale; unless that is "C" or
// "POSIX", LANGUAGE (a list such as "fr:zh_CN:en") comes first and its first
// entry decides. Nothing set, or "C", is English.
Language languageOfEnvironment(const std::function<const char*(const char*)>& variable);

// "--lang NAME" or "--lang=NAME" before a "--", with what is wrong with it.
struct LanguageOption {
    std::optional<Language> language;
    std::string problem; // empty when sound
};
LanguageOption languageOptionOf(std::span<char* const> arguments);

// Where the program looks for its translation files, first to last: under
// its data folder once installed (dataFromProgram is that folder's path from
// the program's own, "../share/morvane"), then beside its build folder.
std::vector<std::string> translationFolders(const std::string& programFolder,
                                            const std::string& dataFromProgram);

// The name of the program's translation file for a language, without its
// extension ("morvane_en"); empty for Chinese, which needs none.
std::string translationFileOf(Language language);

} // namespace app
