#pragma once
// Someone to tell about the files the file services are writing, so that a
// program that is interrupted can remove the ones it was writing: temporary
// files that are to be renamed into place, and new files made straight
// under their own name.

#include <string>

namespace platform::files {

class TemporaryFileWatch {
public:
    // Before the temporary file is created: its path, as the file services
    // name it (relative when the target's path is).
    virtual void creating(const std::string& temporary) = 0;
    // Before a new file is created under its own name (it replaces
    // nothing): its path. The name may still belong to someone else (the
    // exclusive create can fail), so it is not yet the watch's to remove.
    virtual void creatingInPlace(const std::string& path) = 0;
    // The exclusive create of that name succeeded: the file is this
    // program's, and until finished it may be incomplete. Called with the
    // process's signals held back on the calling thread, right after the
    // create, so that no handler runs between the two on this thread.
    virtual void createdInPlace(const std::string& path) = 0;
    // Once a temporary file has taken the target's name or has been
    // removed, or a new file is complete or removed.
    virtual void finished(const std::string& path) = 0;

protected:
    ~TemporaryFileWatch() = default;
};

} // namespace platform::files
