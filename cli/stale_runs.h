#pragma once
// The work folders that runs of the tool which are gone left behind.

#include <string>

namespace cli {

// The prefix of a run's work folder in the user's temporary folder; six
// random characters follow it.
inline constexpr const char* kWorkFolderPrefix = "morvane-cli-";
// The journal in a work folder: the paths of the run's temporary files,
// each ended by a NUL byte.
inline constexpr const char* kJournalName = "temporary-files";

// Removes every work folder in temporaryFolder (ending in "/") that is
// ours and that no running process holds locked, after the temporary files
// its journal names: those still there with a temporary file's name.
void removeStaleRuns(const std::string& temporaryFolder);

} // namespace cli
