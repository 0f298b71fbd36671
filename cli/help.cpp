/*
 * Builds the help and version texts and holds the table of commands they are made from. The tool's
 * help walks that table for its list, while a command's help is laid out from the command's own
 * fields and options. --help is defined here once and added to each command's list as it is
 * printed, so the two cannot disagree.
 */
#include "cli/commands.h"

#include <array>
#include <ostream>

namespace cli {

// The order here is the order of the list in the tool's help. The array is static, so the span
// handed out stays valid.
std::span<const Command* const> allCommands() {
    static const std::array<const Command*, 9> commands{
        &infoCommand(),  &checkCommand(), &extractCommand(), &packCommand(),   &insertCommand(),
        &topngCommand(), &tobmpCommand(),   &createCommand(), &thumbnailCommand()};
    return commands;
}

const OptionSpec& helpOption() {
    static const OptionSpec option{"help", 'h', false, "", "show this help and exit"};
    return option;
}

OptionSpec forceOption() {
    return OptionSpec{"force", 'f', false, "", "replace output files that already exist"};
}

Overwrite overwriteOf(const ParsedArguments& arguments) {
    return arguments.has("force") ? Overwrite::Allow : Overwrite::Refuse;
}

void printVersion(std::ostream& out) {
    out << kToolName << ' ' << MORVANE_VERSION << '\n';
}

void printToolHelp(std::ostream& out) {
    out << "Usage: " << kToolName << " COMMAND [OPTIONS] FILE...\n"
        << "Reads and writes Windows icons (ICO and CUR files, icons inside EXE and DLL files)\n"
        << "with the icon engine of Morvane. Needs no display.\n\nCommands:\n";
    for (const Command* command : allCommands()) {
        std::string name(command->name);
        // Pads a short name with blanks so that the summaries line up; a name longer than 11
        // characters would be cut, so widen this with the names.
        name.resize(11, ' ');
        out << "  " << name << command->summary << '\n';
    }
    out << "\nOptions:\n"
        << "  -h, --help     show this help and exit\n"
        << "  -V, --version  show the version and exit\n\n"
        << "'" << kToolName << " COMMAND --help' describes one command.\n"
        << "Exit status: 0 on success, 1 when a file could not be read or written,\n"
        << "2 when the command line is wrong.\n";
}

void printCommandHelp(std::ostream& out, const Command& command) {
    out << "Usage: " << kToolName << ' ' << command.name << " [OPTIONS] " << command.arguments
        << "\n\n"
        << command.description << "\n\nOptions:\n";
    // Works on a copy, since the command itself is const and does not list --help.
    std::vector<OptionSpec> options = command.options;
    options.push_back(helpOption());
    for (const OptionSpec& option : options) {
        // Four blanks stand in for "-x, " when there is no short name, which keeps the long names
        // in one column.
        std::string names = option.shortName ? std::string("-") + option.shortName + ", " : "    ";
        names += "--" + option.longName;
        if (option.takesValue)
            names += " " + option.valueName;
        // "-h, --help" has 10 characters and gets 12 blanks; names of 22 or more push their help
        // text right, two blanks after them.
        if (names.size() < 22)
            names.resize(22, ' ');
        else
            names += "  ";
        out << "  " << names << option.help << '\n';
    }
}

} // namespace cli
