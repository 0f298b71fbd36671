#pragma once
// The program's own command line: "--help" and "--version" answered before
// any window or display is needed, and the file to import kept byte for
// byte (a file name need not be valid UTF-8). Qt's own options ("-platform",
// "-style", ...) are taken out by the application object before
// fileArgument looks at what is left.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

enum class StartAction { Run, ShowHelp, ShowVersion };

// Looks for "--help"/"-h" and "--version"/"-V" before a "--"; arguments are
// the whole command line, the program's name first.
StartAction startActionOf(std::span<char* const> arguments);

// The file named on the command line (after the application object took
// out Qt's options): the first argument that is not an option, or the one
// after "--". nullopt when there is none; a failure text ("unknown option
// '-x'") when an option is not the program's.
struct FileArgument {
    std::optional<std::string> file;
    std::string problem; // empty when the command line is sound
};
FileArgument fileArgumentOf(std::span<char* const> arguments);

std::string helpText();
std::string versionText();
// The one line the program says when there is no display to show it on.
std::string_view noGraphicalSessionLine();

} // namespace app
