#pragma once
// The one place where the picture import hands its picture to the icon
// editor: the editor is given the picture file, runs modally, and on OK
// gives back the icon image as a colour bitmap and a mask bitmap.

#include "platform/core/imaging/bitmap.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

struct EditedIcon {
    platform::Bitmap ColorBitmap;
    platform::Bitmap MaskBitmap; // 8 bits, 0 opaque, 255 transparent
};

// The editor's run on a picture file: the finished icon image, or nullopt
// when the user cancelled.
using PictureEditor = std::function<std::optional<EditedIcon>(const std::string& pictureFile)>;

// The picture as it stands as the icon image, as if the editor were
// finished at once: its alpha (when it has any) as the mask, 24 bits
// without alpha. For tests and the fuzz road, which run no window.
std::optional<EditedIcon> pictureAsIcon(const std::string& pictureFile);
EditedIcon iconOfPicture(platform::Bitmap picture);

} // namespace app
