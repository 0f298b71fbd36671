#pragma once
// The private working folder that holds every intermediate result of a run.
//
// On a shared machine a fixed folder in a shared temporary folder could be
// planted by another user (or replaced by a link), after which emptying it
// would delete files the program never made. So the folder is "ic_temp"
// inside the user's own temporary folder, created with mode 0700, and it is
// used only when it is a real directory (not a link) owned by the user.
// Emptying deletes plain files only and never follows a link.
//
// Two copies of the program may run at once. The one that uses "ic_temp"
// holds an exclusive lock on it (flock) for as long as it runs; a second
// copy cannot take the lock, and so neither empties "ic_temp" nor writes to
// it. It works in a fresh private folder of its own instead, made by
// mkdtemp beside "ic_temp" (as does a copy that finds "ic_temp" untrusted),
// and locked the same way while it runs. A run that was killed leaves its
// fresh folder unlocked: the next run removes it with what it holds.
// Whether a run is gone is told by its lock, never by the folder's age.

#include "platform/core/base/messages.h"
#include "platform/core/files/temp_folder.h"
#include "platform/core/files/unique_fd.h"

#include <optional>
#include <string>

namespace app {

class WorkingFolder {
public:
    // Picks and creates the folder under tempFolder (a path ending in "/",
    // normally platform::files::userTempFolder()), empties what an earlier
    // run left in it and deletes a stale current icon file. Throws
    // std::runtime_error when no private folder can be made at all.
    // When the object goes, a fresh folder of this run only is removed if
    // it is empty; "ic_temp" stays for the next run, and its lock is let go.
    static WorkingFolder prepare(const std::string& tempFolder,
                                 const platform::Translator& words = platform::Translator{});

    // Full path, ending in "/".
    const std::string& path() const { return path_; }
    // True when "ic_temp" could not be trusted or is in use by another copy
    // of the program, and a fresh folder is used.
    bool isFresh() const { return fresh_.has_value(); }

private:
    WorkingFolder(std::string path, platform::UniqueFd lock,
                  std::optional<platform::files::TempFolder> fresh)
        : path_(std::move(path)), lock_(std::move(lock)), fresh_(std::move(fresh)) {}

    std::string path_;
    // Open on "ic_temp", or on the fresh folder, and locked while it is ours;
    // declared before fresh_, so the folder is removed before the lock goes.
    platform::UniqueFd lock_;
    std::optional<platform::files::TempFolder> fresh_;
};

// True when path is a directory itself (not a link to one) owned by the
// effective user.
bool isPrivateFolder(const std::string& path);

// Removes the fresh folders ("ic_temp-XXXXXX", private to the user) in
// tempFolder that no running copy of the program holds locked, with the
// plain files in them; a folder holding anything else stays.
void removeStaleFreshFolders(const std::string& tempFolder);

// Deletes every plain file directly in folder (a path ending in "/").
// Sub-folders, links and other entries stay, and so do read-only files, as
// on the program's original platform. Failures are silent.
void ClearWorkFolder(const std::string& folder);

} // namespace app
