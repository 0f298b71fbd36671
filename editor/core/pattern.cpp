/*
 * Covers a bitmap with a repeated pattern and draws an icon, built for the call from a colour
 * image and a mask, on top. The centred form only works out position and size for the general one.
 */
#include "editor/core/pattern.h"

#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/icon.h"

namespace editor::core {

void tilePattern(platform::Bitmap& target, const platform::Bitmap& pattern) {
    // With an empty pattern the loops below could step by 0 and not end.
    if (pattern.empty())
        return;
    // A 16 pixel pattern on a 32 pixel target starts at 0, 16 and 32; the last copy lies wholly
    // outside and adds nothing.
    for (int y = 0; y <= target.height(); y += pattern.height())
        for (int x = 0; x <= target.width(); x += pattern.width())
            platform::bitBlt(target, x, y, pattern.width(), pattern.height(), pattern, 0, 0);
}

void DrawIconOnPattern(platform::Bitmap& target, const platform::Bitmap& pattern,
                       const platform::Bitmap& colour, const platform::Bitmap& mask, int x, int y,
                       int width, int height) {
    tilePattern(target, pattern);
    // An empty image makes no icon, and no icon draws nothing.
    const platform::IconHandle icon = platform::createIconIndirect(colour, mask);
    if (width > 0 && height > 0)
        platform::drawIconEx(target, x, y, icon, width, height);
}

void DrawIconOnPatternCentred(platform::Bitmap& target, const platform::Bitmap& pattern,
                              const platform::Bitmap& colour, const platform::Bitmap& mask) {
    // An icon larger than the target gets a negative position: 48 on 32 gives -8.
    DrawIconOnPattern(target, pattern, colour, mask, (target.width() - colour.width()) / 2,
                      (target.height() - colour.height()) / 2, colour.width(), colour.height());
}

platform::Bitmap patternFromPicture(const platform::Bitmap& picture) {
    const int side = picture.width();
    platform::Bitmap pattern(side, side, platform::PixelFormat::pf24bit);
    platform::bitBlt(pattern, 0, 0, side, side, picture, 0, 0);
    return pattern;
}

} // namespace editor::core
