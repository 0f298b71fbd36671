#include "platform/core/stretch.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace platform {

namespace {

// For one axis: which source pixels make target pixel t, and with what
// weight.
struct Tap {
    int source;
    double weight;
};

// The taps of the targets from..to-1 of one axis, each target given the
// same number of taps: the short lists are made up with taps of weight 0
// on their own last source pixel. The sums start at +0 and never go
// negative, so adding 0 leaves them bit for bit as they were; what a fixed
// count buys is a loop without a branch the processor cannot foresee.
class TapTable {
public:
    TapTable(std::vector<std::vector<Tap>> lists) {
        for (const auto& list : lists)
            perTarget_ = std::max(perTarget_, list.size());
        taps_.reserve(perTarget_ * lists.size());
        for (const auto& list : lists) {
            taps_.insert(taps_.end(), list.begin(), list.end());
            const int last = list.empty() ? 0 : list.back().source;
            taps_.insert(taps_.end(), perTarget_ - list.size(), Tap{last, 0.0});
        }
    }

    std::size_t perTarget() const { return perTarget_; }
    // The taps of target from + index.
    std::span<const Tap> of(int index) const {
        return std::span<const Tap>(taps_).subspan(static_cast<std::size_t>(index) * perTarget_,
                                                   perTarget_);
    }
    std::span<const Tap> all() const { return taps_; }

private:
    std::size_t perTarget_ = 0;
    std::vector<Tap> taps_;
};

// Only the targets from..to-1 are worked out, so a huge target of which
// little is visible costs what is visible.
TapTable halftoneTaps(int sourceSize, int targetSize, int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to - from));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    for (int t = from; t < to; ++t) {
        auto& list = taps[static_cast<std::size_t>(t - from)];
        if (targetSize <= sourceSize) {
            // Area average over [t * scale, (t + 1) * scale).
            const double begin = t * scale;
            const double end = (t + 1) * scale;
            for (int s = static_cast<int>(std::floor(begin)); s < sourceSize && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 1e-12)
                    list.push_back(Tap{s, covered / scale});
            }
        } else {
            // Bilinear around the target pixel's centre.
            double centre = (t + 0.5) * scale - 0.5;
            centre = std::clamp(centre, 0.0, static_cast<double>(sourceSize - 1));
            const int low = static_cast<int>(std::floor(centre));
            const int high = std::min(low + 1, sourceSize - 1);
            const double fraction = centre - low;
            list.push_back(Tap{low, 1.0 - fraction});
            if (high != low && fraction > 0)
                list.push_back(Tap{high, fraction});
        }
    }
    return TapTable(std::move(taps));
}

// Source pixels of each target pixel: the group that falls on it when
// shrinking, the nearest one otherwise.
std::vector<std::vector<int>> nearestGroups(int sourceSize, int targetSize, int from, int to,
                                            bool andWhenShrinking) {
    // Slot 0 stands for target index from, not for index 0.
    std::vector<std::vector<int>> groups(static_cast<std::size_t>(to - from));
    // Shrinking 5 to 2 gives the groups 0, 1, 2 and 3, 4. The target index grows by at most one
    // per source pixel, so no group stays empty.
    if (andWhenShrinking && targetSize < sourceSize) {
        for (int s = 0; s < sourceSize; ++s) {
            const auto t = static_cast<int>(static_cast<long long>(s) * targetSize / sourceSize);
            if (t >= from && t < to)
                groups[static_cast<std::size_t>(t - from)].push_back(s);
        }
        return groups;
    }
    // One source index per target pixel, rounded down: 2 stretched to 5 picks 0, 0, 0, 1, 1. The
    // product is taken as long long because two large sides can overflow an int.
    for (int t = from; t < to; ++t)
        groups[static_cast<std::size_t>(t - from)].push_back(
            static_cast<int>(static_cast<long long>(t) * sourceSize / targetSize));
    return groups;
}

// std::lround clamped to 0..255, without the library call: the sums are
// never negative, and for 0 <= value < 255 the fraction value - floor(value)
// is exact, so comparing it with 0.5 rounds halves up as lround does.
std::uint8_t roundToByte(double value) {
    if (!(value >= 0.0))
        return 0; // negative (or not a number): lround gives 0 or less
    if (value >= 255.0)
        return 255;
    const int whole = static_cast<int>(value);
    return static_cast<std::uint8_t>(whole + (value - whole >= 0.5 ? 1 : 0));
}

// The horizontal pass of one source row: each window column's weighted sum
// of the source pixels, Channels per pixel (blue, green, red[, alpha]).
// The row's pixels are Bytes apart, blue first, alpha (when summed) fourth;
// they are turned into doubles once, in values, rather than once per tap.
template <std::size_t Bytes, std::size_t Channels>
void sumColumns(const std::uint8_t* row, std::size_t pixels, const TapTable& columns,
                std::vector<double>& values, double* out) {
    values.resize(pixels * Channels);
    for (std::size_t i = 0; i < pixels; ++i)
        for (std::size_t c = 0; c < Channels; ++c)
            values[i * Channels + c] = row[i * Bytes + c];
    const std::size_t count = columns.perTarget();
    const auto taps = columns.all();
    for (std::size_t first = 0; first < taps.size(); first += count, out += Channels) {
        double sum[Channels] = {};
        for (std::size_t i = first; i < first + count; ++i) {
            const double* v = &values[Channels * static_cast<std::size_t>(taps[i].source)];
            for (std::size_t c = 0; c < Channels; ++c)
                sum[c] += v[c] * taps[i].weight;
        }
        for (std::size_t c = 0; c < Channels; ++c)
            out[c] = sum[c];
    }
}

// The horizontal sums of the source rows the vertical pass is at. The rows
// one target row needs are consecutive and only move down, so a few rows
// kept round-robin do, instead of the sums of the whole source.
class SummedRows {
public:
    SummedRows(const Bitmap& source, const Rect& area, const TapTable& columns, int width,
               bool withAlpha, const TapTable& rows)
        : source_(source), area_(area), columns_(columns), withAlpha_(withAlpha),
          rowSize_(static_cast<std::size_t>(width) * (withAlpha ? 4 : 3)),
          line_(static_cast<std::size_t>(area.width())) {
        std::size_t slots = 1;
        for (std::size_t first = 0; first < rows.all().size(); first += rows.perTarget()) {
            const auto taps = rows.all().subspan(first, rows.perTarget());
            const auto [low, high] =
                std::minmax_element(taps.begin(), taps.end(),
                                    [](const Tap& a, const Tap& b) { return a.source < b.source; });
            slots = std::max(slots, static_cast<std::size_t>(high->source - low->source + 1));
        }
        held_.assign(slots, -1);
        sums_.resize(rowSize_ * slots);
    }

    // Sums of area row y: window columns by blue, green, red[, alpha].
    const double* row(int y) {
        const std::size_t slot = static_cast<std::size_t>(y) % held_.size();
        double* sums = &sums_[rowSize_ * slot];
        if (held_[slot] != y) {
            sumRow(area_.top + y, sums);
            held_[slot] = y;
        }
        return sums;
    }

    std::size_t rowSize() const { return rowSize_; }

private:
    // The 24- and 32-bit formats are summed straight from their rows (the
    // unused byte of pfDevice never is: without alpha only three channels
    // are summed); any other format is read as pixels first.
    void sumRow(int y, double* sums) {
        const PixelFormat format = source_.pixelFormat();
        const std::size_t left = static_cast<std::size_t>(area_.left);
        if (format == PixelFormat::pf24bit && !withAlpha_) {
            sumColumns<3, 3>(source_.scanLine(y).data() + 3 * left, line_.size(), columns_, values_,
                             sums);
            return;
        }
        if (isFourByteFormat(format) && (format == PixelFormat::pf32bit || !withAlpha_)) {
            const std::uint8_t* row = source_.scanLine(y).data() + 4 * left;
            sumFourByteRow(row, sums);
            return;
        }
        source_.readPixels(area_.left, y, line_);
        static_assert(sizeof(Rgba) == 4, "Rgba is read as blue, green, red, alpha bytes");
        const auto* row = reinterpret_cast<const std::uint8_t*>(line_.data());
        sumFourByteRow(row, sums);
    }

    void sumFourByteRow(const std::uint8_t* row, double* sums) {
        if (withAlpha_)
            sumColumns<4, 4>(row, line_.size(), columns_, values_, sums);
        else
            sumColumns<4, 3>(row, line_.size(), columns_, values_, sums);
    }

    const Bitmap& source_;
    Rect area_;
    const TapTable& columns_;
    bool withAlpha_;
    std::size_t rowSize_;
    std::vector<Rgba> line_;
    std::vector<double> values_;
    std::vector<int> held_; // area row in each slot, -1 for none yet
    std::vector<double> sums_;
};

// The window part of the source area stretched to width x height.
//
// The sums are taken in the same order and with the same double
// arithmetic as a pixel-by-pixel average would, so the result does not
// depend on how the work is laid out: whole rows at a time, only the source
// rows the window needs, and alpha only where the result keeps it (pf32bit).
Bitmap halftone(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                PixelFormat format) {
    const TapTable columns = halftoneTaps(area.width(), width, window.left, window.right);
    const TapTable rows = halftoneTaps(area.height(), height, window.top, window.bottom);
    width = window.width();
    height = window.height();
    const bool withAlpha = format == PixelFormat::pf32bit;
    const std::size_t channels = withAlpha ? 4 : 3;
    SummedRows summed(source, area, columns, width, withAlpha, rows);
    std::vector<double> sum(summed.rowSize());
    std::vector<Rgba> out(static_cast<std::size_t>(width));
    Bitmap result(width, height, format);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0);
        for (const Tap& tap : rows.of(y)) {
            const double* in = summed.row(tap.source);
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += in[i] * tap.weight;
        }
        for (std::size_t x = 0; x < out.size(); ++x) {
            const double* pixel = &sum[x * channels];
            out[x] = Rgba{roundToByte(pixel[0]), roundToByte(pixel[1]), roundToByte(pixel[2]),
                          withAlpha ? roundToByte(pixel[3]) : std::uint8_t{0}};
        }
        result.writePixels(0, y, out);
    }
    return result;
}

Bitmap grouped(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
               PixelFormat format, bool andWhenShrinking) {
    const auto columns =
        nearestGroups(area.width(), width, window.left, window.right, andWhenShrinking);
    const auto rows =
        nearestGroups(area.height(), height, window.top, window.bottom, andWhenShrinking);
    // From here on the sizes are the window's. This must follow the grouping above, which needs
    // the full stretched size.
    width = window.width();
    height = window.height();
    Bitmap result(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // All bits set is the neutral start for AND: a single pixel passes unchanged, and a
            // larger group keeps the bits its pixels share, so 0xF0 and 0x3C give 0x30 and black
            // wins over white.
            Rgba value{255, 255, 255, 255};
            for (int sy : rows[static_cast<std::size_t>(y)])
                for (int sx : columns[static_cast<std::size_t>(x)]) {
                    const Rgba p = source.pixel(area.left + sx, area.top + sy);
                    value = Rgba{static_cast<std::uint8_t>(value.blue & p.blue),
                                 static_cast<std::uint8_t>(value.green & p.green),
                                 static_cast<std::uint8_t>(value.red & p.red),
                                 static_cast<std::uint8_t>(value.alpha & p.alpha)};
                }
            result.setPixel(x, y, value);
        }
    return result;
}

// Other formats are worked in 24 bits, so stretched can return a bitmap whose format differs from
// its source's.
PixelFormat workingFormat(PixelFormat format) {
    if (format == PixelFormat::pf32bit || format == PixelFormat::pfDevice ||
        format == PixelFormat::pfCustom)
        return format;
    return PixelFormat::pf24bit;
}

Bitmap stretchArea(const Bitmap& source, const Rect& area, int width, int height,
                   const Rect& window, StretchMode mode, PixelFormat format) {
    switch (mode) {
    case StretchMode::HALFTONE:
        return halftone(source, area, width, height, window, format);
    case StretchMode::BLACKONWHITE:
        return grouped(source, area, width, height, window, format, true);
    case StretchMode::COLORONCOLOR:
        return grouped(source, area, width, height, window, format, false);
    }
    return {};
}

} // namespace

Bitmap stretched(const Bitmap& source, int width, int height, StretchMode mode) {
    if (width <= 0 || height <= 0 || source.empty())
        return {};
    return stretchArea(source, boundsOf(source), width, height, Rect{0, 0, width, height}, mode,
                       workingFormat(source.pixelFormat()));
}

void stretchBlt(Bitmap& target, const Rect& targetRect, const Bitmap& source,
                const Rect& sourceRect, StretchMode mode, RasterOp op) {
    if (targetRect.empty() || sourceRect.empty() || source.empty())
        return;
    const Rect sourceArea = sourceRect.intersected(boundsOf(source));
    if (sourceArea.empty())
        return;
    const Rect visible = targetRect.intersected(boundsOf(target));
    if (visible.empty())
        return;
    // The part of the source rectangle outside the source bitmap stretches
    // as if it were there; map the clipped source back onto the target.
    const double scaleX = static_cast<double>(targetRect.width()) / sourceRect.width();
    const double scaleY = static_cast<double>(targetRect.height()) / sourceRect.height();
    const Rect mapped{
        targetRect.left +
            static_cast<int>(std::lround((sourceArea.left - sourceRect.left) * scaleX)),
        targetRect.top + static_cast<int>(std::lround((sourceArea.top - sourceRect.top) * scaleY)),
        targetRect.left +
            static_cast<int>(std::lround((sourceArea.right - sourceRect.left) * scaleX)),
        targetRect.top +
            static_cast<int>(std::lround((sourceArea.bottom - sourceRect.top) * scaleY))};
    const Rect shown = mapped.intersected(visible);
    if (mapped.empty() || shown.empty())
        return;
    // Only the visible part is worked out.
    const Rect window{shown.left - mapped.left, shown.top - mapped.top, shown.right - mapped.left,
                      shown.bottom - mapped.top};
    const PixelFormat format =
        source.pixelFormat() == PixelFormat::pf32bit && target.pixelFormat() == PixelFormat::pf32bit
            ? PixelFormat::pf32bit
            : PixelFormat::pf24bit;
    const Bitmap scaled =
        stretchArea(source, sourceArea, mapped.width(), mapped.height(), window, mode, format);
    bitBlt(target, shown.left, shown.top, shown.width(), shown.height(), scaled, 0, 0, op);
}

} // namespace platform
