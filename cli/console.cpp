/*
 * Prints the tool's error lines and gives back the matching exit status, so a command can report
 * and return in one statement.
 */
#include "cli/console.h"

#include "cli/quote_name.h"

namespace cli {

Failure fileFailure(const std::string& file, const platform::Error& error) {
    const std::string prefix = file + ": ";
    // For file "a.ico", "a.ico: cannot open" becomes "cannot open", because report prints the name
    // itself.
    if (!file.empty() && error.message.starts_with(prefix))
        return Failure{file, error.message.substr(prefix.size())};
    return Failure{file, error.message};
}

int Console::report(const Failure& failure) const {
    err << kToolName << ": ";
    if (!failure.file.empty())
        err << quoteName(failure.file) << ": ";
    err << failure.what << '\n';
    return failure.status;
}

int Console::usageError(const std::string& command, const std::string& what) const {
    err << kToolName << ": " << what << '\n';
    err << "Try '" << kToolName << (command.empty() ? "" : " " + command) << " --help'.\n";
    return kExitUsageFailure;
}

} // namespace cli
