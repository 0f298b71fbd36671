#pragma once
// Command-line arguments of one subcommand: long options ("--force",
// "--output DIR", "--output=DIR"), their one-letter forms ("-f", "-o DIR",
// "-oDIR", "-fo DIR"), "--" ending the options, and everything else as
// positional arguments in order.

#include "platform/core/base/result.h"

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace cli {

struct OptionSpec {
    std::string longName;  // without the leading "--"
    char shortName = '\0'; // '\0' when the option has no one-letter form
    bool takesValue = false;
    std::string valueName; // shown in help texts ("DIR", "COLOUR")
    std::string help;
};

class ParsedArguments {
public:
    bool has(const std::string& longName) const;
    // The last value given for the option (a later one overrides).
    std::optional<std::string> value(const std::string& longName) const;
    const std::vector<std::string>& positional() const { return positional_; }

private:
    friend platform::Expected<ParsedArguments> parseArguments(std::span<const std::string>,
                                                              std::span<const OptionSpec>);
    std::set<std::string> flags_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

// Fails with a message fit for the user for an unknown option, a missing
// value, or a value given to an option that takes none. A lone "-" is a
// positional argument.
platform::Expected<ParsedArguments> parseArguments(std::span<const std::string> arguments,
                                                   std::span<const OptionSpec> options);

// What is wrong with an empty file name among the arguments ("" is never a
// file, and a message about it would name nothing): "empty output name" for
// an --output value, "empty file name" for a positional; nullopt when every
// name has a character.
std::optional<std::string> emptyNameProblem(const ParsedArguments& arguments);

} // namespace cli
