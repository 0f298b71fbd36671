#pragma once
// What a run of the tool that is cut short leaves behind: nothing.
//
// An output that replaces a file is written under a temporary name beside
// its target and renamed into place (platform/core/files/files.h); a new file is
// made straight under its own name (platform/core/files/gather_write.h). The
// run's guard hears of each temporary file before it is created, and of each
// new file before it is created and again once its exclusive create has
// succeeded (only then is the file the run's to remove), and
//  - keeps its path in a table of fixed slots that a signal handler can
//    read without taking a lock or allocating. On SIGINT, SIGTERM, SIGHUP
//    and SIGPIPE (a closed standard output or error ends the run) the
//    handler unlinks the files being written and the run's work
//    folder, with async-signal-safe calls only, and the process then ends
//    by that signal, as it would have without a handler;
//  - appends the path of a temporary file to a journal in the run's work folder
//    ("morvane-cli-XXXXXX" in the user's temporary folder), which the run
//    holds locked (flock) for as long as it lasts. A run ended by SIGKILL or
//    a crash leaves its folder unlocked: the next run that writes a
//    temporary file removes the temporary files its journal names that are
//    still there, and the folder. Whether a run is gone is told by its lock,
//    never by its folder's age.
//
// The work folder is made, and the stale runs swept, only when the run is
// about to write its first temporary file: a run that writes nothing, or
// only new files (info, check, --help, topng into a free name), touches
// neither the temporary folder nor the disk.
//
// The guard is the one object of its kind in the process; the signal
// handler and runWatch() reach it through the file's own static state.

#include "platform/core/files/temp_folder.h"
#include "platform/core/files/temporary_file_watch.h"
#include "platform/core/files/unique_fd.h"

#include <mutex>
#include <optional>
#include <string>

namespace cli {

class RunGuard final : public platform::files::TemporaryFileWatch {
public:
    // Installs the signal handlers. The first temporary file then removes
    // what runs that are gone left in the user's temporary folder and makes
    // this run's work folder; when none can be made the run goes on without
    // a journal, the handlers still removing what is being written.
    RunGuard();
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    void creating(const std::string& temporary) override;
    void creatingInPlace(const std::string& path) override;
    void createdInPlace(const std::string& path) override;
    void finished(const std::string& path) override;

    // This run's work folder, ending in "/"; empty when there is none (yet).
    std::string workFolder() const;

private:
    void makeWorkFolder();
    // Sweeps the stale runs and makes the work folder, once.
    void prepareJournal();
    // The signal handler's slot for a file being written, in state.
    void hold(const std::string& path, const std::string& whole, int state);
    std::string wholePath(const std::string& path) const;

    std::string currentFolder_; // for making relative names whole
    std::once_flag journalOnce_;
    platform::UniqueFd lock_;   // declared first: released last
    std::optional<platform::files::TempFolder> folder_;
    platform::UniqueFd journal_;
};

// The running guard, for the writers of outputs; null outside a run.
platform::files::TemporaryFileWatch* runWatch();

} // namespace cli
