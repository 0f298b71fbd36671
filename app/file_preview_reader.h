#pragma once
// What the picture-open dialog shows of the file under the cursor: the
// picture, or the first icon image of an icon file, cursor, program or
// library, drawn on the grey checker with its size and depth beneath. Every
// byte goes through the engine's bounded readers; a file that cannot be
// read, is damaged or is too large gives "无法预览". Qt-free and free of
// state, so the dialog may run it off the user-interface thread.

#include "platform/core/base/messages.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/pictures/picture_request.h"

#include <cstddef>
#include <string>

namespace app {

// The pane's picture area.
constexpr int kFilePreviewSide = 160;
// Larger files are not read for a preview at all.
constexpr std::size_t kMaxPreviewFileBytes = std::size_t{32} << 20;

struct FilePreview {
    platform::Bitmap picture; // kFilePreviewSide square, or empty
    std::string caption;      // "48x48x32 位", or "无法预览"
    bool readable = false;
};

FilePreview readFilePreview(const std::string& path,
                            const platform::Translator& words = platform::Translator{});

// How the preview asks the picture registry for a picture: whole, every PNG
// as it decodes (its alpha drawn over the checker), a GIF's first frame. A
// metafile is played at the pane's size instead, and an icon file drawn as
// its first icon.
platform::PictureRequest previewRequest();

} // namespace app
