#include "app/file_preview_reader.h"


#include "iconfile/ico_reader.h"
#include "iconfile/icon_loading.h"
#include "iconfile/icon_resources.h"
#include "iconfile/picture_registry.h"
#include "platform/core/files/files.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/codecs/svg/svg_codec.h"
#include "platform/core/imaging/stretch.h"
#include "platform/core/metafiles/metafile.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace app {

namespace {

using Bytes = std::span<const std::uint8_t>;

// What was found in the file, before it is drawn on the pane.
struct Found {
    // Only one of icon and picture is filled; readFilePreview tests icon.empty() to choose how to
    // draw.
    platform::IconHandle icon;   // an icon image, drawn through its mask and alpha
    platform::Bitmap picture;    // or a picture, drawn with its alpha if it has one
    // The size and depth for the caption. They can differ from the bitmap held here: a metafile's
    // picture is already shrunk to the pane while these keep its own size.
    int width = 0;
    int height = 0;
    int bitCount = 0;
};

// The editor's grey checker: 8-pixel cells of white and light grey.
platform::Bitmap checkerPane() {
    platform::Bitmap pane(kFilePreviewSide, kFilePreviewSide, platform::PixelFormat::pf24bit);
    for (int y = 0; y < pane.height(); ++y)
        for (int x = 0; x < pane.width(); ++x) {
            // The sum of the two cell numbers changes parity between neighbours: (0,0) gives 0 and
            // white, (8,0) gives 1 and grey, (8,8) gives 2 and white again.
            const std::uint8_t level = ((x / 8 + y / 8) % 2 == 0) ? 255 : 204;
            pane.setColour(x, y, platform::rgb(level, level, level));
        }
    return pane;
}

// The size an image is drawn at: its own when it fits, else shrunk to fit
// keeping its proportions (at least one pixel each way).
std::pair<int, int> fittedSize(int width, int height) {
    if (width <= kFilePreviewSide && height <= kFilePreviewSide)
        return {width, height};
    // The smaller ratio wins so that both sides fit: 320x200 gives min(0.5, 0.8) = 0.5 and so
    // 160x100. A 1000x2 strip would come out 0 rows high without the lower bound of 1.
    const double scale = std::min(static_cast<double>(kFilePreviewSide) / width,
                                  static_cast<double>(kFilePreviewSide) / height);
    return {std::max(1, static_cast<int>(width * scale)),
            std::max(1, static_cast<int>(height * scale))};
}

void drawPicture(platform::Bitmap& pane, const platform::Bitmap& picture) {
    const auto [width, height] = fittedSize(picture.width(), picture.height());
    const platform::Bitmap shown =
        (width == picture.width() && height == picture.height())
            ? picture
            : platform::stretched(picture, width, height, platform::StretchMode::HALFTONE);
    const bool withAlpha = shown.hasAlpha();
    // fittedSize keeps both sides within the pane, so these offsets are not negative and each
    // write lands inside it; a picture 100 wide starts at column 30.
    const int left = (kFilePreviewSide - width) / 2;
    const int top = (kFilePreviewSide - height) / 2;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const platform::Rgba over = shown.pixel(x, y);
            // Where the bitmap has no alpha channel, the stored alpha value is ignored and the
            // pixel counts as opaque.
            const int alpha = withAlpha ? over.alpha : 255;
            const platform::Rgba under = pane.pixel(left + x, top + y);
            const auto blend = [alpha](int a, int b) {
                // Adding 127 rounds to the nearest value: alpha 128 of 255 over 204 gives (32640 +
                // 25908 + 127) / 255 = 230, where plain truncation would give 229.
                return static_cast<std::uint8_t>((a * alpha + b * (255 - alpha) + 127) / 255);
            };
            pane.setColour(left + x, top + y,
                           platform::rgb(blend(over.red, under.red), blend(over.green, under.green),
                                         blend(over.blue, under.blue)));
        }
}

// The header and the icon are read separately from the same block and both are needed: the icon is
// what gets drawn, the header gives the size it is fitted by and the caption's numbers.
std::optional<Found> iconBlock(Bytes block) {
    const auto info = iconfile::readImageInfo(block);
    auto icon = platform::iconFromImageBlock(block);
    if (!info || !icon || info->width <= 0 || info->height <= 0)
        return std::nullopt;
    return Found{std::move(*icon), {}, info->width, info->height, info->bitCount};
}

std::optional<Found> firstIconOfFile(Bytes bytes) {
    const auto directory = iconfile::readIcoDirectory(bytes);
    if (!directory || directory->entries.empty())
        return std::nullopt;
    // Only entry 0 is tried. If it cannot be read the file has no preview, whatever the later
    // entries hold.
    const auto image = iconfile::readIcoImage(bytes, *directory, 0);
    if (!image)
        return std::nullopt;
    return iconBlock(image->block);
}

// The first icon image of a program or library that the engine's resource
// walk accepts.
std::optional<Found> firstIconOfProgram(Bytes bytes) {
    const iconfile::IconSource source{"", bytes, iconfile::IconSource::Kind::Executable};
    iconfile::IconResourceTable table;
    if (!iconfile::scanResourceSection(source, table))
        return std::nullopt;
    (void)iconfile::findIconResources(source, table);
    // The table's count decides, not the result of the search above; a count of 0 skips the loop
    // and gives nullopt.
    for (int i = 0; i < table.IconResourceCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const std::int64_t offset = table.IconResourceOffset[index];
        const std::uint32_t size = table.IconResourceSize[index];
        // The cast and subspan below do no range check of their own, so this test has to come
        // first. An entry it objects to is passed over and the next one tried.
        if (iconfile::checkIconImage(bytes, offset, size))
            continue;
        if (auto found = iconBlock(bytes.subspan(static_cast<std::size_t>(offset), size)))
            return found;
    }
    return std::nullopt;
}

// The depth the caption gives a picture: what the file stores for a BMP,
// 24 for a JPEG, 8 for a GIF, the decoded depth for a PNG.
int captionBits(platform::PictureFormat format, Bytes bytes, const platform::Bitmap& picture) {
    switch (format) {
    case platform::PictureFormat::bmp:
        return bytes.size() >= 30 ? bytes[28] | (bytes[29] << 8) : 0;
    case platform::PictureFormat::jpeg:
        return 24;
    case platform::PictureFormat::gif:
        return 8;
    default:
        return picture.bitsPerPixel();
    }
}

std::optional<Found> picture(platform::PictureFormat format, Bytes bytes,
                             const platform::PictureRegistry& registry) {
    auto read = registry.readAs(format, bytes, previewRequest());
    if (!read || read->colour.empty())
        return std::nullopt;
    Found found;
    found.width = read->colour.width();
    found.height = read->colour.height();
    found.bitCount = captionBits(format, bytes, read->colour);
    found.picture = std::move(read->colour);
    return found;
}

// A metafile is played straight at the size it is shown at, as the pane
// draws it, on white; its caption gives its own size and the depth the
// import makes of it.
std::optional<Found> metafile(Bytes bytes) {
    const auto header = platform::readMetafileHeader(bytes);
    if (!header || header->width <= 0 || header->height <= 0)
        return std::nullopt;
    // Playing at the fitted size keeps the canvas within 160 pixels a side, however large a size
    // the header declares.
    const auto [width, height] = fittedSize(header->width, header->height);
    platform::Bitmap shown(width, height, platform::PixelFormat::pfDevice);
    shown.fill(platform::rgb(255, 255, 255));
    if (!platform::playMetafile(bytes, *header, shown))
        return std::nullopt;
    Found found;
    found.width = header->width;
    found.height = header->height;
    found.bitCount = 32;
    found.picture = std::move(shown);
    return found;
}

// An SVG is drawn straight at the pane's size; its caption gives what the
// import makes of it: a 32-bit picture at the editor's largest size.
constexpr int kSvgImportSide = 256;

std::optional<Found> vector(Bytes bytes) {
    auto drawn = platform::drawSvg(bytes, kFilePreviewSide, kFilePreviewSide, platform::SvgFit::pad);
    if (!drawn)
        return std::nullopt;
    Found found;
    found.width = kSvgImportSide;
    found.height = kSvgImportSide;
    found.bitCount = 32;
    found.picture = std::move(*drawn);
    return found;
}

std::optional<Found> readFound(Bytes bytes) {
    const platform::PictureRegistry registry = iconfile::pictureRegistry();
    switch (const platform::PictureFormat format = registry.recognise(bytes)) {
    case platform::PictureFormat::ico:
    case platform::PictureFormat::cur:
        return firstIconOfFile(bytes);
    case platform::PictureFormat::wmf:
        return metafile(bytes);
    case platform::PictureFormat::svg:
        return vector(bytes);
    case platform::PictureFormat::unknown:
        break;
    default:
        return picture(format, bytes, registry);
    }
    if (bytes.size() >= 2 && bytes[0] == 'M' && bytes[1] == 'Z')
        return firstIconOfProgram(bytes);
    return std::nullopt;
}

} // namespace

platform::PictureRequest previewRequest() {
    platform::PictureRequest request;
    request.flattenPngWithoutAlpha = false;
    request.gifFrame = 0;
    return request;
}

FilePreview readFilePreview(const std::string& path, const platform::Translator& words) {
    FilePreview preview;
    preview.caption = words.translate("FilePreview", "无法预览");
    const auto bytes = platform::files::readFile(path, kMaxPreviewFileBytes);
    if (!bytes)
        return preview;
    const auto found = readFound(*bytes);
    if (!found)
        return preview;
    preview.picture = checkerPane();
    if (!found->icon.empty()) {
        const auto [width, height] = fittedSize(found->width, found->height);
        platform::drawIconEx(preview.picture, (kFilePreviewSide - width) / 2,
                             (kFilePreviewSide - height) / 2, found->icon, width, height);
    } else {
        drawPicture(preview.picture, found->picture);
    }
    preview.caption = std::to_string(found->width) + "x" + std::to_string(found->height) + "x" +
                      //: after the image's width x height x bit count
                      std::to_string(found->bitCount) + words.translate("FilePreview", " 位");
    preview.readable = true;
    return preview;
}

} // namespace app
