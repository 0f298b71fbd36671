#pragma once
// SVG and SVGZ pictures, drawn by librsvg at the size they are asked for.
//
// A vector picture has no pixels of its own: every reader here draws it at
// a target size, so a 16 x 16 icon is drawn at 16 x 16, never shrunk from a
// large raster. The document is handed to librsvg from memory without a base
// file, so nothing outside it (images, style sheets, entities, fonts by
// address) is ever loaded; only data: addresses inside the file are drawn.
// What a document may cost is bounded before librsvg sees it: its size once
// inflated, its element count and its nesting depth.

#include "platform/core/base/result.h"
#include "platform/core/imaging/bitmap.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct _RsvgHandle;

namespace platform {

// The most an SVG document may take as text (an SVGZ once inflated), its
// most elements, and its deepest nesting. Real icons are a few hundred
// elements in a few kilobytes; detailed illustrations stay well inside.
inline constexpr std::size_t kMaxSvgBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxSvgElements = 20'000;
inline constexpr int kMaxSvgDepth = 200;
// Filters cost a whole off-screen picture each time one is applied: the
// most elements a document may draw through one (an element naming a
// filter, every element once a style sheet names one, and every use of
// another element once any filter is named). Real icons have a handful.
inline constexpr std::size_t kMaxSvgFilterUses = 32;
// The largest side an SVG is drawn at.
inline constexpr int kMaxSvgDrawSide = 4096;

// How a document is drawn into a target of another shape: stretch fills
// the target, pad keeps the aspect and centres it on transparent, crop
// keeps the aspect and fills the target, cutting the overflow evenly.
enum class SvgFit { stretch, pad, crop };

enum class SvgFailure {
    unreadable, // no SVG document, or one librsvg cannot read
    tooLarge,   // beyond the caps above
};

struct SvgFault {
    SvgFailure kind = SvgFailure::unreadable;
    std::string detail; // librsvg's or our own words, for logs
};

// True when bytes hold an SVG document: XML whose root element is svg
// (after a byte order mark, the XML declaration, comments, processing
// instructions or a document type), or gzip data whose inflated start is one.
bool isSvgDocument(std::span<const std::uint8_t> bytes);
// True when bytes start as gzip data does.
bool isGzipData(std::span<const std::uint8_t> bytes);

// The document's text: the bytes themselves, or gzip data inflated, refused
// once it grows beyond limit.
Expected<std::vector<std::uint8_t>, SvgFault>
svgDocumentText(std::span<const std::uint8_t> bytes, std::size_t limit = kMaxSvgBytes);

// The element count, deepest nesting and filter uses of an XML text, found
// by a scan that stops once one passes its cap; a tag left open counts as
// nested.
struct SvgShape {
    std::size_t elements = 0;
    int depth = 0;
    std::size_t filterUses = 0;
};
SvgShape svgShape(std::span<const std::uint8_t> text);

struct SvgHandleRelease {
    void operator()(_RsvgHandle* handle) const;
};

// A parsed document, drawn at any size as often as asked.
class SvgDocument {
public:
    // The document in bytes (SVG or SVGZ), checked against the caps and
    // parsed.
    static Expected<SvgDocument, SvgFault> parse(std::span<const std::uint8_t> bytes);

    // The size the document states for itself in pixels at 96 dots per
    // inch (its width and height, or its view box), or 0 x 0 when it states
    // none; then it is drawn into the whole target.
    double width() const { return width_; }
    double height() const { return height_; }

    // A pf32bit bitmap of width x height (1 to kMaxSvgDrawSide), straight
    // (not premultiplied) blue, green, red and alpha; transparent where the
    // document draws nothing.
    Expected<Bitmap, SvgFault> draw(int width, int height, SvgFit fit) const;

private:
    explicit SvgDocument(std::unique_ptr<_RsvgHandle, SvgHandleRelease> handle);

    std::unique_ptr<_RsvgHandle, SvgHandleRelease> handle_;
    double width_ = 0;
    double height_ = 0;
};

// The document in bytes drawn once at width x height.
Expected<Bitmap, SvgFault> drawSvg(std::span<const std::uint8_t> bytes, int width, int height,
                                   SvgFit fit);

} // namespace platform
