#pragma once
// What a run of the tool that is cut short leaves behind: nothing.
//
// An output that replaces a file is written under a temporary name beside
// its target and renamed into place (platform/core/files/files.h); a new file is
// made straight under its own name (platform/core/files/gather_write.h). The
// run's guard hears of each temporary file before it is created, and of each
// new file once it is created, and
//  - keeps its path in a table of fixed slots that a signal handler can
//    read without taking a lock or allocating. On SIGINT, SIGTERM, SIGHUP
//    and SIGPIPE (a closed standard output or error ends the run) the
//    handler unlinks the files being written and the run's work
//    folder, with async-signal-safe calls only, and the process then ends
//    by that signal, as it would have without a handler;
//  - appends the path of a temporary file to a journal in the run's work folder
//    ("morvane-cli-XXXXXX" in the user's temporary folder), which the run
//    holds locked (flock) for as long as it lasts. A run ended by SIGKILL or
//    a crash leaves its folder unlocked: the next run removes the temporary
//    files its journal names that are still there, and the folder. Whether a
//    run is gone is told by its lock, never by its folder's age.
//
// The guard is the one object of its kind in the process; the signal
// handler and runWatch() reach it through the file's own static state.

#include "platform/core/files/temp_folder.h"
#include "platform/core/files/temporary_file_watch.h"
#include "platform/core/files/unique_fd.h"

#include <optional>
#include <string>

namespace cli {

class RunGuard final : public platform::files::TemporaryFileWatch {
public:
    // Removes what runs that are gone left in the user's temporary folder,
    // makes this run's work folder and installs the signal handlers. When
    // no work folder can be made the run goes on without a journal; the
    // handlers still remove what is being written.
    RunGuard();
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    void creating(const std::string& temporary) override;
    void creatingInPlace(const std::string& path) override;
    void finished(const std::string& path) override;

    // This run's work folder, ending in "/"; empty when there is none.
    std::string workFolder() const;

private:
    void makeWorkFolder();
    // The signal handler's slot for a file being written.
    void hold(const std::string& path, const std::string& whole);
    std::string wholePath(const std::string& path) const;

    std::string currentFolder_; // for making relative names whole
    platform::UniqueFd lock_;   // declared first: released last
    std::optional<platform::files::TempFolder> folder_;
    platform::UniqueFd journal_;
};

// The running guard, for the writers of outputs; null outside a run.
platform::files::TemporaryFileWatch* runWatch();

} // namespace cli
