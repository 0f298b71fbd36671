/*
 * Turns source pictures into the bytes of an icon or cursor file. For each side, largest first,
 * makeIcoFile takes a picture from inputFor, has makeIconAt stretch, crop or pad it through the
 * editor's pipeline, and has oneImageIco write the result as a complete one-image file in memory.
 * A second pass parses those small files again for their directory entries and image data and
 * joins them into one. The joined blocks are views into the small files, so these must stay alive
 * and unchanged until the joining is done.
 */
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

// Widened before the multiplication: 50000 x 50000 is 2,500,000,000, more than a 32-bit int holds.
long long areaOf(const CreateInput& input) {
    return static_cast<long long>(input.picture.colour.width()) * input.picture.colour.height();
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
    // The cut is square, so its width serves as both sides.
    const PixelBox cut = centreSquareOf(picture.colour.width(), picture.colour.height());
    const int side = cut.width;
    platform::Picture square{platform::Bitmap(side, side, picture.colour.pixelFormat()), std::nullopt};
    platform::bitBlt(square.colour, 0, 0, side, side, picture.colour, cut.left, cut.top);
    // The mask is cut at the same left and top as the colours; any other offset would shift the
    // transparency against the picture.
    if (picture.mask) {
        square.mask = editor::core::makeMask(side, side);
        platform::bitBlt(*square.mask, 0, 0, side, side, *picture.mask, cut.left, cut.top);
    }
    return square;
}

// Width and height are separate because padded asks for the inner box first and the full square
// later. Without a key colour the transparency settings keep their defaults.
editor::core::IconSettings settingsFor(const CreateChoice& choice, int width, int height) {
    editor::core::IconSettings settings;
    settings.size = editor::core::SizeChoice{width, height, true, choice.smooth, 0, 0};
    if (choice.transparent)
        settings.transparency =
            editor::core::TransparencyChoice{true, *choice.transparent, choice.similarity};
    settings.depth.item = editor::core::depthItemForBits(choice.bits);
    return settings;
}

// A picture that brings its own mask goes through remakeIconImage, so that its transparency takes
// part; one without a mask is handled from its colours and the settings alone.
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
    const PixelBox box = paddedBox(picture.colour.width(), picture.colour.height(), side);
    const int width = box.width;
    const int height = box.height;
    editor::core::IconSettings inner = settingsFor(choice, width, height);
    // With no depth item here, the depth is applied once, by FinishImages, to picture and margins
    // together.
    inner.depth.item.reset();
    auto made = run(picture, inner);
    if (!made)
        return std::nullopt;
    const int left = box.left;
    const int top = box.top;
    platform::Bitmap colour(side, side, made->image.colour().pixelFormat());
    // The mask starts fully transparent and the copy below overwrites just the box. If the box is
    // 64 x 32 at top 16 in a square of 64, rows 0 to 15 and 48 to 63 stay transparent.
    platform::Bitmap mask = editor::core::makeMask(side, side, editor::core::kTransparent);
    platform::bitBlt(colour, left, top, width, height, made->image.colour(), 0, 0);
    platform::bitBlt(mask, left, top, width, height, made->image.mask(), 0, 0);
    // Built for its depth and canvas colour; its size is not used, since the picture has already
    // been resampled. FinishImages takes a DepthChoice alone, so the canvas colour has to be
    // copied into it.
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
    // Taken from the finished bitmap's pixel format, not from the depth asked for, so that it
    // describes the pixels really being written.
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

// One pass keeps the smallest area among the pictures that cover side both ways; on equal areas
// the earlier input stays. From 32 x 32, 64 x 64 and 256 x 256, side 48 gets the 64 and side 512
// falls back to the 256. inputs must not be empty, as the fallback dereferences the largest
// element, and the result refers into the caller's span.
const CreateInput& inputFor(std::span<const CreateInput> inputs, int side) {
    const CreateInput* best = nullptr;
    for (const CreateInput& input : inputs)
        if (input.picture.colour.width() >= side && input.picture.colour.height() >= side &&
            (!best || areaOf(input) < areaOf(*best)))
            best = &input;
    if (best)
        return *best;
    return *std::max_element(inputs.begin(), inputs.end(),
                             [](const CreateInput& a, const CreateInput& b) { return areaOf(a) < areaOf(b); });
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
    // Reached when fit holds none of the three values above; it counts as a failed image.
    return std::nullopt;
}

platform::Expected<std::vector<std::uint8_t>, CreateFailure>
makeIcoFile(std::span<const CreateInput> inputs, std::span<const int> sizes,
            const CreateChoice& choice) {
    // Each image as a one-image icon in memory, then all of them in one file.
    std::vector<int> largestFirst(sizes.begin(), sizes.end());
    // Sorting settles the order of the images in the file but drops no repeats: a side listed
    // twice is made twice. Sides 16, 256, 32 with depths 8, 32 and pngFrom 256 give 256 as PNG,
    // then 32 at 32 and 8 bits, then 16 at 32 and 8 bits, five images in all.
    std::sort(largestFirst.begin(), largestFirst.end(), std::greater<>());
    std::vector<int> deepestFirst = choice.depths;
    std::sort(deepestFirst.begin(), deepestFirst.end(), std::greater<>());
    std::vector<std::vector<std::uint8_t>> images;
    std::vector<std::string> names;
    std::vector<HotSpot> hotSpots;
    for (const int side : largestFirst) {
        // Sides end at 256, so a pngFrom of kNoPngForm (257) makes this false for every image that
        // can be made.
        const bool pngForm = side >= choice.pngFrom;
        const CreateInput& input = inputFor(inputs, side);
        // PNG-form images are made in this loop too, so an empty list of depths would store
        // nothing for them either.
        for (const int bits : deepestFirst) {
            CreateChoice one = choice;
            one.bits = pngForm ? 32 : bits;
            const auto made = makeIconAt(input.picture, side, one);
            // A failed image is reported by its side with an empty write failure; the writer
            // failures below use side 0, which is how a caller tells them apart.
            if (!made)
                return CreateFailure{side, {}};
            auto bytes = oneImageIco(*made, pngForm);
            if (!bytes)
                return CreateFailure{0, bytes.error()};
            images.push_back(std::move(*bytes));
            names.push_back(std::to_string(side) + " pixels");
            // One hot spot is added per image, so hotSpots[i] belongs to images[i] in the second
            // pass. It is worked out from the input's spot size, not the bitmap's, because the
            // bitmap may have been read at another scale.
            if (choice.cursor)
                hotSpots.push_back(choice.cursor->spot
                                       ? hotSpotAt(*choice.cursor->spot, input.spotWidth,
                                                   input.spotHeight, side, choice.fit)
                                       : HotSpot{});
            if (pngForm)
                break; // one PNG-form image holds every depth
        }
    }
    // Each one-image file's entry and block; a cursor's entries carry the
    // hot spot where an icon's have planes and bit count.
    std::vector<iconfile::IcoImageBlock> blocks;
    // Each small file holds one image, so its entry is number 0.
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
        // imageOffset counts from the start of this one-image file, so the block must be cut from
        // the same file the entry came from.
        blocks.push_back(
            iconfile::IcoImageBlock{*entry, one.subspan(entry->imageOffset, entry->bytesInRes)});
    }
    auto joined = iconfile::assembleMultiImageIco(
        blocks, choice.cursor ? iconfile::kIcoTypeCursor : iconfile::kIcoTypeIcon);
    if (!joined)
        return CreateFailure{0, joined.error()};
    // joined is a wrapper, so without the move its byte vector would be copied out.
    return std::move(*joined);
}

} // namespace cli
