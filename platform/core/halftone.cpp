// The halftone stretch in two passes, horizontal then vertical, over whole
// rows. Every sum is taken in the same order and with the same double
// arithmetic as a pixel-by-pixel average of the taps would, so the layout
// of the work never shows in the result: only the source rows the window
// needs are summed, a few at a time, 24- and 32-bit rows are read in place,
// and alpha is left out where the result does not keep it.
#include "platform/core/halftone.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// For one axis: which source pixels make target pixel t, and with what
// weight.
struct Tap {
    int source;
    double weight;
};

// The taps of the targets of one axis. padded() gives each target the same
// number of taps, the short lists made up with taps of weight 0 on their own
// last source pixel: the sums start at +0 and never go negative, so adding 0
// leaves them bit for bit as they were, and a fixed count spares the
// horizontal pass a branch per pixel that the processor cannot foresee.
class TapTable {
public:
    explicit TapTable(const std::vector<std::vector<Tap>>& lists) {
        for (const auto& list : lists)
            perTarget_ = std::max(perTarget_, list.size());
        padded_.reserve(perTarget_ * lists.size());
        for (const auto& list : lists) {
            counts_.push_back(list.size());
            padded_.insert(padded_.end(), list.begin(), list.end());
            const int last = list.empty() ? 0 : list.back().source;
            padded_.insert(padded_.end(), perTarget_ - list.size(), Tap{last, 0.0});
        }
    }

    std::size_t targets() const { return counts_.size(); }
    std::size_t perTarget() const { return perTarget_; }
    // The taps of target index (counted from the window's first target).
    std::span<const Tap> of(std::size_t index) const {
        return std::span<const Tap>(padded_).subspan(index * perTarget_, counts_[index]);
    }
    std::span<const Tap> padded() const { return padded_; }

private:
    std::size_t perTarget_ = 0;
    std::vector<std::size_t> counts_;
    std::vector<Tap> padded_;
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
    return TapTable(taps);
}

// std::lround clamped to 0..255, for the sums of the vertical pass: byte
// values weighted by non-negative weights that add up to 1, so never
// negative and below 256. There the fraction value - whole is exact, and
// twice it (exact as well) truncates to 1 exactly when the fraction is at
// least a half, which rounds halves up as lround does. Being free of
// branches, the loop over a row runs on vectors.
void roundToBytes(std::span<const double> sums, std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const int whole = static_cast<int>(sums[i]);
        const int up = static_cast<int>(2.0 * (sums[i] - whole));
        bytes[i] = static_cast<std::uint8_t>(std::clamp(whole + up, 0, 255));
    }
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
    const auto taps = columns.padded();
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
    SummedRows(const Bitmap& source, const Rect& area, const TapTable& columns, bool withAlpha,
               const TapTable& rows)
        : source_(source), area_(area), columns_(columns), withAlpha_(withAlpha),
          rowSize_(columns.targets() * (withAlpha ? 4 : 3)),
          line_(static_cast<std::size_t>(area.width())) {
        std::size_t slots = 1;
        for (std::size_t t = 0; t < rows.targets(); ++t) {
            const auto taps = rows.of(t);
            if (taps.empty())
                continue;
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
        const auto left = static_cast<std::size_t>(area_.left);
        if (format == PixelFormat::pf24bit && !withAlpha_) {
            sumColumns<3, 3>(source_.scanLine(y).data() + 3 * left, line_.size(), columns_, values_,
                             sums);
            return;
        }
        if (isFourByteFormat(format) && (format == PixelFormat::pf32bit || !withAlpha_)) {
            sumFourByteRow(source_.scanLine(y).data() + 4 * left, sums);
            return;
        }
        source_.readPixels(area_.left, y, line_);
        static_assert(sizeof(Rgba) == 4, "Rgba is read as blue, green, red, alpha bytes");
        sumFourByteRow(reinterpret_cast<const std::uint8_t*>(line_.data()), sums);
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

} // namespace

void halftoneRows(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                  bool withAlpha, const StretchedRowSink& sink) {
    const TapTable columns = halftoneTaps(area.width(), width, window.left, window.right);
    const TapTable rows = halftoneTaps(area.height(), height, window.top, window.bottom);
    const std::size_t channels = withAlpha ? 4 : 3;
    SummedRows summed(source, area, columns, withAlpha, rows);
    std::vector<double> sum(summed.rowSize());
    std::vector<std::uint8_t> rounded(sum.size());
    std::vector<Rgba> out(columns.targets());
    for (std::size_t y = 0; y < rows.targets(); ++y) {
        std::fill(sum.begin(), sum.end(), 0.0);
        for (const Tap& tap : rows.of(y)) {
            const double* in = summed.row(tap.source);
            for (std::size_t i = 0; i < sum.size(); ++i)
                sum[i] += in[i] * tap.weight;
        }
        roundToBytes(sum, rounded);
        for (std::size_t x = 0; x < out.size(); ++x) {
            const std::uint8_t* pixel = &rounded[x * channels];
            out[x] = Rgba{pixel[0], pixel[1], pixel[2], withAlpha ? pixel[3] : std::uint8_t{0}};
        }
        sink(static_cast<int>(y), out);
    }
}

} // namespace platform
