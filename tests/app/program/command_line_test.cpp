// The program's own command line, before and after Qt has taken its options.

#include "app/command_line.h"
#include "app/graphical_session.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// argv as main gets it: the program's name first.
struct Argv {
    // The pointers are taken last, once the program's name is in place: inserting at the front
    // moves the strings, and a short string keeps its characters inside the object, so earlier
    // pointers would dangle.
    explicit Argv(std::vector<std::string> words) : words_(std::move(words)) {
        words_.insert(words_.begin(), "morvane");
        for (std::string& word : words_)
            pointers_.push_back(word.data());
    }
    // The pointers reach into words_ and hold only while this object lives. The tests call it on a
    // temporary, which lasts until the end of the full expression, long enough for the function
    // under test.
    std::span<char* const> span() const { return pointers_; }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// An option counts after a file name too, but not after "--". The match is on the whole word, so
// "--helpful" does not show the help.
TEST(ProgramCommandLine, HelpAndVersionAreFoundBeforeADoubleDash) {
    struct Case {
        std::vector<std::string> words;
        app::StartAction action;
    };
    const Case cases[] = {
        {{}, app::StartAction::Run},
        {{"--help"}, app::StartAction::ShowHelp},
        {{"-h"}, app::StartAction::ShowHelp},
        {{"a.ico", "--version"}, app::StartAction::ShowVersion},
        {{"-V"}, app::StartAction::ShowVersion},
        {{"--", "--help"}, app::StartAction::Run},
        {{"--helpful"}, app::StartAction::Run},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::startActionOf(Argv(c.words).span()), c.action)
            << testing::PrintToString(c.words);
}

// The first file wins. A lone "-" is a file name, and after "--" so is a word with a leading dash.
// An unknown option leaves the file unset even when a file name follows it.
TEST(ProgramCommandLine, FileArgumentKeepsItsBytes) {
    struct Case {
        std::vector<std::string> words;
        std::optional<std::string> file;
        std::string problem;
    };
    const Case cases[] = {
        {{}, std::nullopt, ""},
        {{"/icons/a.ico", "/icons/b.ico"}, "/icons/a.ico", ""},
        // Latin-1 and a lone continuation byte: not UTF-8, kept as they are.
        {{"/icons/tu\xe9.ico"}, "/icons/tu\xe9.ico", ""},
        {{"\x80\xff"}, "\x80\xff", ""},
        {{"--", "-dash.ico"}, "-dash.ico", ""},
        {{"--"}, std::nullopt, ""},
        {{"-"}, "-", ""},
        {{"-x", "a.ico"}, std::nullopt, "unknown option '-x'"},
    };
    for (const Case& c : cases) {
        const app::FileArgument argument = app::fileArgumentOf(Argv(c.words).span());
        EXPECT_EQ(argument.file, c.file) << testing::PrintToString(c.words);
        EXPECT_EQ(argument.problem, c.problem) << testing::PrintToString(c.words);
    }
}

// A display variable that is set but empty counts as no display. "-platform" stands in for a
// display, but after "--" it is an ordinary word.
TEST(ProgramCommandLine, GraphicalSessionNeedsADisplayOrAChosenPlatform) {
    using Environment = std::map<std::string, std::string>;
    struct Case {
        Environment environment;
        std::vector<std::string> words;
        bool expected;
    };
    const Case cases[] = {
        {{}, {}, false},
        {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, false},
        {{{"DISPLAY", ":0"}}, {}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {{{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {{}, {"-platform", "offscreen"}, true},
        {{}, {"--", "-platform"}, false},
    };
    for (const Case& c : cases) {
        // Behaves like getenv: null for an unset name, an empty string for a name set to nothing.
        // The pointer stays valid because the case's map outlives the call.
        const auto lookup = [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(app::graphicalSessionMayExist(Argv(c.words).span(), lookup), c.expected)
            << testing::PrintToString(c.environment) << testing::PrintToString(c.words);
    }
}

} // namespace
