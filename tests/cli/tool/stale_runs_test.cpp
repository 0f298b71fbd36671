// Before its first temporary file the tool removes what runs that are gone
// left behind: their work folders (told by a lock nobody holds, not by
// age) and the temporary files their journals name. Nothing else is
// touched, and a run that writes no temporary file touches nothing.

#include "tests/cli/tool/fixtures.h"
#include "tests/support/shell.h"

#include "platform/core/files/unique_fd.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using StaleRunsTest = CliTest;

struct StaleCase {
    const char* name;
    std::string folder;  // in the tool's temporary folder
    bool locked;         // by a process that is still running (this test)
    bool asLink;         // the name is a link to a folder elsewhere
    std::string listed;  // the file its journal names, in the scratch folder
    bool folderRemoved;
    bool listedRemoved;
};

TEST_F(StaleRunsTest, OnlyUnlockedWorkFoldersAndTheTemporaryFilesTheyNameGo) {
    const std::vector<StaleCase> cases = {
        {"a run that is gone", "morvane-cli-a1b2c3", false, false, ".out.ico.0123456789.tmp", true,
         true},
        {"a run still going", "morvane-cli-d4e5f6", true, false, ".out.ico.abcdefghij.tmp", false,
         false},
        {"a journal naming an output", "morvane-cli-g7h8i9", false, false, "out.ico", true, false},
        {"a folder of another name", "morvane-cli-tests", false, false, ".x.ico.0123456789.tmp",
         false, false},
        {"a link named like a work folder", "morvane-cli-j0k1l2", false, true,
         ".y.ico.0123456789.tmp", false, false},
    };
    writeFile(path("a.ico"), makeIconFile(16, 32));
    writeFile(path("taken.png"), {1});
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = temporary() / c.folder;
        const fs::path real = c.asLink ? scratch() / "elsewhere" : folder;
        fs::create_directories(real);
        if (c.asLink)
            fs::create_directory_symlink(real, folder);
        const fs::path listed = scratch() / c.listed;
        writeFile(listed, {1, 2, 3});
        const std::string journal = listed.string() + '\0';
        writeFile(real / "temporary-files", Bytes(journal.begin(), journal.end()));
        platform::UniqueFd lock(::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(lock.valid());
        if (c.locked) {
            ASSERT_EQ(::flock(lock.get(), LOCK_EX), 0);
        }

        // Replacing a file goes through a temporary one.
        const CliRun result = runInterrupted({}, {"topng", "--force", "a.ico", "taken.png"});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(!fs::exists(fs::symlink_status(folder)), c.folderRemoved);
        EXPECT_EQ(!fs::exists(listed), c.listedRemoved);
        if (c.asLink) {
            EXPECT_TRUE(fs::exists(real / "temporary-files"));
        }

        lock.close();
        fs::remove_all(temporary());
        fs::create_directories(temporary());
        fs::remove(listed);
        fs::remove_all(scratch() / "elsewhere");
    }
}

// What writes nothing, or only new files, makes no work folder and leaves
// the stale ones for a run that writes a temporary file.
TEST_F(StaleRunsTest, RunsThatWriteNoTemporaryFileTouchNoWorkFolder) {
    if (!test_support::hasProgram("strace"))
        GTEST_SKIP() << "strace is missing";
    writeFile(path("a.ico"), makeIconFile(32, 32));
    fs::create_directories(path("out"));
    const fs::path stale = temporary() / "morvane-cli-zz9zz9";
    fs::create_directories(stale);
    const std::vector<std::vector<std::string>> runs = {
        {"--version"},
        {"--help"},
        {"info", "--help"},
        {"info", "a.ico"},
        {"check", "a.ico"},
        {"check", "--json", "a.ico"},
        {"topng", "a.ico", "out/a.png"},
        {"tobmp", "a.ico", "out/a.bmp"},
        {"thumbnail", "a.ico", "out/t.png"},
        {"extract", "a.ico", "-o", "out"},
    };
    for (const auto& words : runs) {
        SCOPED_TRACE(words.front() + " " + words.back());
        // LeakSanitizer cannot run under a tracer; the run is only watched.
        std::string line = "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -e "
                           "trace=mkdir,mkdirat,openat -o trace.txt " +
                           test_support::shellQuoted(MORVANE_CLI);
        for (const std::string& word : words)
            line += " " + test_support::shellQuoted(word);
        const CliRun result = runShellKeepingTemporary(line + " > /dev/null");
        EXPECT_EQ(result.status, 0) << result.err;
        const Bytes trace = readFile(path("trace.txt"));
        const std::string calls(trace.begin(), trace.end());
        EXPECT_THAT(calls, testing::Not(testing::HasSubstr("mkdir"))) << calls;
        EXPECT_THAT(calls, testing::Not(testing::HasSubstr(temporary().string()))) << calls;
        EXPECT_TRUE(fs::exists(stale));
    }
    fs::remove_all(stale);
}

// Runs side by side each keep their own work folder to the end.
TEST_F(StaleRunsTest, RunsAtTheSameTimeLeaveEachOthersWorkAlone) {
    std::vector<Bytes> images;
    for (int size : {16, 24, 32, 48, 64, 96, 128})
        images.push_back(makeIconFile(size, 32));
    writeFile(path("many.ico"), joinIconFiles(images));
    std::string line;
    for (int k = 0; k < 6; ++k)
        line += test_support::shellQuoted(MORVANE_CLI) + " extract many.ico -o out" +
                std::to_string(k) + " >/dev/null & ";
    const CliRun result = runShell(line + "wait");
    EXPECT_EQ(result.status, 0) << result.err;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(listTree(path("out" + std::to_string(k))).size(), images.size()) << k;
}

} // namespace
} // namespace clitest
