#pragma once
// Windows metafiles (WMF), read and played by our own player: the placeable
// header (with its checksum and units per inch) and the standard header,
// then the records that clip-art uses. Each record is parsed into a small
// value first and then drawn onto a Bitmap with the canvas operations.
// Unknown records are skipped by their size. A play that cannot go on ends
// with a MetafileFailure: its kind says why, its message says it in words
// ("WMF: ...").

#include "platform/core/base/result.h"
#include "platform/core/imaging/bitmap.h"
#include "platform/core/imaging/colour.h"
#include "platform/core/pictures/picture_limits.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform {

enum class MetafileFailureKind {
    notAMetafile,   // the headers are no metafile's
    damaged,        // a header, record, object index or embedded bitmap that cannot be right
    noPixels,       // the picture's frame has no area
    tooLarge,       // the picture is beyond the caps of picture_limits.h
    tooMuchDrawing, // more drawing than the budget of one play
};

struct MetafileFailure {
    MetafileFailureKind kind = MetafileFailureKind::damaged;
    std::string message; // in English, starting "WMF: "
    PictureSize size;    // the picture's size in pixels, for noPixels and tooLarge
};

// The failure as a plain error, for roads that carry only words.
inline Error toError(const MetafileFailure& failure) {
    return makeError(failure.message);
}

template <typename T> using MetafileResult = Expected<T, MetafileFailure>;

struct MetafileHeader {
    bool placeable = false;
    // The picture's frame in logical units (the placeable bounding box, or
    // for a plain file the window its records set first).
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int unitsPerInch = 96;
    int objectCount = 0;         // size of the object table
    std::size_t firstRecord = 0; // offset of the first record
    // The picture's size in pixels at 96 dots per inch.
    int width = 0;
    int height = 0;
};

// Reads and checks the headers and works out the picture size.
MetafileResult<MetafileHeader> readMetafileHeader(std::span<const std::uint8_t> bytes);

// One text-out record, for a host that can draw text.
struct MetafileText {
    int x = 0; // reference point, in target pixels
    int y = 0;
    std::string text;   // the bytes as stored, in the file's code page
    int fontHeight = 0; // in target pixels; negative: the characters' own height
    int weight = 400;
    bool italic = false;
    int escapementTenths = 0; // angle of the baseline, in tenths of a degree
    int charset = 0;
    std::string faceName;
    unsigned align = 0; // the text-align flags in force
    ColorRef colour = 0;
};
// Draws one text onto the target; without one, text is skipped.
using MetafileTextPainter = std::function<void(Bitmap& target, const MetafileText& text)>;

// Plays the records onto target, the frame mapped onto the whole target.
// The whole play, every record and everything drawn at its clipped size,
// shares one drawing budget (by the file's and the target's size, at most
// 2^28 pixel visits); a file that needs more is refused as tooMuchDrawing, so any play
// ends well within a second.
MetafileResult<void> playMetafile(std::span<const std::uint8_t> bytes, const MetafileHeader& header,
                                  Bitmap& target, const MetafileTextPainter& text = {});

// The most pixels a metafile is drawn at in whole: 4096 x 4096, 48 MB at
// 24 bits, far beyond any clip-art (42 inches a side at 96 dots per inch).
// A larger picture would cost more to draw and to reduce than any icon
// made from it is worth.
inline constexpr std::uint64_t kMaxMetafilePixels = std::uint64_t{1} << 24;

// The picture as the program draws it: a pf24bit bitmap of the picture's
// size (a metafile has no alpha to keep), white, with the metafile played
// onto it. A picture of more than kMaxMetafilePixels is refused as too
// large.
MetafileResult<Bitmap> renderMetafile(std::span<const std::uint8_t> bytes,
                                      const MetafileTextPainter& text = {});

} // namespace platform
