#include "cli/picture_input.h"

#include "cli/ico_input.h"

#include "editor/core/mask.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/core/codecs/gif/gif_codec.h"
#include "iconfile/icon_loading.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/metafiles/metafile.h"
#include "platform/core/pictures/picture_format.h"
#include "platform/core/codecs/png/png_codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

namespace cli {

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> signature) {
    return bytes.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), bytes.begin());
}

// One frame of a GIF as the program's frame picker hands it to the import:
// found through the frame index and decoded alone, so a file of many large
// frames costs one frame's memory.
std::variant<Picture, Failure> fromGif(const std::string& path, std::span<const std::uint8_t> bytes,
                                       int frame) {
    auto index = platform::indexGifFrames(bytes);
    if (!index)
        return fileFailure(path, index.error());
    const std::vector<platform::GifFrameInfo>& frames = index->frames;
    if (frame < 0 || static_cast<std::size_t>(frame) >= frames.size())
        return Failure{path, "the GIF has no frame " + std::to_string(frame) + " (it has " +
                                 std::to_string(frames.size()) + ")"};
    const platform::GifFrameInfo& chosen = frames[static_cast<std::size_t>(frame)];
    return Picture{platform::gifFrameRows(bytes, chosen, 0, chosen.height), std::nullopt};
}

std::variant<Picture, Failure> fromIcon(const std::string& path,
                                        std::span<const std::uint8_t> bytes) {
    auto icon = iconfile::loadIconFromMemory(bytes);
    if (!icon)
        return fileFailure(path, icon.error());
    const auto info = platform::getIconInfo(*icon);
    if (!info)
        return Failure{path, "the icon has no image"};
    const platform::IconImage image = platform::splitIconImage(*info);
    platform::Bitmap colour = image.colour();
    if (colour.pixelFormat() != platform::PixelFormat::pf32bit)
        colour.setPixelFormat(platform::PixelFormat::pf24bit);
    platform::Bitmap mask = image.mask();
    editor::core::ensureEightBitMask(mask);
    return Picture{std::move(colour), std::move(mask)};
}

// A metafile drawn as the program's import draws it: played onto white at
// its size (text records skipped, as the import has no text painter), the
// display format's unused fourth byte dropped so the picture is opaque.
std::variant<Picture, Failure> fromMetafile(const std::string& path,
                                            std::span<const std::uint8_t> bytes) {
    auto drawn = platform::renderMetafile(bytes);
    if (!drawn)
        return fileFailure(path, platform::toError(drawn.error()));
    drawn->setPixelFormat(platform::PixelFormat::pf24bit);
    return Picture{std::move(*drawn), std::nullopt};
}

template <typename Decoded>
std::variant<Picture, Failure> fromDecoded(const std::string& path, Decoded decoded) {
    if (!decoded)
        return fileFailure(path, decoded.error());
    return Picture{std::move(*decoded), std::nullopt};
}

} // namespace

std::variant<Picture, Failure> readPicture(const std::string& path, int frame, int largestSide) {
    auto file = readInputFile(path);
    if (!file)
        return fileFailure(path, file.error());
    const std::span<const std::uint8_t> bytes = *file;
    static constexpr std::array<std::uint8_t, 8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::array<std::uint8_t, 2> bmp{'B', 'M'};
    static constexpr std::array<std::uint8_t, 3> jpeg{0xFF, 0xD8, 0xFF};
    static constexpr std::array<std::uint8_t, 4> gif{'G', 'I', 'F', '8'};
    static constexpr std::array<std::uint8_t, 4> ico{0, 0, 1, 0};
    static constexpr std::array<std::uint8_t, 4> cur{0, 0, 2, 0};
    if (startsWith(bytes, png))
        return fromDecoded(path, platform::decodePng(bytes));
    if (startsWith(bytes, bmp))
        return fromDecoded(path, platform::decodeBmp(bytes));
    if (startsWith(bytes, jpeg))
        return fromDecoded(path, largestSide > 0
                                     ? platform::decodeJpegFor(bytes, largestSide, largestSide)
                                     : platform::decodeJpeg(bytes));
    if (startsWith(bytes, gif))
        return fromGif(path, bytes, frame);
    if (startsWith(bytes, ico) || startsWith(bytes, cur))
        return fromIcon(path, bytes);
    if (platform::sniffPictureFormat(bytes) == platform::PictureFormat::wmf)
        return fromMetafile(path, bytes);
    return Failure{path, "not a picture this tool reads (BMP, PNG, JPEG, GIF, WMF, ICO, CUR)"};
}

} // namespace cli
