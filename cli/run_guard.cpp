#include "cli/run_guard.h"

#include "cli/stale_runs.h"
#include "platform/core/files/files.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace cli {

namespace files = platform::files;

namespace {

// ---- What the signal handler reads ----------------------------------------
//
// Paths are copied into fixed buffers before the files they name exist, and
// a slot is published by its state only once its path is complete, so the
// handler never reads a path being written.

constexpr std::size_t kPathBytes = 4096;
constexpr std::size_t kSlots = 64; // files being written at one time

// kPending: a new file's name, entered before its exclusive create, which
// may yet fail because the name is someone else's; the thread creating it
// holds signals back until the slot is kHeld (the file is this run's) or
// kFree again, so the handler, running on another thread, waits for that.
enum SlotState : int { kFree, kFilling, kPending, kHeld };

struct Slot {
    std::atomic<int> state{kFree};
    char path[kPathBytes] = {};
};
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

std::array<Slot, kSlots> gSlots;
char gFolder[kPathBytes] = {};  // the work folder, without its trailing "/"
char gJournal[kPathBytes] = {}; // the journal in it
std::atomic<bool> gFolderKnown{false};

RunGuard* gGuard = nullptr;

// The slot each of this thread's temporary files holds: creating and
// finished come in pairs on one thread, and a slot is only ever freed by
// the thread that took it.
thread_local std::vector<std::pair<std::string, std::size_t>> tHeldSlots;

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
std::array<struct sigaction, kSignals.size()> gPrevious{};
std::array<bool, kSignals.size()> gInstalled{};

bool copyPath(char (&buffer)[kPathBytes], const std::string& path) {
    if (path.size() >= kPathBytes)
        return false;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return true;
}

// Waits, a little at a time and for a second at most, while another
// thread settles whether the pending file is this run's.
int settledState(const Slot& slot) {
    int state = slot.state.load(std::memory_order_acquire);
    const struct timespec pause {0, 1'000'000};
    for (int waited = 0; state == kPending && waited < 1000; ++waited) {
        ::nanosleep(&pause, nullptr);
        state = slot.state.load(std::memory_order_acquire);
    }
    return state;
}

extern "C" void removeWorkAndEnd(int number) {
    for (Slot& slot : gSlots)
        if (settledState(slot) == kHeld)
            ::unlink(slot.path);
    if (gFolderKnown.load(std::memory_order_acquire)) {
        ::unlink(gJournal);
        ::rmdir(gFolder);
    }
    // Ended by the signal itself, as the caller expects of it: the signal is
    // blocked while the handler runs and arrives with the default action as
    // soon as it returns.
    ::signal(number, SIG_DFL);
    ::raise(number);
}

void installHandlers() {
    struct sigaction action {};
    action.sa_handler = removeWorkAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int number : kSignals)
        sigaddset(&action.sa_mask, number);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction previous {};
        ::sigaction(kSignals[i], nullptr, &previous);
        // A signal the caller chose to ignore (nohup, a background job) stays
        // ignored; a closed output ends the run all the same.
        if (previous.sa_handler == SIG_IGN && kSignals[i] != SIGPIPE)
            continue;
        if (::sigaction(kSignals[i], &action, &gPrevious[i]) == 0)
            gInstalled[i] = true;
    }
}

void restoreHandlers() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (gInstalled[i]) {
            ::sigaction(kSignals[i], &gPrevious[i], nullptr);
            gInstalled[i] = false;
        }
}

std::string currentFolder() {
    char buffer[kPathBytes];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return {};
    std::string folder = buffer;
    if (!folder.ends_with("/"))
        folder += "/";
    return folder;
}

} // namespace

RunGuard::RunGuard() : currentFolder_(currentFolder()) {
    gGuard = this;
    installHandlers();
}

void RunGuard::prepareJournal() {
    std::call_once(journalOnce_, [this] {
        removeStaleRuns(files::userTempFolder());
        makeWorkFolder();
    });
}

void RunGuard::makeWorkFolder() {
    const std::string prefix = files::userTempFolder() + kWorkFolderPrefix;
    // A run that sweeps at the same moment may take a folder made but not
    // yet locked for a stale one; it is then made again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        auto made = files::TempFolder::create(prefix);
        if (!made)
            return;
        std::string path = made->path();
        path.pop_back();
        platform::UniqueFd lock(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!lock.valid() || ::flock(lock.get(), LOCK_EX) != 0)
            return;
        struct stat locked {};
        struct stat named {};
        if (::fstat(lock.get(), &locked) != 0 || ::lstat(path.c_str(), &named) != 0 ||
            locked.st_dev != named.st_dev || locked.st_ino != named.st_ino)
            continue;
        const std::string journal = made->path() + kJournalName;
        platform::UniqueFd journalFd(
            ::open(journal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOFOLLOW,
                   0600));
        if (!journalFd.valid() || !copyPath(gFolder, path) || !copyPath(gJournal, journal))
            return;
        lock_ = std::move(lock);
        folder_.emplace(std::move(*made));
        journal_ = std::move(journalFd);
        gFolderKnown.store(true, std::memory_order_release);
        return;
    }
}

RunGuard::~RunGuard() {
    restoreHandlers();
    gGuard = nullptr;
    gFolderKnown.store(false, std::memory_order_release);
    journal_.close();
    folder_.reset(); // removes the folder and the journal in it
    lock_.close();
}

std::string RunGuard::workFolder() const {
    return folder_ ? folder_->path() : std::string();
}

std::string RunGuard::wholePath(const std::string& path) const {
    return path.starts_with("/") ? path : currentFolder_ + path;
}

void RunGuard::creating(const std::string& temporary) {
    prepareJournal();
    const std::string whole = wholePath(temporary);
    if (journal_.valid()) {
        // One write of the path and its NUL: appends of several threads do
        // not interleave.
        [[maybe_unused]] const ssize_t written =
            ::write(journal_.get(), whole.c_str(), whole.size() + 1);
    }
    hold(temporary, whole, kHeld);
    // Every slot taken: the journal still names the file for the next run.
}

void RunGuard::creatingInPlace(const std::string& path) {
    hold(path, wholePath(path), kPending);
}

void RunGuard::createdInPlace(const std::string& path) {
    for (const auto& [held, slot] : tHeldSlots)
        if (held == path) {
            gSlots[slot].state.store(kHeld, std::memory_order_release);
            return;
        }
}

void RunGuard::hold(const std::string& path, const std::string& whole, int state) {
    for (std::size_t i = 0; i < gSlots.size(); ++i) {
        Slot& slot = gSlots[i];
        int expected = kFree;
        if (!slot.state.compare_exchange_strong(expected, kFilling, std::memory_order_acq_rel))
            continue;
        if (!copyPath(slot.path, whole)) {
            slot.state.store(kFree, std::memory_order_release);
            return;
        }
        slot.state.store(state, std::memory_order_release);
        tHeldSlots.emplace_back(path, i);
        return;
    }
}

void RunGuard::finished(const std::string& path) {
    for (auto it = tHeldSlots.begin(); it != tHeldSlots.end(); ++it)
        if (it->first == path) {
            gSlots[it->second].state.store(kFree, std::memory_order_release);
            tHeldSlots.erase(it);
            return;
        }
}

platform::files::TemporaryFileWatch* runWatch() {
    return gGuard;
}

} // namespace cli
