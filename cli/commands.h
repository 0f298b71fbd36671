#pragma once
// The subcommands of morvane-cli. Each lives in its own command_*.cpp and
// describes itself here; main.cpp parses its arguments, answers --help and
// checks the number of file names before it runs.

#include "cli/arguments.h"
#include "cli/console.h"
#include "cli/output_files.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

namespace cli {

inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

struct Command {
    std::string_view name;
    std::string_view arguments;   // "OUTPUT.ico INPUT.ico..."
    std::string_view summary;     // one line for the tool's help
    std::string_view description; // paragraphs for the command's help
    std::vector<OptionSpec> options;
    std::size_t minFiles = 0;
    std::size_t maxFiles = kAnyNumber;
    int (*run)(const Console& console, const ParsedArguments& arguments) = nullptr;
};

const Command& infoCommand();
const Command& checkCommand();
const Command& extractCommand();
const Command& packCommand();
const Command& insertCommand();
const Command& topngCommand();
const Command& tobmpCommand();
const Command& createCommand();
const Command& thumbnailCommand();

// In the order the tool's help lists them.
std::span<const Command* const> allCommands();

// The options every command has besides its own.
const OptionSpec& helpOption();
OptionSpec forceOption();

// Allow when --force was given.
Overwrite overwriteOf(const ParsedArguments& arguments);

void printToolHelp(std::ostream& out);
void printCommandHelp(std::ostream& out, const Command& command);
void printVersion(std::ostream& out);

} // namespace cli
