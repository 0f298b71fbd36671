#pragma once
// Why a writer of the icon file engine wrote nothing. The writers report a
// kind; the save commands and the command line choose the words.

#include <string>

namespace iconfile {

enum class WriteFailureKind {
    NoFileName,          // no file to write to
    NoIcon,              // no icon, or an icon without pixels
    UnsupportedBitCount, // not 0, 1, 4, 8, 16, 24 or 32 bits
    SourceUnreadable,    // a file to copy images from cannot be read
    SourceDamaged,       // ... or its directory or a block lies outside it
    TooManyImages,       // more images than an ICO file can count
    TooLarge,            // more bytes than an ICO file can address
    CannotEncode,        // the picture cannot be put into the file format
    CannotWrite,         // the target cannot be created or written
};

struct WriteFailure {
    WriteFailureKind kind = WriteFailureKind::CannotWrite;
    std::string file;    // the file it concerns: the target, or the source at fault
    std::string message; // in English, naming the file where there is one
};

} // namespace iconfile
