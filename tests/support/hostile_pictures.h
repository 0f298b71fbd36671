#pragma once
// Small files that promise far more work than their size, and ordinary
// files of the same kind to hold them against: for the tests that show how
// the readers bound them and for the benchmark that measures it.

#include <cstdint>
#include <vector>

namespace test_support {

using Bytes = std::vector<std::uint8_t>;

// An 8-bit RLE BMP of width x height whose every row is only an
// end-of-line code: two bytes a row, whatever the width.
Bytes rle8OfEmptyRows(int width, int height);
// An 8-bit RLE BMP of width x height whose rows are full runs of one
// colour, as an ordinary encoder writes a plain picture.
Bytes rle8OfRuns(int width, int height);

// A progressive JPEG of width x height, grey with a gradient, whose last
// scan is repeated until the file holds scans scans (at least the encoder's
// own few).
Bytes progressiveJpeg(int width, int height, int scans);

// A PNG of width x height at 8 bits a channel (colourType 6: RGBA, 2: RGB),
// every byte of it 0, compressed as far as deflate goes.
Bytes zeroPng(std::uint32_t width, std::uint32_t height, int colourType);

// An ICO file of one BMP-form image of side x side at 32 bits, a gradient.
Bytes bmpIcon(int side);

// A GIF of frames frames of width x height, each all of one colour, with
// real LZW compression (each frame a few kilobytes however large).
Bytes uniformGif(int width, int height, int frames);

} // namespace test_support
