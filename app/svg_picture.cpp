/*
 * Reads an SVG file under the same size cap as other pictures and draws it as a square bitmap,
 * reporting in the import's outcome type.
 */
#include "app/svg_picture.h"

#include "platform/core/codecs/svg/svg_codec.h"

namespace app {

DecodedPicture readSvgPicture(const std::string& path) {
    PictureBytes file = readPictureFile(path);
    if (!file.outcome.ok())
        return {file.outcome, {}};
    auto drawn = platform::drawSvg(file.bytes, kSvgImportSide, kSvgImportSide,
                                   platform::SvgFit::pad);
    if (!drawn) {
        // Faults other than tooLarge all become unreadable; the drawer's own detail tells them
        // apart.
        const bool tooLarge = drawn.error().kind == platform::SvgFailure::tooLarge;
        return {PictureOutcome{tooLarge ? PictureFailure::tooLarge : PictureFailure::unreadable,
                               drawn.error().detail,
                               {}},
                {}};
    }
    return {PictureOutcome{}, std::move(*drawn)};
}

} // namespace app
