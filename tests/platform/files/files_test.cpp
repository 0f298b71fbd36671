/*
 * Checks the file functions of platform::files against real files on disk, from splitting names to
 * deleting, atomic writing, copying, bounded reading and wildcard search. A test that touches the
 * disk makes its own ScratchFolder, puts files in it, calls the function and then looks at the
 * result and often at what the folder holds afterwards. Counts taken with the pattern "*" include
 * "." and "..", so they are two above the real entries. One test changes XDG_RUNTIME_DIR for the
 * whole process and then puts it back.
 */
#include "platform/core/files/files.h"
#include "tests/support/temp_dir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace platform::files;

namespace {

class ScratchFolder {
public:
    const std::string& path() const { return folder_.path(); }
    // The stream is a temporary that closes at the end of its statement, so the content is written
    // out before the path is returned. The name is appended as it is, which relies on path()
    // ending in a slash.
    std::string file(const std::string& name, const std::string& content = "x") const {
        std::ofstream(path() + name, std::ios::binary) << content;
        return path() + name;
    }

private:
    platform::files::TempFolder folder_ = test_support::newTempFolder("morvane-files");
};

// A file that cannot be opened reads as an empty string, so a comparison with non-empty content
// also fails when the file has gone.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(FileNames, ExtensionsFollowTheLastDotOfTheNamePart) {
    struct Case {
        const char* name;
        const char* extension;
        const char* changedToIco;
    };
    // A dot in a folder's name does not count: "/a.b/picture" has no extension, so ".ico" is
    // appended instead of replacing ".b/picture". A name that starts with its only dot is all
    // extension, hence "/x/.hidden" becomes "/x/.ico".
    const Case cases[] = {
        {"picture.bmp", ".bmp", "picture.ico"},
        {"/a.b/picture", "", "/a.b/picture.ico"},
        {"/x/archive.tar.GZ", ".GZ", "/x/archive.tar.ico"},
        {"noext", "", "noext.ico"},
        {"/x/.hidden", ".hidden", "/x/.ico"},
        {"trailing.", ".", "trailing.ico"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(extractFileExt(c.name), c.extension) << c.name;
        EXPECT_EQ(changeFileExt(c.name, ".ico"), c.changedToIco) << c.name;
    }
    EXPECT_EQ(extractFilePath("/a/b/c.ico"), "/a/b/");
    EXPECT_EQ(extractFileName("/a/b/c.ico"), "c.ico");
    EXPECT_EQ(lowerCase("APP.ICO"), "app.ico");
}

TEST(Files, ReadOnlyFilesFoldersAndMissingFilesAreNotDeleted) {
    ScratchFolder folder;
    const std::string plain = folder.file("plain.txt");
    const std::string locked = folder.file("locked.txt");
    ASSERT_TRUE(fileSetAttr(locked, faReadOnly));
    fs::create_directory(folder.path() + "sub");

    EXPECT_TRUE(deleteFile(plain));
    EXPECT_FALSE(deleteFile(locked));
    EXPECT_FALSE(deleteFile(folder.path() + "sub"));
    EXPECT_FALSE(deleteFile(folder.path() + "missing"));
    EXPECT_TRUE(fileExists(locked));
    EXPECT_EQ(fileGetAttr(locked), faReadOnly);

    ASSERT_TRUE(fileSetAttr(locked, 0));
    EXPECT_EQ(fileGetAttr(locked), 0);
    EXPECT_TRUE(deleteFile(locked));
}

TEST(Files, DeletingALinkNeverTouchesItsTarget) {
    ScratchFolder folder;
    const std::string target = folder.file("target.txt", "keep");
    ASSERT_EQ(::symlink(target.c_str(), (folder.path() + "link").c_str()), 0);
    EXPECT_TRUE(deleteFile(folder.path() + "link"));
    EXPECT_EQ(contentOf(target), "keep");
}

TEST(Files, AtomicWriteReplacesTheTargetAndLeavesNoTemporaryFile) {
    ScratchFolder folder;
    const std::string target = folder.file("out.ico", "old");
    ::chmod(target.c_str(), 0640);
    const std::string text = "new content";
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ASSERT_TRUE(writeFileAtomically(target, bytes));
    EXPECT_EQ(contentOf(target), text);
    struct stat info {};
    ::stat(target.c_str(), &info);
    // Renaming a new file into place gives the name another inode, so the old permissions have to
    // be carried over explicitly. The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(findFiles(folder.path(), "*").size(), 3u) << "only ., .. and the target";
}

// A write that fails part-way must leave the old target as it was. As an
// ordinary user a read-only folder makes the write fail; root writes there
// anyway, so root gets a full 64 KiB tmpfs instead.
TEST(Files, FailedAtomicWriteKeepsTheOldTarget) {
    ScratchFolder folder;
    const std::string mountPoint = folder.path() + "small";
    fs::create_directory(mountPoint);
    const bool asRoot = ::geteuid() == 0;
    if (asRoot && ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    // Once built, this unmounts on any return from the test, and before the scratch folder goes,
    // since locals are destroyed in reverse order and folder was declared first. For an ordinary
    // user nothing was mounted and active is false.
    struct Unmount {
        std::string point;
        bool active;
        ~Unmount() {
            if (active) {
                EXPECT_EQ(::umount(point.c_str()), 0)
                    << "cannot unmount " << point << ": " << std::strerror(errno);
            }
        }
    } unmount{mountPoint, asRoot};

    const std::string target = mountPoint + "/out.ico";
    std::ofstream(target, std::ios::binary) << std::string(20000, 'o');
    // Read and search rights stay, so out.ico can still be read below, but no new name can be made
    // in the folder.
    if (!asRoot)
        fs::permissions(mountPoint, fs::perms::owner_read | fs::perms::owner_exec);

    // The old 20000 bytes fit in the 65536 of the tmpfs, but 100000 new ones do not fit beside
    // them, so root's write runs out of space part-way.
    const std::vector<std::uint8_t> large(100000, 0x5A);
    const auto result = writeFileAtomically(target, large);
    EXPECT_FALSE(result);
    EXPECT_EQ(contentOf(target), std::string(20000, 'o'));
    if (asRoot) {
        // ".", ".." and the target: the half-written new file is gone.
        EXPECT_EQ(findFiles(mountPoint, "*").size(), 3u);
    }
    // Removing out.ico needs write permission on its folder again. The checks above are EXPECT,
    // not ASSERT, so this line is reached even when one of them fails.
    fs::permissions(mountPoint, fs::perms::owner_all, fs::perm_options::add);
}

TEST(Files, AtomicWriteLeavesAReadOnlyTargetAlone) {
    ScratchFolder folder;
    const std::string target = folder.file("locked.ico", "old");
    ASSERT_TRUE(fileSetAttr(target, faReadOnly));
    const std::uint8_t byte = 1;
    // Renaming over a file needs rights on the folder, not on the file, so the target's read-only
    // mode would not stop a rename; the attribute has to be looked at before.
    EXPECT_FALSE(writeFileAtomically(target, std::span(&byte, 1)));
    EXPECT_FALSE(copyFile(folder.file("source", "new"), target, false));
    EXPECT_EQ(contentOf(target), "old");
}

TEST(Files, CopyRespectsFailIfExists) {
    ScratchFolder folder;
    const std::string source = folder.file("a", "source");
    const std::string target = folder.file("b", "target");
    EXPECT_FALSE(copyFile(source, target, true));
    EXPECT_EQ(contentOf(target), "target");
    ASSERT_TRUE(copyFile(source, target, false));
    EXPECT_EQ(contentOf(target), "source");
    EXPECT_FALSE(copyFile(folder.path() + "missing", target, false));
}

TEST(Files, ReadFileRefusesFoldersMissingAndOversizedFiles) {
    ScratchFolder folder;
    const std::string file = folder.file("data", "12345");
    EXPECT_EQ(readFile(file)->size(), 5u);
    // A limit of 4 bytes refuses the 5-byte file as a whole instead of returning its first 4
    // bytes.
    EXPECT_FALSE(readFile(file, 4));
    EXPECT_FALSE(readFile(folder.path()));
    const auto missing = readFile(folder.path() + "missing");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("missing"), std::string::npos);
}

TEST(Files, FindFilesMatchesWildcards) {
    ScratchFolder folder;
    folder.file("ic0_0.ico");
    folder.file("ic1_0.ico");
    folder.file("mvtemp.bmp");
    EXPECT_EQ(findFiles(folder.path(), "*.ico").size(), 2u);
    // "*.*" lists every entry, "." and ".." included, as the folder search does.
    EXPECT_EQ(findFiles(folder.path(), "*.*").size(), 5u);
}

TEST(Files, UserTempFolderPrefersTheRuntimeFolder) {
    ScratchFolder folder;
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv may invalidate the text getenv points to. Afterwards oldRuntime is
    // only tested for null, to tell an unset variable from an empty one.
    const std::string saved = oldRuntime ? oldRuntime : "";
    ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
    EXPECT_EQ(userTempFolder(), folder.path());
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent-morvane", 1);
    EXPECT_NE(userTempFolder(), "/nonexistent-morvane/");
    if (oldRuntime)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

// Opening a FIFO waits for its other end; none of these may wait, each must
// refuse the FIFO at once. (A hang here shows as the test's time-out.)
TEST(Files, AFifoIsRefusedWithoutWaiting) {
    ScratchFolder folder;
    const std::string fifo = folder.path() + "pipe.ico";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::uint8_t byte = 1;

    const auto read = readFile(fifo);
    ASSERT_FALSE(read);
    EXPECT_NE(read.error().message.find("not a regular file"), std::string::npos);
    EXPECT_FALSE(writeFile(fifo, std::span(&byte, 1)));
    EXPECT_FALSE(copyFile(fifo, folder.path() + "copy", false));
    EXPECT_FALSE(fileExists(folder.path() + "copy"));
}

TEST(Files, CopyWithFailIfExistsNeverReplacesAnExistingName) {
    ScratchFolder folder;
    const std::string source = folder.file("source", "new");
    struct Case {
        const char* what;
        std::function<std::string()> makeTarget;
    };
    const Case cases[] = {
        {"a file", [&] { return folder.file("file", "old"); }},
        {"a read-only file",
         [&] {
             const std::string path = folder.file("locked", "old");
             fileSetAttr(path, faReadOnly);
             return path;
         }},
        // A dangling link passes an "does it exist" test that follows links,
        // so only the exclusive placement itself can keep it.
        {"a dangling link",
         [&] {
             const std::string path = folder.path() + "dangling";
             fs::create_symlink(folder.path() + "nowhere", path);
             return path;
         }},
    };
    for (const Case& c : cases) {
        const std::string target = c.makeTarget();
        struct stat before {};
        // lstat describes the link itself; stat would follow the dangling one and fail.
        ASSERT_EQ(::lstat(target.c_str(), &before), 0) << c.what;
        const auto copied = copyFile(source, target, true);
        ASSERT_FALSE(copied) << c.what;
        EXPECT_NE(copied.error().message.find("already exists"), std::string::npos) << c.what;
        struct stat after {};
        ASSERT_EQ(::lstat(target.c_str(), &after), 0) << c.what;
        // Replacing the name by a rename would give it another inode, even if the content were
        // equal.
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        // Writing through the dangling link would create the file it points to.
        EXPECT_FALSE(fs::exists(folder.path() + "nowhere")) << c.what;
    }
    // Nothing but the source, the three targets and "." and "..": no
    // temporary file stays.
    EXPECT_EQ(findFiles(folder.path(), "*").size(), 6u);

    // The same flag with a free name must still copy, so a copyFile that refused everything would
    // not pass.
    const std::string fresh = folder.path() + "fresh";
    ASSERT_TRUE(copyFile(source, fresh, true));
    EXPECT_EQ(contentOf(fresh), "new");
}
