#pragma once
// The picture file the desktop portal hands back for a screenshot request.
// The portal writes it for the asking program and leaves it behind; once
// read it is removed, but only where it is plainly the portal's scratch
// file: a file of ours in the temporary folder. A file the portal put
// anywhere else (the user's pictures folder, a document exported into a
// sandbox) is the user's to keep.

#include "platform/core/base/result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace platform::ui {

// Where a portal writes a screenshot only for the asking program: $TMPDIR
// (when set) and /tmp.
std::vector<std::filesystem::path> portalScratchFolders();

// True when file is a regular file (not a link) owned by this user that lies
// in one of the folders or below it.
bool isPortalScratchFile(const std::filesystem::path& file,
                         std::span<const std::filesystem::path> scratchFolders);

// The bytes of the file the portal returned for our request; the file is
// removed after reading when it is a scratch file in one of the folders.
Expected<std::vector<std::uint8_t>>
takePortalFile(const std::filesystem::path& file,
               std::span<const std::filesystem::path> scratchFolders);

} // namespace platform::ui
