#pragma once
// Where the tool's output goes, its exit statuses, and the one shape of its
// error messages: "morvane-cli: FILE: what went wrong" on standard error,
// FILE quoted as GNU tools quote names (cli/quote_name.h).

#include "platform/core/base/result.h"

#include <ostream>
#include <string>

namespace cli {

inline constexpr const char* kToolName = "morvane-cli";

enum ExitStatus : int {
    kExitSuccess = 0,
    kExitFileFailure = 1,  // a file could not be read or written
    kExitUsageFailure = 2, // the command line itself is wrong
};

// A failure that ends a command: the file it concerns (may be empty: the
// message is then about no file) and what went wrong with it.
struct Failure {
    std::string file;
    std::string what;
    ExitStatus status = kExitFileFailure;
};

// A failure about file, taken from an engine error. The file services
// already put the path in front of their messages; it is not repeated.
Failure fileFailure(const std::string& file, const platform::Error& error);

struct Console {
    std::ostream& out;
    std::ostream& err;

    // Writes the message and gives back its exit status.
    int report(const Failure& failure) const;
    // "morvane-cli: what" and a pointer to the help of command (empty for
    // the tool's own); gives back kExitUsageFailure.
    int usageError(const std::string& command, const std::string& what) const;
};

} // namespace cli
