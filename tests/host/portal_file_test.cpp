// The screenshot file the desktop portal hands back: read, and removed only
// when it is a regular file of ours in a scratch folder; a link, a file
// elsewhere, or a path that leads out of the folder stays as it is.
#include "platform/ui/portal_file.h"
#include "tests/support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Builds files in two temporary folders, only one of them listed as scratch, and checks what
// isPortalScratchFile answers and what takePortalFile reads and leaves on disk. Each case makes
// its file when its turn comes, asks the predicate, then takes the file and looks for its name
// again. Reading and removing are judged apart: a file outside the scratch folder is still read,
// but stays. A second test changes TMPDIR to pin down the list of scratch folders.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(PortalFile, OnlyARegularFileOfOursInAScratchFolderIsRemovedOnceRead) {
    const test_support::TempDir scratch("portal-scratch");
    const test_support::TempDir elsewhere("portal-elsewhere");
    const std::vector<fs::path> folders{scratch.root()};
    struct Case {
        const char* name;
        // Makes the file the portal names and gives its path.
        std::function<fs::path()> make;
        // Whether takePortalFile gives bytes, and whether the predicate says yes and the name is
        // gone afterwards.
        bool read;
        bool removed;
    };
    // The cases share both folders and run in this order, so each needs names of its own; what
    // they leave elsewhere is checked after the loop.
    const Case cases[] = {
        {"in the scratch folder",
         [&] {
             writeBytes(scratch.path("shot.png"), "PNG");
             return scratch.path("shot.png");
         },
         true, true},
        {"in a folder below it",
         [&] {
             fs::create_directory(scratch.path("portal-1"));
             writeBytes(scratch.path("portal-1/shot.png"), "PNG");
             return scratch.path("portal-1/shot.png");
         },
         true, true},
        {"in another folder (the user's pictures)",
         [&] {
             writeBytes(elsewhere.path("Screenshot.png"), "PNG");
             return elsewhere.path("Screenshot.png");
         },
         true, false},
        {"named through .. out of the scratch folder",
         [&] {
             writeBytes(elsewhere.path("kept.png"), "PNG");
             // With folders /tmp/a and /tmp/b this is /tmp/a/../b/kept.png: it starts with the
             // scratch folder as text but names a file outside it. It needs both folders to have
             // the same parent.
             return scratch.root() / ".." / elsewhere.root().filename() / "kept.png";
         },
         true, false},
        {"a link in the scratch folder to a file elsewhere",
         [&] {
             writeBytes(elsewhere.path("target.png"), "PNG");
             fs::create_symlink(elsewhere.path("target.png"), scratch.path("link.png"));
             return scratch.path("link.png");
         },
         true, false},
        {"in a linked folder that leads elsewhere",
         [&] {
             fs::create_directory(elsewhere.path("real"));
             writeBytes(elsewhere.path("real/shot.png"), "PNG");
             // Here the file itself is regular and only its parent is a link, so looking at the
             // last part of the path alone would not tell.
             fs::create_directory_symlink(elsewhere.path("real"), scratch.path("linked"));
             return scratch.path("linked/shot.png");
         },
         true, false},
        {"missing", [&] { return scratch.path("none.png"); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = c.make();
        // symlink_status does not follow a link at the end of the path, so the link's own name is
        // looked for, not its target.
        const bool wasThere = fs::exists(fs::symlink_status(file));
        // Asked before the file is taken, as taking it may remove it.
        EXPECT_EQ(platform::ui::isPortalScratchFile(file, folders), c.removed);
        const auto bytes = platform::ui::takePortalFile(file, folders);
        ASSERT_EQ(static_cast<bool>(bytes), c.read);
        // The missing file gives no bytes to dereference.
        if (c.read) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "PNG");
        }
        // A missing file gives false && true, so it must still be absent; a removed one gives true
        // && false, and a kept one true && true.
        EXPECT_EQ(fs::exists(fs::symlink_status(file)), wasThere && !c.removed);
    }
    // What a link led to is never touched.
    EXPECT_TRUE(fs::exists(elsewhere.path("target.png")));
    EXPECT_TRUE(fs::exists(elsewhere.path("real/shot.png")));

    // Another user's file in the scratch folder (only root can make one).
    if (::geteuid() == 0) {
        writeBytes(scratch.path("theirs.png"), "PNG");
        ASSERT_EQ(::chown(scratch.path("theirs.png").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(platform::ui::isPortalScratchFile(scratch.path("theirs.png"), folders));
        // Ownership decides only about removal; root can still read the file.
        EXPECT_TRUE(platform::ui::takePortalFile(scratch.path("theirs.png"), folders));
        EXPECT_TRUE(fs::exists(scratch.path("theirs.png")));
    }
}

TEST(PortalFile, ScratchFoldersAreTheTemporaryFolderAndTmp) {
    const char* before = std::getenv("TMPDIR");
    // Copied, because the setenv below may invalidate the pointer getenv gave; after that the
    // pointer serves only to tell set from unset.
    const std::string kept = before != nullptr ? before : "";
    ::setenv("TMPDIR", "/var/tmp/portal-test", 1);
    EXPECT_EQ(platform::ui::portalScratchFolders(),
              (std::vector<fs::path>{"/var/tmp/portal-test", "/tmp"}));
    ::unsetenv("TMPDIR");
    EXPECT_EQ(platform::ui::portalScratchFolders(), std::vector<fs::path>{"/tmp"});
    // If TMPDIR was not set at the start, the unsetenv above has already put things back.
    if (before != nullptr) {
        ::setenv("TMPDIR", kept.c_str(), 1);
    }
}

} // namespace
