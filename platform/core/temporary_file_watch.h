#pragma once
// Someone to tell about the temporary files that the file services make
// while they write a file under a new name and rename it into place, so that
// a program that is interrupted can remove the one it was writing.

#include <string>

namespace platform::files {

class TemporaryFileWatch {
public:
    // Before the temporary file is created: its path, as the file services
    // name it (relative when the target's path is).
    virtual void creating(const std::string& temporary) = 0;
    // Once it has taken the target's name or has been removed.
    virtual void finished(const std::string& temporary) = 0;

protected:
    ~TemporaryFileWatch() = default;
};

} // namespace platform::files
