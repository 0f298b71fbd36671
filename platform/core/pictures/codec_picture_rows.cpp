// The rows of the pictures read whole and reduced afterwards: BMP, GIF (one
// frame) and WMF; and the order in which the codecs' rows are asked.

#include "platform/core/pictures/codec_picture_rows.h"

#include "platform/core/base/byte_reader.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/codecs/gif/gif_codec.h"
#include "platform/core/metafiles/metafile.h"

#include <cstring>

namespace platform {

namespace {

// "BM" and a header size the BMP reader knows.
bool isBmp(PictureBytes bytes) {
    const ByteReader reader(bytes);
    if (bytes.size() < 18 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const std::uint32_t header = *reader.u32At(14);
    return header == 12 || header == 40 || header == 52 || header == 56 || header == 64 ||
           header == 108 || header == 124;
}

std::optional<PictureCost> bmpCost(PictureBytes bytes, const PictureRequest&) {
    auto cost = readBmpCost(bytes);
    if (!cost)
        return std::nullopt;
    return *cost;
}

PictureResult bmpWhole(PictureBytes bytes, const PictureRequest&) {
    auto decoded = decodeBmp(bytes);
    if (!decoded)
        return unreadablePicture(decoded.error());
    return Picture{std::move(*decoded), std::nullopt};
}

bool isGif(PictureBytes bytes) {
    return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                                 std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

// One frame, found through the frame index and decoded alone, so a file of
// many large frames costs one frame's memory: with a transparent colour 32
// bits (alpha 0 there, 255 elsewhere), without one 24 bits, as the frame
// picker hands a frame to the import.
PictureResult gifWhole(PictureBytes bytes, const PictureRequest& request) {
    auto index = indexGifFrames(bytes);
    if (!index)
        return unreadablePicture(index.error());
    const std::vector<GifFrameInfo>& frames = index->frames;
    if (request.gifFrame < 0 || static_cast<std::size_t>(request.gifFrame) >= frames.size())
        return PictureFault{PictureFailure::noSuchFrame,
                            "the GIF has no frame " + std::to_string(request.gifFrame) +
                                " (it has " + std::to_string(frames.size()) + ")",
                            {frames.size(), 0}};
    const GifFrameInfo& chosen = frames[static_cast<std::size_t>(request.gifFrame)];
    return Picture{gifFrameRows(bytes, chosen, 0, chosen.height), std::nullopt};
}

// Its placeable key, or a standard header (type 1 or 2, 9 words, version
// 0x100 or 0x300).
bool isMetafile(PictureBytes bytes) {
    const ByteReader reader(bytes);
    if (const auto key = reader.u32At(0); key && *key == 0x9AC6CDD7u)
        return true;
    const auto type = reader.u16At(0);
    const auto words = reader.u16At(2);
    const auto version = reader.u16At(4);
    return type && words && version && (*type == 1 || *type == 2) && *words == 9 &&
           (*version == 0x100 || *version == 0x300);
}

// A play refused for the size of the picture or of an embedded bitmap, or
// for more drawing than its budget, is a picture too large to read; its
// size is left unknown, as the size the player names may be an embedded
// bitmap's. Any other failure is a metafile that cannot be read.
PictureFault metafileFault(const MetafileFailure& failure) {
    if (failure.kind == MetafileFailureKind::tooLarge ||
        failure.kind == MetafileFailureKind::tooMuchDrawing)
        return PictureFault{PictureFailure::tooLarge, failure.message, {}};
    return unreadablePicture(toError(failure));
}

// Played onto white at its size, the display format's unused fourth byte
// dropped so the picture is opaque.
PictureResult wmfWhole(PictureBytes bytes, const PictureRequest& request) {
    auto drawn = renderMetafile(bytes, request.text);
    if (!drawn)
        return metafileFault(drawn.error());
    drawn->setPixelFormat(PixelFormat::pf24bit);
    return Picture{std::move(*drawn), std::nullopt};
}

} // namespace

PictureRow bmpPictureRow() {
    return {
        .format = PictureFormat::bmp, .recognise = isBmp, .cost = bmpCost, .readWhole = bmpWhole};
}

PictureRow gifPictureRow() {
    return {.format = PictureFormat::gif, .recognise = isGif, .readWhole = gifWhole};
}

PictureRow wmfPictureRow() {
    return {.format = PictureFormat::wmf, .recognise = isMetafile, .readWhole = wmfWhole};
}

std::vector<PictureRow> codecPictureRows() {
    return {pngPictureRow(), jpegPictureRow(), gifPictureRow(), bmpPictureRow(), wmfPictureRow(),
            svgPictureRow()};
}

} // namespace platform
