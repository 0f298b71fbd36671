// morvane-cli: the icon engine of Morvane from the command line.

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/run_guard.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace cli;

const Command* findCommand(const std::string& name) {
    for (const Command* command : allCommands())
        if (command->name == name)
            return command;
    return nullptr;
}

int runCommand(const Console& console, const Command& command, std::span<const std::string> words) {
    std::vector<OptionSpec> options = command.options;
    options.push_back(helpOption());
    const std::string name(command.name);
    auto parsed = parseArguments(words, options);
    if (!parsed)
        return console.usageError(name, parsed.error().message);
    if (parsed->has("help")) {
        printCommandHelp(console.out, command);
        return kExitSuccess;
    }
    const std::size_t files = parsed->positional().size();
    if (files < command.minFiles || files > command.maxFiles) {
        const std::string problem =
            files < command.minFiles ? "missing file name" : "too many file names";
        return console.usageError(name, problem + "\nUsage: " + kToolName + " " + name +
                                            " [OPTIONS] " + std::string(command.arguments));
    }
    if (const auto problem = emptyNameProblem(*parsed))
        return console.usageError(name, *problem);
    return command.run(console, *parsed);
}

int runTool(const Console& console, const std::vector<std::string>& words) {
    if (words.empty())
        return console.usageError("", "no command given");
    const std::string& first = words.front();
    if (first == "--help" || first == "-h") {
        printToolHelp(console.out);
        return kExitSuccess;
    }
    if (first == "--version" || first == "-V") {
        printVersion(console.out);
        return kExitSuccess;
    }
    if (first == "help") {
        if (words.size() == 1) {
            printToolHelp(console.out);
            return kExitSuccess;
        }
        if (const Command* command = findCommand(words[1])) {
            printCommandHelp(console.out, *command);
            return kExitSuccess;
        }
        return console.usageError("", "unknown command '" + words[1] + "'");
    }
    const Command* command = findCommand(first);
    if (!command)
        return console.usageError("", first.starts_with("-") ? "unknown option '" + first + "'"
                                                             : "unknown command '" + first + "'");
    return runCommand(console, *command, std::span(words).subspan(1));
}

} // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    const Console console{std::cout, std::cerr};
    // Cleans up after runs that were killed, and after this one should it be
    // interrupted.
    RunGuard guard;
    int status = kExitSuccess;
    try {
        status = runTool(console, words);
    } catch (const std::bad_alloc&) {
        // A memory limit is the user's to set; running into it is a failed
        // run like any other, and unwinding to here removes what it wrote.
        status = console.report(Failure{"", "out of memory"});
    }
    // Output that never arrived (a full disk, a closed pipe) is a failure too.
    std::cout.flush();
    if (!std::cout && status == kExitSuccess)
        status = console.report(Failure{"", "cannot write to standard output"});
    return status;
}
