/*
 * Reads the raw argument list and supplies the texts for help, version and a missing display; it
 * prints nothing itself. startActionOf has to be asked first, since fileArgumentOf knows nothing
 * of the help and version options and would report them as unknown. Both skip the program name at
 * index 0 and treat "--" as the end of the options.
 */
#include "app/command_line.h"

namespace app {

// The first match wins, and words after a file name still count: "a.ico --help" shows the help.
StartAction startActionOf(std::span<char* const> arguments) {
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        if (word == "--")
            break;
        if (word == "--help" || word == "-h")
            return StartAction::ShowHelp;
        if (word == "--version" || word == "-V")
            return StartAction::ShowVersion;
    }
    return StartAction::Run;
}

// Ends with a file, a problem, or neither when no file was named; never both.
FileArgument fileArgumentOf(std::span<char* const> arguments) {
    FileArgument result;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        if (word == "--") {
            if (i + 1 < arguments.size())
                result.file = std::string(arguments[i + 1]);
            return result;
        }
        if (word == "--lang") {
            // If "--lang" is the last word, this steps past the end and the loop simply stops.
            ++i; // its language, read by languageOptionOf
            continue;
        }
        if (word.starts_with("--lang="))
            continue;
        // A lone "-" is too short to be an option and counts as a file name.
        if (word.size() > 1 && word.front() == '-') {
            result.problem = "unknown option '" + std::string(word) + "'";
            return result;
        }
        // Later arguments are ignored, as they always were.
        result.file = std::string(word);
        return result;
    }
    return result;
}

std::string helpText() {
    return "Usage: morvane [OPTIONS] [FILE]\n"
           "Turns pictures into Windows icons, extracts icons from icon files and Windows\n"
           "programs and libraries, and saves them as ICO, PNG or BMP files.\n"
           "FILE (an ICO or CUR file, an EXE, DLL, OCX or SCR file, or a picture) is\n"
           "imported once the window is shown. Use '--' before a FILE whose name starts\n"
           "with '-'.\n\n"
           "Options:\n"
           "      --lang LANG  speak LANG for this run: zh_CN (Simplified Chinese) or\n"
           "                   en (English); otherwise the desktop's language decides\n"
           "  -h, --help       show this help and exit\n"
           "  -V, --version    show the version and exit\n\n"
           "Needs a graphical session; morvane-cli does the icon work without one.\n";
}

std::string versionText() {
    // The leading std::string makes + join text; two plain literals cannot be added.
    return std::string("morvane ") + MORVANE_VERSION + "\n";
}

std::string_view noGraphicalSessionLine() {
    // The view points at a literal, so it stays valid for the whole run.
    return "morvane: needs a graphical session (no display found); "
           "morvane-cli does the icon work without one\n";
}

} // namespace app
