#include "cli/create_images.h"

#include "editor/core/mask.h"
#include "iconfile/icon_png.h"
#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "iconfile/png_form_ico.h"
#include "platform/core/imaging/icon.h"
#include "platform/core/imaging/canvas.h"

#include <algorithm>
#include <functional>
#include <string>

namespace cli {

namespace {

long long areaOf(const platform::Picture& p) {
    return static_cast<long long>(p.colour.width()) * p.colour.height();
}

// A square 24- or 32-bit picture without a mask: its centre square would be
// a copy of it, byte for byte, so the picture itself is taken.
bool isItsOwnCentreSquare(const platform::Picture& picture) {
    const auto format = picture.colour.pixelFormat();
    return picture.colour.width() == picture.colour.height() && !picture.mask &&
           (format == platform::PixelFormat::pf24bit || format == platform::PixelFormat::pf32bit);
}

// The centre square of a picture (and of its mask).
platform::Picture centreSquare(const platform::Picture& picture) {
    const int side = std::min(picture.colour.width(), picture.colour.height());
    const int left = (picture.colour.width() - side) / 2;
    const int top = (picture.colour.height() - side) / 2;
    platform::Picture square{platform::Bitmap(side, side, picture.colour.pixelFormat()), std::nullopt};
    platform::bitBlt(square.colour, 0, 0, side, side, picture.colour, left, top);
    if (picture.mask) {
        square.mask = editor::core::makeMask(side, side);
        platform::bitBlt(*square.mask, 0, 0, side, side, *picture.mask, left, top);
    }
    return square;
}

editor::core::IconSettings settingsFor(const CreateChoice& choice, int width, int height) {
    editor::core::IconSettings settings;
    settings.size = editor::core::SizeChoice{width, height, true, choice.smooth, 0, 0};
    if (choice.transparent)
        settings.transparency =
            editor::core::TransparencyChoice{true, *choice.transparent, choice.similarity};
    settings.depth.item = editor::core::depthItemForBits(choice.bits);
    return settings;
}

std::optional<editor::core::FinishedIcon> run(const platform::Picture& picture,
                                              const editor::core::IconSettings& settings) {
    if (picture.mask)
        return editor::core::remakeIconImage(picture.colour, *picture.mask, settings);
    return editor::core::makeIconImage(picture.colour, settings);
}

// The picture at its aspect inside the square, then placed in the middle
// of a transparent square and only then taken to its depth.
std::optional<editor::core::FinishedIcon> padded(const platform::Picture& picture, int side,
                                                 const CreateChoice& choice) {
    const long long w = picture.colour.width();
    const long long h = picture.colour.height();
    const int width = w >= h ? side : std::max(1, static_cast<int>((side * w + h / 2) / h));
    const int height = h >= w ? side : std::max(1, static_cast<int>((side * h + w / 2) / w));
    editor::core::IconSettings inner = settingsFor(choice, width, height);
    inner.depth.item.reset();
    auto made = run(picture, inner);
    if (!made)
        return std::nullopt;
    const int left = (side - width) / 2;
    const int top = (side - height) / 2;
    platform::Bitmap colour(side, side, made->image.colour().pixelFormat());
    platform::Bitmap mask = editor::core::makeMask(side, side, editor::core::kTransparent);
    platform::bitBlt(colour, left, top, width, height, made->image.colour(), 0, 0);
    platform::bitBlt(mask, left, top, width, height, made->image.mask(), 0, 0);
    const editor::core::IconSettings outer = settingsFor(choice, side, side);
    editor::core::DepthChoice depth = outer.depth;
    depth.canvasColour = outer.canvasColour;
    editor::core::FinishImages(colour, mask, depth);
    return editor::core::FinishedIcon{platform::IconImage(std::move(colour), std::move(mask)),
                                      made->IconMode};
}

// A made image as a one-image ICO file, BMP-form or PNG-form.
platform::Expected<std::vector<std::uint8_t>, iconfile::WriteFailure>
oneImageIco(const editor::core::FinishedIcon& made, bool pngForm) {
    const int bitCount = iconfile::iconBitCountFor(made.image.colour().pixelFormat());
    const platform::IconHandle icon =
        platform::createIconIndirect(made.image.colour(), made.image.mask());
    if (!pngForm)
        return iconfile::singleImageIcoBytes(icon, bitCount);
    const auto rgba = iconfile::iconToRgba(icon, bitCount);
    if (!rgba)
        return rgba.error();
    return iconfile::pngFormIcoBytes(*rgba);
}

} // namespace

HotSpot hotSpotAt(HotSpot spot, int pictureWidth, int pictureHeight, int side) {
    const auto scaled = [side](int at, int length) {
        const long long value = length > 0 ? static_cast<long long>(at) * side / length : 0;
        return static_cast<int>(std::clamp<long long>(value, 0, side - 1));
    };
    return HotSpot{scaled(spot.x, pictureWidth), scaled(spot.y, pictureHeight)};
}

const platform::Picture& pictureFor(std::span<const platform::Picture> pictures, int side) {
    const platform::Picture* best = nullptr;
    for (const platform::Picture& p : pictures)
        if (p.colour.width() >= side && p.colour.height() >= side &&
            (!best || areaOf(p) < areaOf(*best)))
            best = &p;
    if (best)
        return *best;
    return *std::max_element(pictures.begin(), pictures.end(),
                             [](const platform::Picture& a, const platform::Picture& b) { return areaOf(a) < areaOf(b); });
}

std::optional<editor::core::FinishedIcon> makeIconAt(const platform::Picture& picture, int side,
                                                     const CreateChoice& choice) {
    if (side < 1 || side > 256 || picture.colour.empty())
        return std::nullopt;
    switch (choice.fit) {
    case Fit::stretch:
        return run(picture, settingsFor(choice, side, side));
    case Fit::crop:
        if (isItsOwnCentreSquare(picture))
            return run(picture, settingsFor(choice, side, side));
        return run(centreSquare(picture), settingsFor(choice, side, side));
    case Fit::pad:
        return padded(picture, side, choice);
    }
    return std::nullopt;
}

platform::Expected<std::vector<std::uint8_t>, CreateFailure>
makeIcoFile(std::span<const platform::Picture> pictures, std::span<const int> sizes,
            const CreateChoice& choice) {
    // Each image as a one-image icon in memory, then all of them in one file.
    std::vector<int> largestFirst(sizes.begin(), sizes.end());
    std::sort(largestFirst.begin(), largestFirst.end(), std::greater<>());
    std::vector<int> deepestFirst = choice.depths;
    std::sort(deepestFirst.begin(), deepestFirst.end(), std::greater<>());
    std::vector<std::vector<std::uint8_t>> images;
    std::vector<std::string> names;
    std::vector<HotSpot> hotSpots;
    for (const int side : largestFirst) {
        const bool pngForm = side >= choice.pngFrom;
        for (const int bits : deepestFirst) {
            CreateChoice one = choice;
            one.bits = pngForm ? 32 : bits;
            const auto made = makeIconAt(pictureFor(pictures, side), side, one);
            if (!made)
                return CreateFailure{side, {}};
            auto bytes = oneImageIco(*made, pngForm);
            if (!bytes)
                return CreateFailure{0, bytes.error()};
            images.push_back(std::move(*bytes));
            names.push_back(std::to_string(side) + " pixels");
            if (choice.cursor) {
                const platform::Picture& picture = pictureFor(pictures, side);
                hotSpots.push_back(hotSpotAt(*choice.cursor, picture.colour.width(),
                                             picture.colour.height(), side));
            }
            if (pngForm)
                break; // one PNG-form image holds every depth
        }
    }
    // Each one-image file's entry and block; a cursor's entries carry the
    // hot spot where an icon's have planes and bit count.
    std::vector<iconfile::IcoImageBlock> blocks;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const std::span<const std::uint8_t> one = images[i];
        auto entry = iconfile::IcoDirEntry::parseAt(one, 0);
        if (!entry)
            return CreateFailure{0, {iconfile::WriteFailureKind::SourceDamaged, names[i],
                                     entry.error().message}};
        if (choice.cursor) {
            entry->planes = static_cast<std::uint16_t>(hotSpots[i].x);
            entry->bitCount = static_cast<std::uint16_t>(hotSpots[i].y);
        }
        blocks.push_back(
            iconfile::IcoImageBlock{*entry, one.subspan(entry->imageOffset, entry->bytesInRes)});
    }
    auto joined = iconfile::assembleMultiImageIco(
        blocks, choice.cursor ? iconfile::kIcoTypeCursor : iconfile::kIcoTypeIcon);
    if (!joined)
        return CreateFailure{0, joined.error()};
    return std::move(*joined);
}

} // namespace cli
