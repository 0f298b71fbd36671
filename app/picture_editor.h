#pragma once
// The one place where the picture import hands its picture to the icon
// editor: the editor is given the picture file, runs modally, and on OK
// gives back the icon image.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/icon_image.h"

#include <functional>
#include <optional>
#include <string>

namespace app {

// The editor's run on a picture file: the finished icon image, or nullopt
// when the user cancelled.
using PictureEditor = std::function<std::optional<platform::IconImage>(const std::string& pictureFile)>;

// The picture as it stands as the icon image, as if the editor were
// finished at once: its alpha (when it has any) as the mask, 24 bits
// without alpha. For tests and the fuzz road, which run no window.
std::optional<platform::IconImage> pictureAsIcon(const std::string& pictureFile);
platform::IconImage iconOfPicture(platform::Bitmap picture);

} // namespace app
