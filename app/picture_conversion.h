#pragma once
// The picture steps of the import, without a window: a metafile, JPEG or
// PNG turned into a BMP file, and any bitmap made into the editor's
// picture (at most 256 x 256, 32 bits, its alpha kept by nearest sampling),
// all read through the picture registry.
// Each reports an outcome; the main window chooses the words.

#include "platform/core/imaging/bitmap.h"
#include "platform/core/pictures/picture_format.h"
#include "platform/core/pictures/picture_limits.h"
#include "platform/core/pictures/picture_request.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace app {

enum class PictureFailure {
    none,
    unreadable,  // the file is missing, or its bytes are no picture we can read
    damaged,     // a picture's headers read, but its data is cut off or corrupt
    tooLarge,    // a picture (or a file) beyond the caps of picture_limits.h
    cannotWrite, // the target could not be written; what was there stays
};

struct PictureOutcome {
    PictureFailure failure = PictureFailure::none;
    std::string detail;         // the reader's own words, for logs and the command line
    platform::PictureSize size; // the declared size, for tooLarge
    bool ok() const { return failure == PictureFailure::none; }
};

// The file's bytes, refused as too large beyond what a picture within the
// caps could take.
struct PictureBytes {
    PictureOutcome outcome;
    std::vector<std::uint8_t> bytes;
};
PictureBytes readPictureFile(const std::string& path);

// The first bytes of a file (up to 64 KiB, far more than any signature
// needs), empty when it is no regular file.
std::vector<std::uint8_t> fileHead(const std::string& path);

// A picture read, or why not.
struct DecodedPicture {
    PictureOutcome outcome;
    platform::Bitmap bitmap;
};

// How the import asks the picture registry for a picture: a PNG without
// alpha flattened over 0xFFFFFE (one with alpha keeps it), a GIF's first
// frame, and, reduced, each side limited to the editor's 256 on its own.
platform::PictureRequest importRequest(bool reduced);

// The picture as ConvertWmfToBmp and the others write it (format as the
// extension in hand says, whatever the bytes are).
DecodedPicture convertedPicture(std::span<const std::uint8_t> bytes,
                                platform::PictureFormat format);
DecodedPicture readConvertedPicture(const std::string& source, platform::PictureFormat format);

// Each reads the source picture and writes it to target as a BMP file:
// the metafile drawn on white at its size (24 bits), the JPEG at 24 bits,
// a PNG of colour type 6 at 32 bits with its alpha, every other PNG at 24
// bits over the colour 0xFFFFFE.
PictureOutcome ConvertWmfToBmp(const std::string& source, const std::string& target);
PictureOutcome ConvertJpegToBmp(const std::string& source, const std::string& target);
PictureOutcome ConvertPngToBmp(const std::string& source, const std::string& target);

// The bitmap step's picture: a pf32bit bitmap whose sides are the source's,
// each limited to 256 on its own; the colours by halftone stretching, the
// alpha copied by nearest neighbour from a pf32bit source and 0 otherwise.
platform::Bitmap editorPicture(const platform::Bitmap& source);

// The bitmap step's picture made from a picture file's bytes while they are
// read (importRequest(true)): what editorPicture makes of
// convertedPicture, never holding a JPEG or PNG at full size.
DecodedPicture editorPictureOf(std::span<const std::uint8_t> bytes, platform::PictureFormat format);
DecodedPicture readEditorPicture(const std::string& source, platform::PictureFormat format);

// The editor's size for a picture of width x height: each side limited to
// 256 on its own.
platform::PictureSize editorSizeFor(std::uint64_t width, std::uint64_t height);

// Writes a bitmap as a BMP file, replacing target only once it is complete.
PictureOutcome writeBmpFile(const platform::Bitmap& bitmap, const std::string& target);

} // namespace app
