#include "cli/picture_input.h"

#include "cli/ico_input.h"
#include "editor/core/mask.h"
#include "iconfile/picture_registry.h"

namespace cli {

platform::PictureRequest createRequest(int frame, int largestSide) {
    platform::PictureRequest request;
    request.flattenPngWithoutAlpha = false;
    request.gifFrame = frame;
    request.largestSide = largestSide;
    return request;
}

std::variant<platform::Picture, Failure> readCreatePicture(const std::string& path, int frame,
                                                           int largestSide) {
    auto file = readInputFile(path);
    if (!file)
        return fileFailure(path, file.error());
    auto read = iconfile::pictureRegistry().read(*file, createRequest(frame, largestSide));
    if (!read) {
        if (read.error().kind == platform::PictureFailure::unrecognised)
            return Failure{path,
                           "not a picture this tool reads (BMP, PNG, JPEG, GIF, WMF, SVG, ICO, CUR)"};
        return fileFailure(path, platform::makeError(read.error().detail));
    }
    if (read->mask)
        editor::core::ensureEightBitMask(*read->mask);
    return std::move(*read);
}

} // namespace cli
