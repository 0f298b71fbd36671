// The scoped temporary folder: what it makes, and what goes when it goes.
#include "platform/core/files/temp_folder.h"
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::files::removeFolderTree;
using platform::files::TempFolder;

namespace {

void writeText(const std::string& path) {
    std::ofstream(path, std::ios::binary) << "x";
}

// symlink_status does not follow a link, so a dangling link counts as there. A lookup that fails,
// for example for lack of search permission, counts as not there.
bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

TEST(TempFolder, IsAPrivateNewFolderEachTime) {
    const TempFolder scratch = test_support::newTempFolder("morvane-temp");
    const std::string prefix = scratch.path() + "run-";
    const auto first = TempFolder::create(prefix);
    const auto second = TempFolder::create(prefix);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->path(), second->path());
    for (const std::string& made : {first->path(), second->path()}) {
        EXPECT_EQ(made.rfind(prefix, 0), 0u) << made;
        // Six characters fill the place of XXXXXX and one slash follows, so each path is 7
        // characters longer than the prefix.
        EXPECT_EQ(made.size(), prefix.size() + 6 + 1) << made;
        EXPECT_EQ(made.back(), '/');
        struct stat info {};
        ASSERT_EQ(::lstat(made.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(info.st_uid, ::geteuid());
    }
    // Cleared first, so that the ENOENT below cannot be left over from an earlier call. A missing
    // parent folder is reported, not made.
    errno = 0;
    const auto missing = TempFolder::create(scratch.path() + "missing/run-");
    ASSERT_FALSE(missing);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_NE(missing.error().message.find(scratch.path() + "missing/run-XXXXXX"),
              std::string::npos)
        << missing.error().message;
}

// What each cleanup leaves of a folder that holds a read-only file, a
// folder without permissions and a link to a file outside.
struct CleanupCase {
    const char* name;
    TempFolder::Cleanup cleanup;
    bool filled;
    bool folderStays;
};

class Cleanup : public testing::TestWithParam<CleanupCase> {};

TEST_P(Cleanup, RemovesWhatItShouldAndNeverFollowsALink) {
    const CleanupCase c = GetParam();
    const TempFolder scratch = test_support::newTempFolder("morvane-temp");
    const std::string outside = scratch.path() + "outside.txt";
    writeText(outside);
    // Kept outside the block, since the folder's destructor at the block's end is what is tested
    // and the path is needed after it.
    std::string made;
    {
        auto folder = TempFolder::create(scratch.path() + "run-", c.cleanup);
        ASSERT_TRUE(folder);
        made = folder->path();
        if (c.filled) {
            writeText(made + "kept.ico");
            ::chmod((made + "kept.ico").c_str(), 0444);
            // inner.txt is written before its folder loses all permissions, as an ordinary user
            // could not create it afterwards. To empty such a folder, the cleanup must first give
            // itself access.
            fs::create_directory(made + "locked");
            writeText(made + "locked/inner.txt");
            ::chmod((made + "locked").c_str(), 0);
            fs::create_symlink(outside, made + "link");
        }
    }
    EXPECT_EQ(exists(made), c.folderStays);
    EXPECT_TRUE(exists(outside)) << "a link's target is never touched";
    // Without search permission on locked, an ordinary user's lookup of inner.txt would fail and
    // exists would give false.
    if (c.folderStays) {
        ::chmod((made + "locked").c_str(), 0700);
        EXPECT_TRUE(exists(made + "kept.ico"));
        EXPECT_TRUE(exists(made + "locked/inner.txt"));
    }
}

// Both cleanups meet a filled and an empty folder; of the four, only WhenEmpty with content keeps
// the folder. The name becomes part of the test's name, so it must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Cleanup,
    testing::Values(CleanupCase{"everything_filled", TempFolder::Cleanup::Everything, true, false},
                    CleanupCase{"everything_empty", TempFolder::Cleanup::Everything, false, false},
                    CleanupCase{"when_empty_filled", TempFolder::Cleanup::WhenEmpty, true, true},
                    CleanupCase{"when_empty_empty", TempFolder::Cleanup::WhenEmpty, false, false}),
    [](const testing::TestParamInfo<CleanupCase>& info) { return info.param.name; });

TEST(TempFolder, OnlyTheOwnerCleansUp) {
    const TempFolder scratch = test_support::newTempFolder("morvane-temp");
    auto first = TempFolder::create(scratch.path() + "a-");
    auto second = TempFolder::create(scratch.path() + "b-");
    ASSERT_TRUE(first && second);
    // Copied now, because a moved-from TempFolder has an empty path.
    const std::string firstPath = first->path();
    const std::string secondPath = second->path();
    {
        TempFolder moved = std::move(*first);
        EXPECT_TRUE(first->path().empty());
        EXPECT_EQ(moved.path(), firstPath);
        // Taking over another folder lets the old one go.
        moved = std::move(*second);
        EXPECT_FALSE(exists(firstPath));
        EXPECT_TRUE(exists(secondPath));
    }
    // first and second are still alive here, so it was moved, going out of scope, that removed the
    // folder.
    EXPECT_FALSE(exists(secondPath));
}

TEST(RemoveFolderTree, ALinkNamedWithATrailingSlashGoesAloneNotItsTarget) {
    const TempFolder scratch = test_support::newTempFolder("morvane-temp");
    const std::string victim = scratch.path() + "victim";
    fs::create_directory(victim);
    writeText(victim + "/precious.doc");
    fs::create_directory_symlink(victim, scratch.path() + "link");
    // The slash at the end would make the system resolve the link to victim, so it must be dealt
    // with before the name is examined. Otherwise precious.doc would be deleted.
    removeFolderTree(scratch.path() + "link/");
    EXPECT_FALSE(exists(scratch.path() + "link"));
    EXPECT_TRUE(exists(victim + "/precious.doc"));
}

} // namespace
