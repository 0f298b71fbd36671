/*
 * Adds icon and cursor files to the picture formats the program can read. Each row pairs a test on
 * the header's type with a reader, and both rows share firstImage, since the two formats differ
 * here only in that type. pictureRegistry puts these rows behind the codecs' own.
 */
#include "iconfile/picture_registry.h"

#include "iconfile/ico_reader.h"
#include "iconfile/icon_loading.h"
#include "platform/core/imaging/icon.h"

namespace iconfile {

namespace {

using platform::Picture;
using platform::PictureBytes;
using platform::PictureResult;

bool hasHeaderOfType(PictureBytes bytes, std::uint16_t type) {
    // The header test must come first: it guards the parse, whose result is dereferenced without a
    // check.
    return hasIcoHeader(bytes) && IcoHeader::parse(bytes)->type == type;
}

bool isIcon(PictureBytes bytes) {
    return hasHeaderOfType(bytes, kIcoTypeIcon);
}
bool isCursor(PictureBytes bytes) {
    return hasHeaderOfType(bytes, kIcoTypeCursor);
}

PictureResult firstImage(PictureBytes bytes, const platform::PictureRequest&) {
    auto icon = loadIconFromMemory(bytes);
    if (!icon)
        return platform::unreadablePicture(icon.error());
    const auto info = platform::getIconInfo(*icon);
    if (!info)
        return platform::PictureFault{
            platform::PictureFailure::unreadable, "the icon has no image", {}};
    const platform::IconImage image = platform::splitIconImage(*info);
    platform::Bitmap colour = image.colour();
    // A 32-bit image keeps its format and with it its alpha; every other depth becomes 24-bit, so
    // users of the picture meet just two colour formats.
    if (colour.pixelFormat() != platform::PixelFormat::pf32bit)
        colour.setPixelFormat(platform::PixelFormat::pf24bit);
    return Picture{std::move(colour), image.mask()};
}

} // namespace

platform::PictureRow icoPictureRow() {
    return {.format = platform::PictureFormat::ico, .recognise = isIcon, .readWhole = firstImage};
}

platform::PictureRow curPictureRow() {
    return {.format = platform::PictureFormat::cur, .recognise = isCursor, .readWhole = firstImage};
}

platform::PictureRegistry pictureRegistry() {
    std::vector<platform::PictureRow> rows = platform::codecPictureRows();
    rows.push_back(icoPictureRow());
    rows.push_back(curPictureRow());
    return platform::PictureRegistry(std::move(rows));
}

} // namespace iconfile
