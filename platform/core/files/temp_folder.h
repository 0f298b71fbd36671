#pragma once
// A scoped temporary folder: made fresh (mode 0700, a name nobody else has),
// owned by one object, and cleaned up when that object goes.

#include "platform/core/base/result.h"

#include <string>

namespace platform::files {

class TempFolder {
public:
    // What goes when the folder is dropped.
    enum class Cleanup {
        // The folder and everything in it (read-only entries too; links are
        // removed, never followed).
        Everything,
        // The folder only, and only when it is empty: whatever was left in
        // it stays, folder and all.
        WhenEmpty,
    };

    // A new folder named prefix and six random characters (prefix
    // "/tmp/run-" gives "/tmp/run-a1B2c3"). Fails, naming the folder it
    // tried and why, when none can be made; errno then tells why too.
    static Expected<TempFolder> create(const std::string& prefix,
                                       Cleanup cleanup = Cleanup::Everything);

    TempFolder(TempFolder&& other) noexcept;
    TempFolder& operator=(TempFolder&& other) noexcept;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    // The folder's path, ending in "/"; empty once moved from.
    const std::string& path() const { return path_; }

private:
    TempFolder(std::string path, Cleanup cleanup) : path_(std::move(path)), cleanup_(cleanup) {}
    void cleanUp() noexcept;

    std::string path_;
    Cleanup cleanup_ = Cleanup::Everything;
};

// Removes folder (a path with or without the trailing "/") and everything
// in it. Folders inside it that lost their owner's permissions get them back
// first, or nothing in them could go; links are removed, never followed.
// Failures are silent.
void removeFolderTree(const std::string& folder) noexcept;

} // namespace platform::files
