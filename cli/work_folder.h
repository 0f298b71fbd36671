#pragma once
// A private folder for the engine's icon part files, made fresh for one
// command and removed with everything in it when the command ends, so no
// part file outlives the command (also when it fails).

#include "platform/core/result.h"
#include "platform/core/temp_folder.h"

#include <string>

namespace cli {

class WorkFolder {
public:
    // A new folder "morvane-cli-XXXXXX" in the user's temporary folder.
    static platform::Expected<WorkFolder> create();

    // With a trailing "/", as the engine expects its work folder.
    const std::string& path() const { return folder_.path(); }

private:
    explicit WorkFolder(platform::files::TempFolder folder) : folder_(std::move(folder)) {}
    platform::files::TempFolder folder_;
};

} // namespace cli
