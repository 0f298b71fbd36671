#pragma once
// A rebuilt file that takes the place of an existing one only once it is
// complete. The new file is made in a private folder beside the target (so
// it lies on the same file system and its name is free: whoever writes it
// asks no overwrite question), and commit() renames it over the target. A
// failure anywhere, or a replacement dropped without commit(), leaves the
// target as it was and removes whatever was written.

#include "platform/core/base/result.h"
#include "platform/core/files/temp_folder.h"

#include <string>

namespace app {

class ReplacementFile {
public:
    // Fails, naming the target's folder, when no folder can be made beside
    // the target (a folder without write permission, say).
    static platform::Expected<ReplacementFile> beside(const std::string& target);

    // Where to write the new file; it does not exist yet. Same name as the
    // target, so a writer that sets the extension leaves it as it is.
    const std::string& path() const { return path_; }

    // Gives the new file the target's permissions, flushes it and renames it
    // over the target.
    platform::Expected<void> commit();

private:
    ReplacementFile(std::string target, platform::files::TempFolder folder, std::string path);

    std::string target_;
    // Whatever a writer left in it (its own half-written files included)
    // goes with it; nothing else is ever in there.
    platform::files::TempFolder folder_;
    std::string path_;
};

} // namespace app
