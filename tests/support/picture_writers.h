#pragma once
// Small writers of GIF, PNG and metafile files for tests and fuzz seeds: the
// smallest file that shows a behaviour, made in the test.

#include "platform/core/imaging/colour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

struct GifFrameSpec {
    int width = 1;
    int height = 1;
    int left = 0;
    int top = 0;
    std::vector<platform::ColorRef> palette{}; // local table; empty: the global one
    std::vector<std::uint8_t> indices{};       // width x height, top row first
    int transparentIndex = -1;
};

// A GIF89a file: the logical screen, a global table (padded to a power of
// two, at least 2 entries), each frame with a graphic control extension.
// The LZW codes are of a fixed width with a clear code before the table
// would grow.
Bytes gifFile(int screenWidth, int screenHeight, const std::vector<platform::ColorRef>& palette,
              const std::vector<GifFrameSpec>& frames);
// n frames of one colour each (frame i in colour i of the palette), all of
// the screen's size.
Bytes plainGif(int width, int height, const std::vector<platform::ColorRef>& frameColours);

// A real 1-bit grey PNG of width x height, all black: deflate squeezes its
// rows to almost nothing, so a tiny file can promise a huge picture.
Bytes blackPng(std::uint32_t width, std::uint32_t height);

// A metafile built record by record.
class MetafileWriter {
public:
    // Record with its function number and 16-bit parameters.
    MetafileWriter& record(std::uint16_t function, const std::vector<std::int16_t>& words);
    // Raw parameter bytes (an embedded bitmap, text), padded to even length.
    MetafileWriter& recordBytes(std::uint16_t function, const Bytes& parameters);
    // A record head claiming sizeInWords, followed by what is given.
    MetafileWriter& rawRecord(std::uint32_t sizeInWords, std::uint16_t function,
                              const Bytes& parameters);

    MetafileWriter& colourRecord(std::uint16_t function, platform::ColorRef colour);
    MetafileWriter& pen(int style, int width, platform::ColorRef colour);
    MetafileWriter& brush(int style, platform::ColorRef colour);
    MetafileWriter& polygon(std::uint16_t function, const std::vector<std::pair<int, int>>& points);

    // The file: the placeable header (bounding box, units per inch; the
    // checksum right unless broken) when placeable, then the standard
    // header with objectCount and the records and an end record.
    Bytes placeable(int left, int top, int right, int bottom, int unitsPerInch, int objectCount,
                    bool brokenChecksum = false) const;
    Bytes plain(int objectCount) const;

private:
    Bytes standard(int objectCount) const;
    Bytes records_;
    std::uint32_t largest_ = 3;
};

} // namespace test_support
