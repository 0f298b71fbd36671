// Parsing an SVG document with librsvg and drawing it into our bitmaps.

#include "platform/core/codecs/svg/librsvg_library.h"
#include "platform/core/codecs/svg/svg_codec.h"
#include "platform/core/codecs/svg/svg_inflate.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// At 96 dots to the inch, lengths in physical units come out as CSS pixels: 1in is 96 pixels and
// 72pt is the same 96.
constexpr double kDotsPerInch = 96;

// Only called once a document has been parsed, so librsvg is loaded.
const LibrsvgFunctions& rsvg() { return librsvgLibrary().functions; }

// The deleters call through the loaded function table rather than linked symbols. unique_ptr skips
// them for a null pointer, so an empty owner never reaches the library.
struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* surface) const { rsvg().surfaceDestroy(surface); }
};
struct CairoRelease {
    void operator()(cairo_t* cairo) const { rsvg().destroy(cairo); }
};
struct GErrorRelease {
    void operator()(GError* error) const { rsvg().errorFree(error); }
};

SvgFault unreadable(std::string detail) { return {SvgFailure::unreadable, std::move(detail)}; }

// Takes over the error and frees it on return, after its message has been copied. A null error or
// a null message gives the fallback words, so callers can pass on whatever librsvg left.
std::string wordsOf(GError* error, const char* otherwise) {
    const std::unique_ptr<GError, GErrorRelease> owned(error);
    std::string words = owned && owned->message ? owned->message : otherwise;
    // libxml2's words end in a line break.
    while (!words.empty() && (words.back() == '\n' || words.back() == ' '))
        words.pop_back();
    return words;
}

// The size the document states, in pixels: its width and height, or its
// view box when they are relative; 0 x 0 when it states neither.
void statedSize(RsvgHandle* handle, double& width, double& height) {
    // The sizes count only when both are positive and finite; a NaN already fails the comparison
    // with zero. Otherwise the view box decides: width and height of 100% with a view box of 0 0
    // 24 12 give 24 x 12.
    if (rsvg().handleGetIntrinsicSizeInPixels(handle, &width, &height) && width > 0 &&
        height > 0 && std::isfinite(width) && std::isfinite(height))
        return;
    gboolean hasWidth = FALSE, hasHeight = FALSE, hasViewBox = FALSE;
    RsvgLength lengthWidth{}, lengthHeight{};
    RsvgRectangle viewBox{};
    rsvg().handleGetIntrinsicDimensions(handle, &hasWidth, &lengthWidth, &hasHeight,
                                         &lengthHeight, &hasViewBox, &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0 && std::isfinite(viewBox.width) &&
        std::isfinite(viewBox.height)) {
        width = viewBox.width;
        height = viewBox.height;
        return;
    }
    // The first call may have left unusable values in both, so they are cleared; draw takes zero
    // to mean that no size is known.
    width = 0;
    height = 0;
}

// Cairo's premultiplied native ARGB32 to straight blue, green, red, alpha,
// rounded as cairo rounds it when it writes a PNG.
void copyStraight(cairo_surface_t* surface, Bitmap& bitmap) {
    // Cairo may still hold pending drawing; the flush must come before the pixels are read
    // directly.
    rsvg().surfaceFlush(surface);
    const unsigned char* data = rsvg().imageSurfaceGetData(surface);
    const int stride = rsvg().imageSurfaceGetStride(surface);
    for (int y = 0; y < bitmap.height(); ++y) {
        // The stride counts bytes and may be more than four times the width, so each row is found
        // in bytes and only then read as pixels.
        const auto* source = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        std::uint8_t* target = bitmap.scanLine(y).data();
        for (int x = 0; x < bitmap.width(); ++x, target += 4) {
            // Read as one native 32-bit number, the pixel has alpha in its top byte whatever the
            // machine's byte order, which a read byte by byte would not give.
            const std::uint32_t pixel = source[x];
            const std::uint32_t alpha = pixel >> 24;
            std::uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF,
                          blue = pixel & 0xFF;
            // A clear pixel carries no colour, and dividing by its alpha would be a division by
            // zero.
            if (alpha == 0) {
                red = green = blue = 0;
            } else if (alpha != 255) {
                // Adding half of alpha rounds to the nearest value: red 64 at alpha 128 gives
                // (16320 + 64) / 128 = 128.
                red = (red * 255 + alpha / 2) / alpha;
                green = (green * 255 + alpha / 2) / alpha;
                blue = (blue * 255 + alpha / 2) / alpha;
            }
            // A channel larger than its alpha would come out above 255, as 130 at alpha 128 gives
            // 259, and would wrap in the cast without this cap.
            target[0] = static_cast<std::uint8_t>(std::min<std::uint32_t>(blue, 255));
            target[1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(green, 255));
            target[2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(red, 255));
            target[3] = static_cast<std::uint8_t>(alpha);
        }
    }
}

} // namespace

void SvgHandleRelease::operator()(_RsvgHandle* handle) const { rsvg().objectUnref(handle); }

SvgDocument::SvgDocument(std::unique_ptr<_RsvgHandle, SvgHandleRelease> handle)
    : handle_(std::move(handle)) {
    // Worked out once and kept for draw. The handle must have its resolution set by now, since
    // sizes in physical units depend on it.
    statedSize(handle_.get(), width_, height_);
}

// The text is recognised, inflated under its limit and measured before librsvg sees it, so a
// document over a limit is turned away before a tree is built.
Expected<SvgDocument, SvgFault> SvgDocument::parse(std::span<const std::uint8_t> bytes) {
    if (!isSvgDocument(bytes))
        return unreadable("not an SVG document");
    auto text = svgDocumentText(bytes);
    if (!text)
        return text.error();
    // The measuring stops soon after the element or depth limit is passed, so these are not totals
    // for an oversized document; the messages therefore name the limit and not the count.
    const SvgShape shape = svgShape(*text);
    if (shape.elements > kMaxSvgElements)
        return SvgFault{SvgFailure::tooLarge, "the document has more than " +
                                                  std::to_string(kMaxSvgElements) + " elements"};
    if (shape.depth > kMaxSvgDepth)
        return SvgFault{SvgFailure::tooLarge, "the document nests deeper than " +
                                                  std::to_string(kMaxSvgDepth) + " levels"};
    // A style sheet that mentions filters makes svgShape count every element, and use elements
    // once more: 500 elements with 20 uses among them come to at least 520.
    if (shape.filterUses > kMaxSvgFilterUses)
        return SvgFault{SvgFailure::tooLarge, "the document draws more than " +
                                                  std::to_string(kMaxSvgFilterUses) +
                                                  " elements through filters"};
    if (!librsvgLibrary().loaded)
        return unreadable("librsvg cannot be loaded: " + librsvgLibrary().failure);
    // No base file: librsvg then refuses every address but data:, so the
    // document cannot reach outside itself. The default flags keep
    // libxml2's and librsvg's own limits in force.
    GError* error = nullptr;
    std::unique_ptr<_RsvgHandle, SvgHandleRelease> handle(
        rsvg().handleNewFromData(text->data(), text->size(), &error));
    if (!handle)
        return unreadable(wordsOf(error, "librsvg cannot read the document"));
    // Must come before the constructor below, which asks for the size in pixels.
    rsvg().handleSetDpi(handle.get(), kDotsPerInch);
    return SvgDocument(std::move(handle));
}

// Each call draws on a fresh surface, which cairo starts fully transparent, so whatever the
// document leaves uncovered, such as the bars of a padded fit, stays clear.
Expected<Bitmap, SvgFault> SvgDocument::draw(int width, int height, SvgFit fit) const {
    if (width < 1 || height < 1 || width > kMaxSvgDrawSide || height > kMaxSvgDrawSide)
        return SvgFault{SvgFailure::tooLarge, "no drawing at that size"};
    const std::unique_ptr<cairo_surface_t, CairoSurfaceRelease> surface(
        rsvg().imageSurfaceCreate(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through an error surface and not a null pointer, so the status has to
    // be asked.
    if (rsvg().surfaceStatus(surface.get()) != CAIRO_STATUS_SUCCESS)
        return SvgFault{SvgFailure::tooLarge, "no memory to draw at that size"};
    // Declared after the surface, so the context is destroyed first.
    const std::unique_ptr<cairo_t, CairoRelease> cairo(rsvg().create(surface.get()));

    RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (width_ > 0 && height_ > 0) {
        // The document at its own size, moved and scaled into the target
        // as the fit says; librsvg draws it into its own box.
        double scaleX = width / width_, scaleY = height / height_;
        // A 100 x 50 document in a 200 x 200 target has scales 2 and 4. Pad takes 2 and leaves 50
        // pixels above and below; the larger scale, 4, fills the target and cuts 100 pixels off
        // the left and right.
        if (fit != SvgFit::stretch)
            scaleX = scaleY = fit == SvgFit::pad ? std::min(scaleX, scaleY) : std::max(scaleX, scaleY);
        // The move comes before the scale because its offsets are in target pixels; after the
        // scale they would be multiplied by it.
        rsvg().translate(cairo.get(), (width - width_ * scaleX) / 2, (height - height_ * scaleY) / 2);
        rsvg().scale(cairo.get(), scaleX, scaleY);
        // With the scale in force the box is given in the document's own units. Without a known
        // size it stays the whole target.
        viewport = {0, 0, width_, height_};
    }
    GError* error = nullptr;
    if (!rsvg().handleRenderDocument(handle_.get(), cairo.get(), &viewport, &error))
        return unreadable(wordsOf(error, "librsvg cannot draw the document"));
    Bitmap bitmap(width, height, PixelFormat::pf32bit);
    copyStraight(surface.get(), bitmap);
    return bitmap;
}

Expected<std::vector<std::uint8_t>, SvgFault> svgDocumentText(std::span<const std::uint8_t> bytes,
                                                              std::size_t limit) {
    if (!isGzipData(bytes)) {
        if (bytes.size() > limit)
            return SvgFault{SvgFailure::tooLarge, "the document is larger than " +
                                                      std::to_string(limit >> 20) + " MiB"};
        return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
    }
    InflatedBytes inflated = inflateGzip(bytes, limit);
    // Neither flag set means that inflating stopped at the limit, which is a matter of size and
    // not of damage.
    if (!inflated.complete && !inflated.damaged)
        return SvgFault{SvgFailure::tooLarge, "the compressed document inflates beyond " +
                                                  std::to_string(limit >> 20) + " MiB"};
    if (inflated.damaged)
        return unreadable("the compressed document is damaged");
    // A member is not moved out by a plain return, so without the move the whole text would be
    // copied.
    return std::move(inflated.bytes);
}

// Parses anew on each call; to draw one document at several sizes, keep an SvgDocument and call
// its draw.
Expected<Bitmap, SvgFault> drawSvg(std::span<const std::uint8_t> bytes, int width, int height,
                                   SvgFit fit) {
    auto document = SvgDocument::parse(bytes);
    if (!document)
        return document.error();
    return document->draw(width, height, fit);
}

} // namespace platform
