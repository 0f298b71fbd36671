// The working folder: where it is made, what emptying it may touch, and
// which planted folders it refuses.
#include "app/work_folder.h"
#include "temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

using shell_test::exists;
using shell_test::modeOf;
using shell_test::TempFolder;
using shell_test::writeText;

// Drops the last character without looking at it, so the path must end in "/". The slash has to go
// before lstat and symlink calls: with it, a link to a folder is resolved and the folder behind it
// is examined instead of the link.
std::string withoutSlash(const std::string& folder) {
    return folder.substr(0, folder.size() - 1);
}

TEST(WorkingFolder, IsPrivateIcTempInTheTemporaryFolder) {
    const TempFolder temp;
    const auto folder = app::WorkingFolder::prepare(temp.path());
    EXPECT_EQ(folder.path(), temp.path() + "ic_temp/");
    // Not fresh means that the fixed name "ic_temp" was taken, even though the folder was created
    // just now; fresh stands for a folder under another name.
    EXPECT_FALSE(folder.isFresh());
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
    EXPECT_EQ(modeOf(withoutSlash(folder.path())), 0700u);
}

// Fills "ic_temp" with three ordinary working files and three kinds of entry that must survive: a
// read-only file, a subfolder with content and a link. One prepare call then has to tell them
// apart.
TEST(WorkingFolder, StaleFolderIsEmptiedButKeepsReadOnlyFilesFoldersAndLinks) {
    const TempFolder temp;
    const std::string stale = temp.path() + "ic_temp/";
    std::filesystem::create_directory(stale);
    ::chmod(stale.c_str(), 0755); // left wider by someone: narrowed again
    writeText(stale + "mvtemp.ico");
    writeText(stale + "mvtemp.bmp");
    writeText(stale + "ic1_0.ico");
    // Deleting a file needs write permission on its folder, not on the file, so mode 0444 alone
    // would not keep this one. It survives because the emptying passes it over.
    writeText(stale + "kept.ico");
    ::chmod((stale + "kept.ico").c_str(), 0444);
    std::filesystem::create_directory(stale + "sub");
    writeText(stale + "sub/inner.txt");
    const std::string outside = temp.path() + "outside.txt";
    writeText(outside);
    std::filesystem::create_symlink(outside, stale + "link");

    const auto folder = app::WorkingFolder::prepare(temp.path());

    ASSERT_EQ(folder.path(), stale);
    EXPECT_FALSE(exists(stale + "mvtemp.ico"));
    EXPECT_FALSE(exists(stale + "mvtemp.bmp"));
    EXPECT_FALSE(exists(stale + "ic1_0.ico"));
    EXPECT_TRUE(exists(stale + "kept.ico")) << "read-only files survive";
    EXPECT_TRUE(exists(stale + "sub/inner.txt"));
    EXPECT_TRUE(std::filesystem::is_symlink(stale + "link"));
    EXPECT_TRUE(exists(outside)) << "a link's target is never deleted";
    EXPECT_EQ(modeOf(withoutSlash(stale)), 0700u);
}

// Each way of planting something in place of "ic_temp": the program must
// use a fresh private folder and touch nothing in the planted one.
enum class Plant { LinkToFolder, PlainFile, DanglingLink, ForeignFolder };

// The parameter picks what stands at "ic_temp" before prepare runs; the expectations after the
// switch are shared by the four cases.
class PlantedIcTemp : public testing::TestWithParam<Plant> {};

TEST_P(PlantedIcTemp, IsRefusedAndAFreshPrivateFolderIsUsed) {
    const TempFolder temp;
    const std::string planted = temp.path() + "ic_temp";
    // The target of the LinkToFolder case. It is made in every case so that the check on
    // precious.doc at the end needs no condition.
    const std::string victim = temp.path() + "victim/";
    std::filesystem::create_directory(victim);
    writeText(victim + "precious.doc");
    switch (GetParam()) {
    case Plant::LinkToFolder:
        std::filesystem::create_directory_symlink(withoutSlash(victim), planted);
        break;
    case Plant::PlainFile:
        writeText(planted);
        break;
    case Plant::DanglingLink:
        // "nowhere" is not created, so the link has no target. The exists helper looks at the link
        // itself and still reports it as present.
        std::filesystem::create_symlink(temp.path() + "nowhere", planted);
        break;
    case Plant::ForeignFolder: {
        // Changing the owner to another user needs root, so this case is skipped, not failed, for
        // an ordinary user. GTEST_SKIP returns from the test at once.
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root can give a folder to another user";
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr)
            GTEST_SKIP() << "no user nobody";
        std::filesystem::create_directory(planted);
        writeText(planted + "/precious.doc");
        ASSERT_EQ(::chown(planted.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(::chown((planted + "/precious.doc").c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        ::chmod(planted.c_str(), 0777);
        break;
    }
    }

    // Declared outside the block because the path is needed after the WorkingFolder object has
    // been destroyed.
    std::string used;
    {
        const auto folder = app::WorkingFolder::prepare(temp.path());
        used = folder.path();
        EXPECT_TRUE(folder.isFresh());
        // planted has no final slash while path() has one, so the slash is added to make the
        // comparison meaningful.
        EXPECT_NE(used, planted + "/");
        EXPECT_TRUE(app::isPrivateFolder(withoutSlash(used)));
        EXPECT_EQ(modeOf(withoutSlash(used)), 0700u);
        EXPECT_EQ(used.back(), '/');
    }
    EXPECT_TRUE(exists(victim + "precious.doc"));
    EXPECT_TRUE(exists(planted)) << "the planted entry is left alone";
    if (GetParam() == Plant::ForeignFolder) {
        EXPECT_TRUE(exists(planted + "/precious.doc"));
        EXPECT_EQ(modeOf(planted), 0777u) << "a foreign folder is not changed";
    }
    // The block's end destroyed the WorkingFolder, and that removes a fresh folder with nothing in
    // it. "ic_temp" itself is not treated so: a later test finds it again after its holder has
    // gone.
    EXPECT_FALSE(exists(used)) << "an empty fresh folder goes with the run";
}

INSTANTIATE_TEST_SUITE_P(Plants, PlantedIcTemp,
                         testing::Values(Plant::LinkToFolder, Plant::PlainFile, Plant::DanglingLink,
                                         Plant::ForeignFolder));

// The plain file in place of "ic_temp" forces a fresh folder. The read-only file left in it must
// outlive the WorkingFolder object, so its end may not delete the folder with all its content.
TEST(WorkingFolder, FreshFolderWithFilesLeftInItStays) {
    const TempFolder temp;
    writeText(temp.path() + "ic_temp");
    std::string used;
    {
        const auto folder = app::WorkingFolder::prepare(temp.path());
        used = folder.path();
        writeText(used + "kept.ico");
        ::chmod((used + "kept.ico").c_str(), 0444);
    }
    EXPECT_TRUE(exists(used + "kept.ico"));
}

TEST(ClearWorkFolder, MissingFolderIsNoError) {
    const TempFolder temp;
    app::ClearWorkFolder(temp.path() + "absent/");
    // Clearing must not create the folder either.
    EXPECT_FALSE(exists(temp.path() + "absent"));
}

// An ordinary file called mvtemp.ico is deleted by the emptying, as the stale folder test shows.
// Here the same name belongs to a link, so the kind of entry has to count as well as the name.
TEST(ClearWorkFolder, LinkNamedLikeAWorkingFileIsLeftWithItsTarget) {
    const TempFolder temp;
    const std::string folder = temp.path() + "w/";
    std::filesystem::create_directory(folder);
    const std::string target = temp.path() + "target.ico";
    writeText(target);
    std::filesystem::create_symlink(target, folder + "mvtemp.ico");
    app::ClearWorkFolder(folder);
    EXPECT_TRUE(std::filesystem::is_symlink(folder + "mvtemp.ico"));
    EXPECT_TRUE(exists(target));
}

} // namespace

// Both WorkingFolder objects live in this one process, so the hold on "ic_temp" must also work
// between two objects of the same process. The nested blocks set the order: the second object goes
// while the first still holds the folder, then the first goes, then a third call takes it.
TEST(WorkingFolder, IcTempHeldByAnotherCopyIsNeitherEmptiedNorUsedUntilItIsLetGo) {
    const TempFolder temp;
    std::string second;
    {
        const auto first = app::WorkingFolder::prepare(temp.path());
        ASSERT_EQ(first.path(), temp.path() + "ic_temp/");
        writeText(first.path() + "mvtemp.ico");
        writeText(first.path() + "ic1_0.ico");
        {
            const auto other = app::WorkingFolder::prepare(temp.path());
            second = other.path();
            EXPECT_TRUE(other.isFresh());
            // Two live objects must have different paths; otherwise one would empty the files the
            // other is using.
            EXPECT_NE(second, first.path());
            EXPECT_EQ(modeOf(withoutSlash(second)), 0700u);
            EXPECT_TRUE(exists(first.path() + "mvtemp.ico"));
            EXPECT_TRUE(exists(first.path() + "ic1_0.ico"));
            writeText(second + "mvtemp.ico");
            // Leaves the second folder empty before its object is destroyed, and must not reach
            // the files of the same name in the first folder.
            app::ClearWorkFolder(second); // as closing the window does
        }
        EXPECT_FALSE(exists(second));
        EXPECT_TRUE(exists(first.path() + "mvtemp.ico"));
        EXPECT_TRUE(exists(first.path() + "ic1_0.ico"));
    }
    // The lock went with the first copy: the next run takes "ic_temp" again
    // and empties what it left.
    const auto next = app::WorkingFolder::prepare(temp.path());
    EXPECT_FALSE(next.isFresh());
    EXPECT_FALSE(exists(next.path() + "ic1_0.ico"));
}
