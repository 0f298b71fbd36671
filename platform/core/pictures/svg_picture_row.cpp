// The SVG row: a vector has no pixels of its own, so every reading draws it
// at the size the request names, its aspect kept and centred on
// transparent: the reduced reading at the reduced size, the whole one at
// the largest side asked for, else at the largest icon's side. The SVG
// reader checks its own caps on what a document may cost.

#include "platform/core/codecs/svg/svg_codec.h"
#include "platform/core/pictures/codec_picture_rows.h"

namespace platform {

namespace {

// The side a vector is drawn at when nothing smaller is asked for.
constexpr int kSvgWholeSide = 256;

PictureResult drawn(PictureBytes bytes, int width, int height) {
    auto picture = drawSvg(bytes, width, height, SvgFit::pad);
    if (!picture)
        return PictureFault{picture.error().kind == SvgFailure::tooLarge ? PictureFailure::tooLarge
                                                                          : PictureFailure::unreadable,
                            picture.error().detail,
                            {}};
    return Picture{std::move(*picture), std::nullopt};
}

PictureResult svgWhole(PictureBytes bytes, const PictureRequest& request) {
    const int side = request.largestSide > 0 ? request.largestSide : kSvgWholeSide;
    return drawn(bytes, side, side);
}

PictureResult svgReduced(PictureBytes bytes, const PictureRequest& request) {
    return drawn(bytes, static_cast<int>(request.reduceTo->width),
                 static_cast<int>(request.reduceTo->height));
}

} // namespace

PictureRow svgPictureRow() {
    return {.format = PictureFormat::svg,
            .recognise = isSvgDocument,
            .cost = nullptr,
            .readWhole = svgWhole,
            .readReduced = svgReduced};
}

} // namespace platform
