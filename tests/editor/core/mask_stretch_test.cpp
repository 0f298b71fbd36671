// The mask's black-on-white stretch on its bytes gives what the platform's
// stretch gives, shrinking and enlarging, for two-level masks and others.
#include "editor/core/mask.h"
#include "editor/core/mask_stretch.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskStretchTest, MatchesThePlatformsStretch) {
    struct Row {
        int sourceWidth, sourceHeight, width, height;
        bool greys;
    };
    // The rows shrink both ways, shrink one way, enlarge both ways, shrink across while enlarging
    // down (300 x 7 to 16 x 48), and keep the size.
    const Row rows[] = {{47, 33, 32, 32, false},  {1000, 200, 256, 200, false},
                        {20, 12, 32, 40, false},  {300, 7, 16, 48, false},
                        {47, 33, 32, 32, true},   {5, 5, 5, 5, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.sourceWidth) + "x" + std::to_string(r.sourceHeight) + " to " +
                     std::to_string(r.width) + "x" + std::to_string(r.height));
        platform::Bitmap mask = editor::core::makeMask(r.sourceWidth, r.sourceHeight);
        // The seed starts afresh for each row, so a row's mask doesn't depend on the rows before
        // it.
        std::uint32_t state = 5;
        for (int y = 0; y < r.sourceHeight; ++y)
            for (int x = 0; x < r.sourceWidth; ++x) {
                state = state * 1664525u + 1013904223u;
                // Mostly transparent, so that shrunk pixels of both kinds occur.
                std::uint8_t value = (state >> 28) < 13 ? 255 : 0;
                // About one pixel in seven takes an arbitrary byte. Black-on-white stretching
                // merges pixels with a bitwise AND, so greys test more than 0 and 255 can: 0xF0
                // and 0x3C merge to 0x30, which is neither input.
                if (r.greys && (state >> 24) % 7 == 0)
                    value = static_cast<std::uint8_t>(state >> 16);
                mask.scanLine(y)[static_cast<std::size_t>(x)] = value;
            }
        platform::Bitmap expected = editor::core::makeMask(r.width, r.height);
        platform::stretchBlt(expected, platform::boundsOf(expected), mask, platform::boundsOf(mask),
                             platform::StretchMode::BLACKONWHITE);
        // Whole bitmaps are compared, and EXPECT lets the remaining rows run after a mismatch.
        EXPECT_EQ(editor::core::stretchMaskBlackOnWhite(mask, r.width, r.height), expected);
    }
}

} // namespace
