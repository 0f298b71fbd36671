// Saving over a file the user already has never loses it: an insert or an
// overwrite that cannot be written completely (a full disk, a folder without
// write permission) leaves the old file byte for byte and says so.
#include "platform/ui/glyph_button.h"
#include "save_fixture.h"

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using namespace save_test;
using platform::ui::Answer;

// A folder too small or not writable for the save: a 64 KiB tmpfs when we
// run as root (CI does; root writes into any folder), else a folder
// without write permission. Both are undone when the guard goes.
class CrampedFolder {
public:
    explicit CrampedFolder(std::string path) : path_(std::move(path)) {
        std::filesystem::create_directory(path_);
        if (::geteuid() == 0) {
            mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
            usable_ = mounted_;
        } else {
            usable_ = true; // made read-only by seal()
        }
    }
    ~CrampedFolder() {
        ::chmod(path_.c_str(), 0700);
        if (mounted_) {
            EXPECT_EQ(::umount(path_.c_str()), 0)
                << "cannot unmount " << path_ << ": " << std::strerror(errno);
        }
    }
    CrampedFolder(const CrampedFolder&) = delete;
    CrampedFolder& operator=(const CrampedFolder&) = delete;

    bool usable() const { return usable_; }
    bool full() const { return mounted_; }
    // Once the target is in place.
    void seal() {
        if (!mounted_)
            ::chmod(path_.c_str(), 0500);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool mounted_ = false;
    bool usable_ = false;
};

// A current icon far larger than the small folder holds.
int opaque(int, int) {
    return 255;
}

class SafeWrite : public Save, public testing::WithParamInterface<Answer> {};

TEST_P(SafeWrite, FailedInsertOrOverwriteLeavesTheTargetByteForByte) {
    writeIcon(current(), alphaIcon(256, 256, opaque), 32);
    ASSERT_GT(readBytes(current()).size(), 200000u);
    CrampedFolder folder(sources.path() + "small");
    if (!folder.usable())
        GTEST_SKIP() << "neither a small tmpfs nor a read-only folder can be made here";
    const std::string target = writeMultiIco(folder.path() + "/old.ico", {16, 32, 48});
    const Bytes old = readBytes(target);
    folder.seal();

    host.answers.push_back(GetParam());
    answerDialog(target, 1);
    window->suiButton3->click();

    EXPECT_EQ(readBytes(target), old);
    const auto messages = host.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back(), "无法写入文件" + target);
    // Neither the half-written file nor its folder stays behind.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"old.ico"});
    EXPECT_TRUE(strayWorkingFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(InsertAndOverwrite, SafeWrite, testing::Values(Answer::Yes, Answer::No));

TEST_F(Save, NewFileThatCannotBeWrittenIsReported) {
    CrampedFolder folder(sources.path() + "small");
    if (!folder.usable())
        GTEST_SKIP() << "neither a small tmpfs nor a read-only folder can be made here";
    writeIcon(current(), alphaIcon(256, 256, opaque), 32);
    folder.seal();
    for (const auto& [name, filter] :
         {std::pair{"new.ico", 1}, std::pair{"new.bmp", 2}, std::pair{"new.png", 3}}) {
        host.events.clear();
        const std::string target = folder.path() + "/" + name;
        answerDialog(target, filter);
        window->suiButton3->click();
        if (folder.full() && filter == 3) {
            // A PNG of a plain-coloured 256 x 256 icon fits in 64 KiB.
            continue;
        }
        EXPECT_EQ(host.messages(), std::vector<std::string>{"无法写入文件" + target}) << name;
        EXPECT_FALSE(platform::files::fileExists(target)) << name;
    }
}

} // namespace
