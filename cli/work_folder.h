#pragma once
// A private folder for the engine's icon part files, made fresh for one
// command and removed with everything in it when the command ends, so no
// part file outlives the command (also when it fails).

#include "platform/core/result.h"

#include <string>

namespace cli {

class WorkFolder {
public:
    // A new folder "morvane-cli-XXXXXX" in the user's temporary folder.
    static platform::Expected<WorkFolder> create();

    WorkFolder(WorkFolder&& other) noexcept;
    WorkFolder& operator=(WorkFolder&&) = delete;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;
    ~WorkFolder();

    // With a trailing "/", as the engine expects its work folder.
    const std::string& path() const { return path_; }

private:
    explicit WorkFolder(std::string path) : path_(std::move(path)) {}
    std::string path_;
};

} // namespace cli
