#pragma once
// What the preview, the save command and the modify command need to know of
// the current icon: the size and depth of its image and where its data
// lies, and the icon itself. Read from the file's bytes, never trusting a
// field before it is checked against the file's real size.

#include "platform/core/base/messages.h"
#include "platform/core/base/result.h"
#include "platform/core/imaging/icon.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace app {

struct IconImageInfo {
    int width = 0;
    int height = 0;             // rows of the colour image (a BMP-form header counts mask rows too)
    int bitCount = 0;           // of the image's own header, whatever the directory entry says
    std::int64_t byteCount = 0; // the directory entry's block size, not the file size
    std::int64_t offset = 0;    // the directory entry's block offset
    bool pngForm = false;

    friend bool operator==(const IconImageInfo&, const IconImageInfo&) = default;
};

// The last image of the directory, as the program always described it (the
// current icon file holds one). A BMP-form image is described by its bitmap
// info header; a PNG-form one by its PNG header. A block that runs past
// the end of the file is read as far as the file goes. Fails for a file
// with no image, an offset outside the file, or an image header that
// cannot be read.
platform::Expected<IconImageInfo> iconImageInfo(std::span<const std::uint8_t> file);

// The current icon file from one reading of its directory: the icon of its
// first image, as the platform loads an icon file (empty when it cannot),
// and the information above (none when it cannot be read).
struct CurrentIcon {
    platform::IconHandle icon;
    std::optional<IconImageInfo> info;
};
CurrentIcon readCurrentIcon(std::span<const std::uint8_t> file);

// The information line under the preview: "48x48x32 位 [9640字节]".
std::string iconInfoLine(const IconImageInfo& info,
                         const platform::Translator& words = platform::Translator{});

} // namespace app
