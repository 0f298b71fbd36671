#pragma once
// The private working folder that holds every intermediate result of a run.
//
// On a shared machine a fixed folder in a shared temporary folder could be
// planted by another user (or replaced by a link), after which emptying it
// would delete files the program never made. So the folder is "ic_temp"
// inside the user's own temporary folder, created with mode 0700, and it is
// used only when it is a real directory (not a link) owned by the user;
// otherwise a fresh private folder made by mkdtemp takes its place for this
// run. Emptying deletes plain files only and never follows a link.

#include <string>

namespace app {

class WorkingFolder {
public:
    // Picks and creates the folder under tempFolder (a path ending in "/",
    // normally platform::files::userTempFolder()), empties what an earlier
    // run left in it and deletes a stale current icon file. Throws
    // std::runtime_error when no private folder can be made at all.
    static WorkingFolder prepare(const std::string& tempFolder);

    WorkingFolder(WorkingFolder&& other) noexcept;
    WorkingFolder& operator=(WorkingFolder&&) = delete;
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    // A fresh folder of this run only is removed again when it is empty;
    // "ic_temp" stays for the next run.
    ~WorkingFolder();

    // Full path, ending in "/".
    const std::string& path() const { return path_; }
    // True when "ic_temp" could not be trusted and a fresh folder is used.
    bool isFresh() const { return fresh_; }

private:
    WorkingFolder(std::string path, bool fresh) : path_(std::move(path)), fresh_(fresh) {}

    std::string path_;
    bool fresh_ = false;
};

// True when path is a directory itself (not a link to one) owned by the
// effective user.
bool isPrivateFolder(const std::string& path);

// Deletes every plain file directly in folder (a path ending in "/").
// Sub-folders, links and other entries stay, and so do read-only files, as
// on the program's original platform. Failures are silent.
void ClearWorkFolder(const std::string& folder);

} // namespace app
