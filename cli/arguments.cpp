/*
 * Turns the words after a subcommand into flags, option values and positional arguments, guided by
 * the table of options the caller passes in. parseArguments walks the words once from left to
 * right and stores each option under its long name whichever form was typed, so has, value and
 * emptyNameProblem need only that spelling. The first mistake ends the walk with an error, and
 * nothing parsed so far is handed back.
 */
#include "cli/arguments.h"

#include <algorithm>

namespace cli {

namespace {

using platform::makeError;

// The result points into the caller's table, so it is good only while that table lives; nullptr
// means the name is unknown.
const OptionSpec* findLong(std::span<const OptionSpec> options, const std::string& name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionSpec& o) { return o.longName == name; });
    return found == options.end() ? nullptr : &*found;
}

const OptionSpec* findShort(std::span<const OptionSpec> options, char name) {
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&](const OptionSpec& o) { return o.shortName == name; });
    return found == options.end() ? nullptr : &*found;
}

} // namespace

// An option lands in one of the two stores depending on takesValue, so both are asked.
bool ParsedArguments::has(const std::string& longName) const {
    return flags_.contains(longName) || values_.contains(longName);
}

// A flag gives nullopt even when it was present. "--output=" gives an empty string, not nullopt,
// which is how emptyNameProblem can tell it from an absent option.
std::optional<std::string> ParsedArguments::value(const std::string& longName) const {
    const auto found = values_.find(longName);
    if (found == values_.end())
        return std::nullopt;
    return found->second;
}

std::optional<std::string> emptyNameProblem(const ParsedArguments& arguments) {
    if (const auto output = arguments.value("output"); output && output->empty())
        return "empty output name given to --output";
    for (const std::string& name : arguments.positional())
        if (name.empty())
            return "empty file name";
    return std::nullopt;
}

platform::Expected<ParsedArguments> parseArguments(std::span<const std::string> arguments,
                                                   std::span<const OptionSpec> options) {
    ParsedArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The size test comes first, so argument[0] is never read from an empty word; "" and "-"
        // both end up positional.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            parsed.positional_.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument.starts_with("--")) {
            // Only the first '=' splits. For "--sizes=16,32" it is at 7, so the name is the 5
            // characters from 2, "sizes".
            const std::size_t equals = argument.find('=');
            const std::string name =
                argument.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            const OptionSpec* option = findLong(options, name);
            if (!option)
                return makeError("unknown option '--" + name + "'");
            if (!option->takesValue) {
                if (equals != std::string::npos)
                    return makeError("option '--" + name + "' takes no value");
                parsed.flags_.insert(option->longName);
                continue;
            }
            if (equals != std::string::npos) {
                parsed.values_[option->longName] = argument.substr(equals + 1);
                continue;
            }
            if (i + 1 >= arguments.size())
                return makeError("option '--" + name + "' needs a value");
            // The next word is taken as it stands, even with a leading '-', and ++i keeps the loop
            // from parsing it again.
            parsed.values_[option->longName] = arguments[++i];
            continue;
        }
        // One or more one-letter options; one that takes a value takes the
        // rest of the argument, or the next argument.
        for (std::size_t at = 1; at < argument.size(); ++at) {
            const OptionSpec* option = findShort(options, argument[at]);
            if (!option)
                return makeError(std::string("unknown option '-") + argument[at] + "'");
            if (!option->takesValue) {
                parsed.flags_.insert(option->longName);
                continue;
            }
            // "-s16,32" stores "16,32". In "-fo DIR" the o is the last letter, so DIR comes from
            // the next word.
            if (at + 1 < argument.size()) {
                parsed.values_[option->longName] = argument.substr(at + 1);
            } else if (i + 1 < arguments.size()) {
                parsed.values_[option->longName] = arguments[++i];
            } else {
                return makeError(std::string("option '-") + argument[at] + "' needs a value");
            }
            // The rest of this word was the value, so its characters must not be looked up as
            // options.
            break;
        }
    }
    return parsed;
}

} // namespace cli
