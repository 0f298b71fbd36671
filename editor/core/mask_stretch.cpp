#include "editor/core/mask_stretch.h"

#include "editor/core/mask.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/imaging/stretch.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace editor::core {

namespace {

bool isTwoLevel(const platform::Bitmap& mask) {
    if (mask.pixelFormat() != platform::PixelFormat::pf8bit ||
        mask.palette() != platform::halftonePalette())
        return false;
    for (int y = 0; y < mask.height(); ++y) {
        const std::uint8_t* row = mask.scanLine(y).data();
        bool twoLevel = true;
        for (int x = 0; x < mask.width(); ++x)
            twoLevel &= row[x] == kOpaque || row[x] == kTransparent;
        if (!twoLevel)
            return false;
    }
    return true;
}

// For one axis: the first source index of each target index and the one
// after its last. Shrinking, source s falls on target s * target / source;
// enlarging, target t shows source t * source / target.
struct Span {
    int begin = 0;
    int end = 0;
};
std::vector<Span> spansOf(int source, int target) {
    std::vector<Span> spans(static_cast<std::size_t>(target));
    if (target < source) {
        for (int s = 0; s < source; ++s) {
            auto& span = spans[static_cast<std::size_t>(static_cast<long long>(s) * target / source)];
            if (span.end == 0)
                span.begin = s;
            span.end = s + 1;
        }
    } else {
        for (int t = 0; t < target; ++t) {
            const auto s = static_cast<int>(static_cast<long long>(t) * source / target);
            spans[static_cast<std::size_t>(t)] = Span{s, s + 1};
        }
    }
    return spans;
}

} // namespace

platform::Bitmap stretchMaskBlackOnWhite(const platform::Bitmap& mask, int width, int height) {
    platform::Bitmap result = makeMask(width, height);
    if (mask.empty() || width <= 0 || height <= 0)
        return result;
    if (!isTwoLevel(mask)) {
        platform::stretchBlt(result, platform::boundsOf(result), mask, platform::boundsOf(mask),
                             platform::StretchMode::BLACKONWHITE);
        return result;
    }
    // With only 0 and 255 the AND of a group is 255 exactly when the group
    // holds no 0: a search for a zero byte, which runs on whole words.
    const std::vector<Span> columns = spansOf(mask.width(), width);
    const std::vector<Span> rows = spansOf(mask.height(), height);
    std::vector<std::uint8_t> target(static_cast<std::size_t>(width));
    for (int ty = 0; ty < height; ++ty) {
        std::fill(target.begin(), target.end(), kTransparent);
        const Span rowSpan = rows[static_cast<std::size_t>(ty)];
        for (int sy = rowSpan.begin; sy < rowSpan.end; ++sy) {
            const std::uint8_t* row = mask.scanLine(sy).data();
            for (int tx = 0; tx < width; ++tx) {
                if (target[static_cast<std::size_t>(tx)] == kOpaque)
                    continue;
                const Span c = columns[static_cast<std::size_t>(tx)];
                if (std::memchr(row + c.begin, kOpaque, static_cast<std::size_t>(c.end - c.begin)))
                    target[static_cast<std::size_t>(tx)] = kOpaque;
            }
        }
        std::copy(target.begin(), target.end(), result.scanLine(ty).begin());
    }
    return result;
}

} // namespace editor::core
