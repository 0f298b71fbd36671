// The program asked to end by a signal while it imports an icon file of
// three images (the signal sent as it writes the second part file, through
// the preloaded interrupter): it ends by that signal, its working folder
// emptied, and a fresh folder of its own removed. A copy killed outright
// leaves its fresh folder; the next copy removes it, as no lock holds it.

#include "tests/platform/pe/pe_builder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/whole_file.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string asanOptions() {
    const char* given = std::getenv("ASAN_OPTIONS");
    return (given && *given ? std::string(given) + ":" : std::string()) +
           "verify_asan_link_order=0";
}

// The file the program imports: three icons of three sizes and depths.
void writeThreeIcons(const test_support::TempDir& scratch) {
    test_support::writeFile(scratch.path("three.ico"),
                            testpe::buildIco({testpe::bmpIconBlock(16, 16, 8, 1),
                                              testpe::bmpIconBlock(32, 32, 32, 2),
                                              testpe::bmpIconBlock(48, 48, 4, 3)}));
}

// The program on the offscreen platform, importing three.ico, signalled
// with signal at its nth gathered write.
test_support::ProgramRun runSignalled(const test_support::TempDir& scratch, int signal, int nth) {
    std::vector<std::string> environment = test_support::environmentWithout(
        {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "TMPDIR=", "XDG_RUNTIME_DIR=",
         "ASAN_OPTIONS=", "LD_PRELOAD="});
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    environment.push_back("TMPDIR=" + scratch.path("tmp").string() + "/");
    environment.push_back("LD_PRELOAD=" MORVANE_RENAME_INTERRUPTER);
    environment.push_back("MORVANE_TEST_RENAME_SIGNAL=" + std::to_string(signal));
    environment.push_back("MORVANE_TEST_RENAME_COUNT=" + std::to_string(nth));
    environment.push_back("MORVANE_TEST_AT_WRITE=1");
    environment.push_back("ASAN_OPTIONS=" + asanOptions());
    return test_support::runProgram({MORVANE_PROGRAM, scratch.path("three.ico").string()},
                                    std::move(environment), scratch.root(), scratch.root());
}

// Names of the working folders in tmp, with the files each holds (Qt's
// own runtime folder left out).
std::map<std::string, std::size_t> workingFolders(const fs::path& tmp) {
    std::map<std::string, std::size_t> folders;
    for (const auto& entry : fs::directory_iterator(tmp)) {
        if (!entry.path().filename().string().starts_with("ic_temp"))
            continue;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& inside : fs::directory_iterator(entry.path()))
            ++files;
        folders[entry.path().filename().string()] = files;
    }
    return folders;
}

// "ic_temp" made and held locked, as a running copy of the program holds
// it, so that the program works in a fresh folder of its own.
class HeldFixedFolder {
public:
    explicit HeldFixedFolder(const fs::path& tmp) {
        fs::create_directory(tmp / "ic_temp");
        fs::permissions(tmp / "ic_temp", fs::perms::owner_all);
        fd_ = ::open((tmp / "ic_temp").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::flock(fd_, LOCK_EX);
    }
    ~HeldFixedFolder() { ::close(fd_); }
    HeldFixedFolder(const HeldFixedFolder&) = delete;
    HeldFixedFolder& operator=(const HeldFixedFolder&) = delete;

private:
    int fd_ = -1;
};

struct SignalCase {
    const char* name;
    int signal;
    bool freshFolder; // another copy holds "ic_temp"
};

TEST(Termination, ASignalEndsTheProgramAsClosingItsWindowDoes) {
    const std::vector<SignalCase> cases = {
        {.name = "SIGTERM", .signal = SIGTERM, .freshFolder = false},
        {.name = "SIGHUP in a fresh folder", .signal = SIGHUP, .freshFolder = true},
        {.name = "SIGINT in a fresh folder", .signal = SIGINT, .freshFolder = true},
        {.name = "SIGTERM in a fresh folder", .signal = SIGTERM, .freshFolder = true},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const test_support::TempDir scratch("morvane-termination-test");
        fs::create_directory(scratch.path("tmp"));
        writeThreeIcons(scratch);
        std::optional<HeldFixedFolder> held;
        if (c.freshFolder)
            held.emplace(scratch.path("tmp"));

        const auto run = runSignalled(scratch, c.signal, 2);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.status, 128 + c.signal) << run.err;
        // "ic_temp" emptied, or the fresh folder gone.
        EXPECT_EQ(workingFolders(scratch.path("tmp")),
                  (std::map<std::string, std::size_t>{{"ic_temp", 0}}));
    }
}

TEST(Termination, AKilledCopysFreshFolderIsRemovedByTheNext) {
    const test_support::TempDir scratch("morvane-termination-test");
    fs::create_directory(scratch.path("tmp"));
    writeThreeIcons(scratch);
    const HeldFixedFolder held(scratch.path("tmp"));

    const auto killed = runSignalled(scratch, SIGKILL, 2);
    ASSERT_EQ(killed.status, 128 + SIGKILL);
    const auto stale = workingFolders(scratch.path("tmp"));
    ASSERT_EQ(stale.size(), 2u); // "ic_temp" and the killed copy's own
    for (const auto& [name, files] : stale)
        if (name != "ic_temp") {
            EXPECT_GE(files, 1u) << name; // the first part file
        }

    // The next copy (itself ended by a signal) finds the stale folder
    // unlocked and removes it; its own goes as it ends.
    const auto next = runSignalled(scratch, SIGTERM, 1);
    EXPECT_EQ(next.status, 128 + SIGTERM) << next.err;
    EXPECT_EQ(workingFolders(scratch.path("tmp")),
              (std::map<std::string, std::size_t>{{"ic_temp", 0}}));
}

} // namespace
