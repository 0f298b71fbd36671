/*
 * Loads a picture file and decodes it through the picture registry, which goes by the bytes and
 * not the file name. Both public readers share readFrom and differ in what they return: the bare
 * picture, or the picture with the size its hot spot is measured in. Read and decode errors alike
 * come back as a Failure carrying the path.
 */
#include "cli/picture_input.h"

#include "cli/ico_input.h"
#include "editor/core/mask.h"
#include "iconfile/picture_registry.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"

namespace cli {

platform::PictureRequest createRequest(int frame, int largestSide) {
    platform::PictureRequest request;
    request.flattenPngWithoutAlpha = false;
    request.gifFrame = frame;
    request.largestSide = largestSide;
    return request;
}

namespace {

std::variant<platform::Picture, Failure> readFrom(const std::string& path,
                                                  std::span<const std::uint8_t> file, int frame,
                                                  int largestSide) {
    auto read = iconfile::pictureRegistry().read(file, createRequest(frame, largestSide));
    if (!read) {
        // Unrecognised bytes get the list of accepted formats; other errors pass on the registry's
        // own detail.
        if (read.error().kind == platform::PictureFailure::unrecognised)
            return Failure{path,
                           "not a picture this tool reads (BMP, PNG, JPEG, GIF, WMF, SVG, ICO, CUR)"};
        return fileFailure(path, platform::makeError(read.error().detail));
    }
    // Pictures without a mask are left without one.
    if (read->mask)
        editor::core::ensureEightBitMask(*read->mask);
    return std::move(*read);
}

} // namespace

std::variant<platform::Picture, Failure> readCreatePicture(const std::string& path, int frame,
                                                           int largestSide) {
    const auto file = readInputFile(path);
    if (!file)
        return fileFailure(path, file.error());
    return readFrom(path, *file, frame, largestSide);
}

std::variant<CreateInput, Failure> readCreateInput(const std::string& path, int frame,
                                                   int largestSide) {
    // The file is read here and not through readCreatePicture because its bytes are needed again
    // after decoding, for the format and the JPEG's full size.
    const auto file = readInputFile(path);
    if (!file)
        return fileFailure(path, file.error());
    auto read = readFrom(path, *file, frame, largestSide);
    if (auto* failure = std::get_if<Failure>(&read))
        return *failure;
    platform::Picture& picture = std::get<platform::Picture>(read);
    // Both sizes are taken before the move below empties the picture they are read from.
    const int width = picture.colour.width();
    const int height = picture.colour.height();
    CreateInput input{std::move(picture), width, height};
    // Only a JPEG reads itself smaller than it is.
    if (iconfile::pictureRegistry().recognise(*file) == platform::PictureFormat::jpeg)
        if (const auto whole = platform::readJpegSize(*file)) {
            // A 4000 by 3000 JPEG decoded at one eighth is a 500 by 375 picture, yet the spot size
            // becomes 4000 by 3000. If the JPEG's size cannot be read, the decoded size stays.
            input.spotWidth = static_cast<int>(whole->width);
            input.spotHeight = static_cast<int>(whole->height);
        }
    return input;
}

} // namespace cli
