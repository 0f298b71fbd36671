/*
 * Names the command's folder inside the user's temporary folder; a failed creation goes back to
 * the caller as an error.
 */
#include "cli/work_folder.h"

#include "platform/core/files.h"

#include <utility>

namespace cli {

platform::Expected<WorkFolder> WorkFolder::create() {
    MORVANE_TRY(auto folder, platform::files::TempFolder::create(
                                 platform::files::userTempFolder() + "morvane-cli-"));
    return WorkFolder(std::move(folder));
}

} // namespace cli
