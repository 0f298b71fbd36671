// Outputs that cannot be written for want of room: every command names the
// file it could not write and the system's reason, never its input, and
// leaves no partial file and no temporary file behind; a file being
// replaced stays as it was.

#include "tests/cli/tool/fixtures.h"
#include "tests/support/shell.h"

#include <gmock/gmock.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace clitest {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

struct FullCase {
    const char* name;
    std::vector<std::string> arguments; // "DIR" stands for the full folder
    std::string unwritten;              // the file named in the message
};

const std::vector<FullCase>& fullCases() {
    static const std::vector<FullCase> cases = {
        {"extract", {"extract", "big.ico", "-o", "DIR"}, "DIR/big_0.ico"},
        {"extract --png", {"extract", "--png", "big.ico", "-o", "DIR"}, "DIR/big_0.png"},
        {"extract --force", {"extract", "-f", "big.ico", "-o", "DIR"}, "DIR/big_0.ico"},
        {"pack", {"pack", "DIR/packed.ico", "big.ico"}, "DIR/packed.ico"},
        {"insert", {"insert", "DIR/target.ico", "big.ico"}, "DIR/target.ico"},
        {"topng", {"topng", "big.ico", "DIR/big.png"}, "DIR/big.png"},
        {"tobmp", {"tobmp", "big.ico", "DIR/big.bmp"}, "DIR/big.bmp"},
    };
    return cases;
}

std::string replaced(std::string text, const std::string& folder) {
    for (std::size_t at; (at = text.find("DIR")) != std::string::npos;)
        text.replace(at, 3, folder);
    return text;
}

class FullDiskTest : public CliTest {
protected:
    // The files the cases start from; the target is small enough to fit.
    void makeInputs(const fs::path& folder) {
        writeFile(path("big.ico"), makeIconFile(128, 32)); // 64 KiB of pixels
        writeFile(folder / "target.ico", target_);
        if (fs::exists(folder / "big_0.ico"))
            fs::remove(folder / "big_0.ico");
    }
    // After a case: the message, the status and what is left in folder.
    void expectCandour(const FullCase& c, const CliRun& result, const std::string& name,
                       const std::string& reason) {
        const fs::path folder = path(name);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_THAT(result.err,
                    HasSubstr(replaced(c.unwritten, name) + ": cannot write: " + reason));
        EXPECT_THAT(result.err, Not(HasSubstr("big.ico:")));
        EXPECT_THAT(result.err, Not(HasSubstr("too small")));
        EXPECT_THAT(result.err, Not(HasSubstr("no usable icon image")));
        for (const std::string& entry : listTree(folder))
            EXPECT_TRUE(entry == "target.ico" || entry == "big_0.ico" || entry == "filler")
                << entry;
        EXPECT_EQ(readFile(folder / "target.ico"), target_);
        if (fs::exists(folder / "big_0.ico")) {
            EXPECT_EQ(readFile(folder / "big_0.ico"), target_);
        }
    }
    const Bytes target_ = makeIconFile(16, 4);
};

// Unprivileged: a limit on the size of a file the process may write makes
// every write past it fail as a full disk does (EFBIG in place of ENOSPC).
TEST_F(FullDiskTest, AFileSizeLimitIsReportedAgainstTheOutput) {
    for (const FullCase& c : fullCases()) {
        SCOPED_TRACE(c.name);
        fs::create_directories(path("full"));
        makeInputs(path("full"));
        if (std::string(c.name) == "extract --force")
            writeFile(path("full/big_0.ico"), target_);
        std::string line = "trap '' XFSZ; ulimit -f 1; exec " +
                           test_support::shellQuoted(MORVANE_CLI);
        for (const std::string& word : c.arguments)
            line += " " + test_support::shellQuoted(replaced(word, "full"));
        const CliRun result = runShell(line);
        expectCandour(c, result, "full", "File too large");
        fs::remove_all(path("full"));
    }
}

// Takes what room is left on the file system of folder.
void fillUp(const fs::path& folder) {
    struct statvfs room {};
    ASSERT_EQ(::statvfs(folder.c_str(), &room), 0);
    writeFile(folder / "filler", Bytes(room.f_bavail * room.f_bsize, 0x55));
    ASSERT_EQ(::statvfs(folder.c_str(), &room), 0);
    ASSERT_EQ(room.f_bavail, 0u);
}

// With the privilege to mount one: a really full file system.
TEST_F(FullDiskTest, ANoSpaceLeftIsReportedAgainstTheOutput) {
    const fs::path mount = path("tmpfs");
    fs::create_directories(mount);
    if (::geteuid() != 0 || ::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mount};
    for (const FullCase& c : fullCases()) {
        SCOPED_TRACE(c.name);
        makeInputs(mount);
        if (std::string(c.name) == "extract --force")
            writeFile(mount / "big_0.ico", target_);
        fillUp(mount);
        std::vector<std::string> arguments;
        for (const std::string& word : c.arguments)
            arguments.push_back(replaced(word, "tmpfs"));
        const CliRun result = run(arguments);
        expectCandour(c, result, "tmpfs", "No space left on device");
        for (const auto& entry : fs::directory_iterator(mount))
            fs::remove(entry.path());
    }
}

} // namespace
} // namespace clitest
