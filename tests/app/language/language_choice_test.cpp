// Which language the windows speak: the locale as desktop programs read it,
// and --lang for one run.
#include "app/command_line.h"
#include "app/language.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using app::Language;

// One made-up environment and the language expected from it. A variable that isn't in the map
// counts as unset.
struct EnvironmentCase {
    const char* name;
    std::map<std::string, std::string> variables;
    Language language;
};

class LanguageOfEnvironment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageOfEnvironment, FollowsTheLocaleAsGettextReadsIt) {
    const auto& variables = GetParam().variables;
    // Takes the place of getenv, with a null pointer for an unset variable, so the result doesn't
    // depend on the machine that runs the test. The returned pointers belong to the parameter's
    // map, which outlives the call.
    const auto variable = [&variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(app::languageOfEnvironment(variable), GetParam().language);
}

// The rows fix the order of precedence: LC_ALL and LC_MESSAGES each win over LANG, and the first
// entry of LANGUAGE wins over LANG unless the locale is C. The language code has to match as a
// whole, since "zha_CN" also begins with "zh". Languages other than Chinese give English.
INSTANTIATE_TEST_SUITE_P(
    Table, LanguageOfEnvironment,
    testing::Values(
        EnvironmentCase{.name = "nothing_set", .variables = {}, .language = Language::english},
        EnvironmentCase{.name = "lang_zh_CN",
                        .variables = {{"LANG", "zh_CN.UTF-8"}},
                        .language = Language::chinese},
        EnvironmentCase{.name = "lang_zh_TW",
                        .variables = {{"LANG", "zh_TW.UTF-8"}},
                        .language = Language::chinese},
        EnvironmentCase{.name = "lang_en_GB",
                        .variables = {{"LANG", "en_GB.UTF-8"}},
                        .language = Language::english},
        EnvironmentCase{.name = "lang_german",
                        .variables = {{"LANG", "de_DE.UTF-8"}},
                        .language = Language::english},
        EnvironmentCase{.name = "lc_all_before_lang",
                        .variables = {{"LC_ALL", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}},
                        .language = Language::english},
        EnvironmentCase{.name = "lc_messages_before_lang",
                        .variables = {{"LC_MESSAGES", "zh_CN.UTF-8"}, {"LANG", "en_US.UTF-8"}},
                        .language = Language::chinese},
        EnvironmentCase{.name = "language_list_first_entry",
                        .variables = {{"LANGUAGE", "zh_CN:en"}, {"LANG", "en_US.UTF-8"}},
                        .language = Language::chinese},
        EnvironmentCase{.name = "language_ignored_under_c",
                        .variables = {{"LANGUAGE", "zh_CN"}, {"LANG", "C"}},
                        .language = Language::english},
        EnvironmentCase{.name = "c_utf8", .variables = {{"LC_ALL", "C.UTF-8"}}, .language = Language::english},
        EnvironmentCase{.name = "zhuang_is_not_chinese",
                        .variables = {{"LANG", "zha_CN.UTF-8"}},
                        .language = Language::english}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs each command line through both readers, the one for the language and the one for the file,
// because they have to agree on which words belong to the option.
TEST(LanguageOption, NamesTheLanguageForOneRunAndRefusesOthers) {
    // An empty language means that the command line names none. The problem flag tells a refused
    // option from one that wasn't given.
    struct Case {
        std::vector<std::string> words;
        std::optional<Language> language;
        bool problem;
    };
    // Both spellings are covered, "--lang en" and "--lang=zh_CN". An unknown or missing language
    // is a problem and yields no language, while after "--" the word "--lang" is no longer an
    // option and so isn't a problem either.
    const Case cases[] = {
        {.words = {"morvane"}, .language = std::nullopt, .problem = false},
        {.words = {"morvane", "--lang", "en"}, .language = Language::english, .problem = false},
        {.words = {"morvane", "--lang=zh_CN", "a.ico"}, .language = Language::chinese, .problem = false},
        {.words = {"morvane", "--lang", "fr"}, .language = std::nullopt, .problem = true},
        {.words = {"morvane", "--lang"}, .language = std::nullopt, .problem = true},
        {.words = {"morvane", "--", "--lang", "en"}, .language = std::nullopt, .problem = false},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // The parser takes writable char pointers, so the words are copied from the const case.
        // The copy must not change while argv points into it, and it lives through both calls
        // below.
        std::vector<std::string> words = c.words;
        for (std::string& word : words)
            argv.push_back(word.data());
        const app::LanguageOption option = app::languageOptionOf(argv);
        EXPECT_EQ(option.language, c.language) << words.back();
        EXPECT_EQ(!option.problem.empty(), c.problem) << words.back();
        // The file to import is found past the option and its language.
        const app::FileArgument file = app::fileArgumentOf(argv);
        if (words.back() == "a.ico") {
            EXPECT_EQ(file.file, "a.ico");
        } else if (words.size() == 3 && words[1] == "--lang") {
            // Reached by the rows with "en" and "fr", so even a refused language must not be taken
            // for the file to import.
            EXPECT_FALSE(file.file) << "the language is not a file";
        }
    }
}

// The vectors are compared in order, so the order of the folders is part of the check. The
// relative part is joined to the program's folder as it stands, with ".." kept in the path.
TEST(TranslationFolders, InstalledDataFirstThenBesideTheBuild) {
    EXPECT_EQ(app::translationFolders("/usr/bin", "../share/morvane"),
              (std::vector<std::string>{"/usr/bin/../share/morvane/translations",
                                        "/usr/bin/../translations"}));
    EXPECT_EQ(app::translationFileOf(Language::english), "morvane_en");
    EXPECT_EQ(app::translationFileOf(Language::chinese), "");
}

} // namespace
