#pragma once
// What the extraction engine is given and what it reports: the source, the
// failure kinds that end an extraction, the reasons an image is passed over,
// and the parts written. The words for each are the caller's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace iconfile {

// A source file's bytes (not owned: they outlive the calls they are handed
// to), with the path it was read from.
struct IconSource {
    // Which road the source takes: by its name's extension, as the program
    // decides, or as its caller already knows from its content.
    enum class Kind { ByExtension, IconFile, Executable };

    std::string path;
    std::span<const std::uint8_t> bytes;
    Kind kind = Kind::ByExtension;
};

// True for the ICO road: a source of kind IconFile, or of kind ByExtension
// whose name ends in ".ico" in any case. Everything else is an executable.
bool takesIconFileRoad(const IconSource& source);

enum class ExtractionFailureKind {
    IconFileUnreadable,   // an ICO source that cannot be read
    ExecutableUnreadable, // any other source that cannot be read
    NoPeHeader,           // no PE header where the DOS header says nor in the first 3600 bytes
    NotLoadableAsData,    // not a PE image the resource lookup can map
};

struct ExtractionFailure {
    ExtractionFailureKind kind = ExtractionFailureKind::ExecutableUnreadable;
    std::string path;    // the source
    std::string message; // in English, naming the source
};

// Why an image of a source was passed over.
enum class SkipReason {
    BlockOutsideFile, // the block does not lie wholly inside the source
    BlockTooSmall,    // no room for a bitmap header
    NotAnIconImage,   // an executable's block failed the check twice
    NotWritten,       // its part file could not be written
    CopyLimit,        // its part would copy the source more than kMaxCopiesOfSource times over
};


struct SkippedImage {
    SkippedImage() = default;
    SkippedImage(std::size_t image, SkipReason why, std::string unwritten = {}, int errorNumber = 0)
        : index(image), reason(why), file(std::move(unwritten)), cause(errorNumber) {}

    std::size_t index = 0; // in the ICO directory, or in the icon resource table
    SkipReason reason = SkipReason::BlockOutsideFile;
    // NotWritten: the part file that could not be written, and the errno
    // that said why (0 when no system call failed).
    std::string file;
    int cause = 0;
};

struct ExtractedPart {
    std::string path;
    // The first number of its name: the image's index in an ICO file's
    // directory, or for an executable the parts listed before it.
    std::size_t number = 0;
    int width = 0; // the part entry's width and height bytes (256 reads 0)
    int height = 0;
    int bits = 0; // the block header's bit count
};

struct Extraction {
    std::vector<ExtractedPart> parts;
    std::vector<SkippedImage> skipped;
};

} // namespace iconfile
