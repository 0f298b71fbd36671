/*
 * Makes pictures no larger than a limit, with colours by halftone stretching and alpha by nearest
 * neighbour. reducedPicture works on a bitmap already in memory; ReducedPictureRows does the same
 * from source rows as a reader delivers them, begin first and then the rows from the top, and
 * reducedFromRows turns the outcome into a result. In the row version colours and alpha reach
 * picture_ separately: the reducer hands its rows to putColours, while sampleAlpha copies straight
 * from the source rows.
 */
#include "platform/core/pictures/reduced_picture.h"

#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"
#include "platform/core/pictures/picture_background.h"
#include "platform/core/pictures/picture_registry.h"

namespace platform {

namespace {

// Target row i takes its alpha (or mask) from source row sh * i / th,
// column j from source column sw * j / tw.
int sampledIndex(int sourceSide, int index, int side) {
    // The product is taken in long long so that large sides do not overflow int. Rounding down
    // keeps the result below sourceSide for an index below side: 10 source rows for 4 target rows
    // give 0, 2, 5 and 7.
    return static_cast<int>(static_cast<long long>(sourceSide) * index / side);
}

Bitmap sampledMask(const Bitmap& mask, int width, int height) {
    Bitmap target(width, height, mask.pixelFormat());
    // The loop copies raw pixel bytes, which in an 8-bit mask are palette indices, so the target
    // needs the same palette.
    target.setPalette(mask.palette());
    for (int i = 0; i < height; ++i) {
        const auto from = mask.scanLine(sampledIndex(mask.height(), i, height));
        auto to = target.scanLine(i);
        const std::size_t bytes = static_cast<std::size_t>(mask.bitsPerPixel()) / 8;
        for (int j = 0; j < width; ++j)
            for (std::size_t b = 0; b < bytes; ++b)
                to[bytes * static_cast<std::size_t>(j) + b] =
                    from[bytes * static_cast<std::size_t>(sampledIndex(mask.width(), j, width)) +
                         b];
    }
    return target;
}

} // namespace

Bitmap reducedPicture(const Bitmap& source, PictureSize limit) {
    const PictureSize size = reducedSizeOf(
        {static_cast<std::uint64_t>(source.width()), static_cast<std::uint64_t>(source.height())},
        limit);
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);
    Bitmap target(width, height, PixelFormat::pf32bit);
    // Has to run before the alpha loop, which sets every fourth byte whatever the stretch left
    // there.
    stretchBlt(target, boundsOf(target), source, boundsOf(source), StretchMode::HALFTONE);
    // The alpha bytes: nearest neighbour from a 32-bit source, 0 otherwise.
    const bool withAlpha = source.pixelFormat() == PixelFormat::pf32bit;
    for (int i = 0; i < height; ++i) {
        const auto from = source.scanLine(sampledIndex(source.height(), i, height));
        auto to = target.scanLine(i);
        for (int j = 0; j < width; ++j) {
            const auto column = static_cast<std::size_t>(sampledIndex(source.width(), j, width));
            to[4 * static_cast<std::size_t>(j) + 3] = withAlpha ? from[4 * column + 3] : 0;
        }
    }
    return target;
}

Picture reducedPicture(const Picture& source, PictureSize limit) {
    Picture reduced{reducedPicture(source.colour, limit), std::nullopt};
    // A mask of 8 bits or more is sampled byte by byte; the icon engine
    // hands out 8-bit masks.
    if (source.mask && source.mask->bitsPerPixel() >= 8)
        reduced.mask = sampledMask(*source.mask, reduced.colour.width(), reduced.colour.height());
    return reduced;
}

void ReducedPictureRows::begin(int width, int height) {
    const PictureSize size = reducedSizeOf(
        {static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)}, limit_);
    sourceWidth_ = width;
    sourceHeight_ = height;
    picture_ =
        Bitmap(static_cast<int>(size.width), static_cast<int>(size.height), PixelFormat::pf32bit);
    // The callback writes into picture_ through this, so picture_ is allocated first and the
    // object must stay at its address while rows come in.
    reducer_ = std::make_unique<HalftoneReducer>(
        width, height, picture_.width(), picture_.height(), 4, false,
        [this](int y, std::span<const Rgba> row) { putColours(y, row); });
    if (flatten_)
        flat_.resize(static_cast<std::size_t>(width) * 4);
}

void ReducedPictureRows::row(int y, std::span<const std::uint8_t> pixels) {
    if (!reducer_)
        return;
    // Alpha is taken from the reader's own pixels, since flattenRow sets the alpha bytes in flat_
    // to 0.
    if (keepAlpha_)
        sampleAlpha(y, pixels);
    if (!flatten_) {
        reducer_->addRow(pixels);
        return;
    }
    flattenRow(pixels, flat_);
    reducer_->addRow(flat_);
}

// Leaves the fourth byte of each pixel alone, as it belongs to sampleAlpha, which may fill it
// before or after the colours arrive.
void ReducedPictureRows::putColours(int y, std::span<const Rgba> row) {
    auto to = picture_.scanLine(y);
    for (std::size_t x = 0; x < row.size(); ++x) {
        to[4 * x] = row[x].blue;
        to[4 * x + 1] = row[x].green;
        to[4 * x + 2] = row[x].red;
    }
}

// The target is never taller than the source, so each source row serves at
// most one target row.
void ReducedPictureRows::sampleAlpha(int y, std::span<const std::uint8_t> pixels) {
    const int height = picture_.height();
    const int width = picture_.width();
    // nextAlphaRow_ only moves forward, so this relies on rows arriving in rising y. With 10
    // source rows and 4 target rows, source row 1 does nothing, as target row 1 waits for source
    // row 2; row 2 is copied and the wait moves on to row 5.
    while (nextAlphaRow_ < height && sampledIndex(sourceHeight_, nextAlphaRow_, height) <= y) {
        if (sampledIndex(sourceHeight_, nextAlphaRow_, height) == y) {
            auto to = picture_.scanLine(nextAlphaRow_);
            for (int j = 0; j < width; ++j) {
                const auto column = static_cast<std::size_t>(sampledIndex(sourceWidth_, j, width));
                to[4 * static_cast<std::size_t>(j) + 3] = pixels[4 * column + 3];
            }
        }
        ++nextAlphaRow_;
    }
}

PictureResult reducedFromRows(const Expected<void>& read, ReducedPictureRows& rows) {
    if (!read)
        return unreadablePicture(read.error());
    // Success from the reader is not enough: rows that do not report themselves complete make the
    // picture damaged.
    if (!rows.complete())
        return PictureFault{PictureFailure::damaged, "the picture ended early", {}};
    return Picture{rows.take(), std::nullopt};
}

} // namespace platform
