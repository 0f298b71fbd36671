// The halftone stretch in two passes, horizontal then vertical, over whole
// rows, in fixed point (the rule is in docs/platform-imaging.md): each
// target's weights along an axis are whole multiples of 1/16384 adding up
// to exactly 1; a horizontal sum is kept in 1/256 of a level, and the
// vertical sum is rounded half up to a whole level. Only the source rows
// the window needs are summed, a few at a time, 24- and 32-bit rows are
// read in place, and every step is the same for every pixel, so the loops
// over a row run on vectors.
#include "platform/core/imaging/halftone.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr int kWeightBits = 14;
constexpr std::uint32_t kWeightOne = 1u << kWeightBits;
// A horizontal sum (at most 255 x 16384) is kept in 1/128 of a level, so it
// fits a signed 16-bit lane and the vertical sum (at most 32640 x 16384) a
// signed 32-bit one: the two multiply-and-add steps of SSE2 do the work.
constexpr int kColumnShift = kWeightBits - 7;
constexpr int kRowShift = kWeightBits + 7;
constexpr std::size_t kChannels = 4; // blue, green, red, alpha (or the unused byte)

// For one axis: which source pixels make target pixel t, and with what
// weight.
struct Tap {
    int source;
    std::uint32_t weight;
};

// The weights of one target in fixed point: each rounded down to a whole
// 1/16384, and the units still missing for a total of exactly 1 given one
// each to the weights that lost the most (the first of equals). A plain
// colour thus stays exactly itself, and no weight is off by a unit or more.
std::vector<Tap> fixedPoint(const std::vector<std::pair<int, double>>& exact) {
    std::vector<Tap> taps;
    std::vector<std::pair<double, std::size_t>> lost; // what rounding down lost, by tap
    taps.reserve(exact.size());
    lost.reserve(exact.size());
    std::uint32_t total = 0;
    for (const auto& [source, weight] : exact) {
        const double scaled = weight * kWeightOne;
        const auto whole = static_cast<std::uint32_t>(std::floor(scaled));
        lost.emplace_back(scaled - whole, taps.size());
        taps.push_back(Tap{source, whole});
        total += whole;
    }
    std::stable_sort(lost.begin(), lost.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // The weights add up to 1 up to the last bits of a double, so fewer
    // units are missing than there are taps.
    for (std::size_t i = 0; total < kWeightOne && i < lost.size(); ++i, ++total)
        ++taps[lost[i].second].weight;
    return taps;
}

// The taps of the targets of one axis. padded() gives each target the same
// even number of taps, the short lists made up with taps of weight 0 on
// their own last source pixel: a fixed count spares the horizontal pass a
// branch per pixel that the processor cannot foresee, and the taps go in
// pairs, each pair's two weights packed into one 32-bit word (the first in
// the low half) for a multiply-and-add of two pixels at once.
class TapTable {
public:
    explicit TapTable(const std::vector<std::vector<Tap>>& lists) {
        for (const auto& list : lists)
            perTarget_ = std::max(perTarget_, list.size());
        perTarget_ += perTarget_ % 2;
        padded_.reserve(perTarget_ * lists.size());
        for (const auto& list : lists) {
            counts_.push_back(list.size());
            padded_.insert(padded_.end(), list.begin(), list.end());
            const int last = list.empty() ? 0 : list.back().source;
            padded_.insert(padded_.end(), perTarget_ - list.size(), Tap{last, 0});
        }
        for (std::size_t i = 0; i < padded_.size(); i += 2)
            pairWeights_.push_back(padded_[i].weight | padded_[i + 1].weight << 16);
    }

    std::size_t targets() const { return counts_.size(); }
    std::size_t perTarget() const { return perTarget_; }
    // The taps of target index (counted from the window's first target).
    std::span<const Tap> of(std::size_t index) const {
        return std::span<const Tap>(padded_).subspan(index * perTarget_, counts_[index]);
    }
    std::span<const Tap> padded() const { return padded_; }
    std::span<const std::uint32_t> pairWeights() const { return pairWeights_; }

private:
    std::size_t perTarget_ = 0;
    std::vector<std::size_t> counts_;
    std::vector<Tap> padded_;
    std::vector<std::uint32_t> pairWeights_;
};

// Only the targets from..to-1 are worked out, so a huge target of which
// little is visible costs what is visible.
TapTable halftoneTaps(int sourceSize, int targetSize, int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(to - from));
    const double scale = static_cast<double>(sourceSize) / targetSize;
    std::vector<std::pair<int, double>> list;
    for (int t = from; t < to; ++t) {
        list.clear();
        if (targetSize <= sourceSize) {
            // Area average over [t * scale, (t + 1) * scale).
            const double begin = t * scale;
            const double end = (t + 1) * scale;
            for (int s = static_cast<int>(std::floor(begin)); s < sourceSize && s < end; ++s) {
                const double covered = std::min<double>(end, s + 1) - std::max<double>(begin, s);
                if (covered > 1e-12)
                    list.emplace_back(s, covered / scale);
            }
        } else {
            // Bilinear around the target pixel's centre.
            double centre = (t + 0.5) * scale - 0.5;
            centre = std::clamp(centre, 0.0, static_cast<double>(sourceSize - 1));
            const int low = static_cast<int>(std::floor(centre));
            const int high = std::min(low + 1, sourceSize - 1);
            const double fraction = centre - low;
            list.emplace_back(low, 1.0 - fraction);
            if (high != low && fraction > 0)
                list.emplace_back(high, fraction);
        }
        taps[static_cast<std::size_t>(t - from)] = fixedPoint(list);
    }
    return TapTable(taps);
}

// The horizontal pass of one source row: each window column's weighted sum
// of the source pixels, four channels per pixel (blue, green, red and the
// fourth byte; 0 for a 3-byte row), in 1/128 of a level. The row's pixels
// are Bytes apart, blue first.
template <std::size_t Bytes>
void sumColumns(const std::uint8_t* row, const TapTable& columns, std::int16_t* out) {
    const std::size_t count = columns.perTarget();
    const auto taps = columns.padded();
    for (std::size_t first = 0; first < taps.size(); first += count, out += kChannels) {
        std::uint32_t sum[kChannels] = {};
        for (std::size_t i = first; i < first + count; ++i) {
            const std::uint8_t* p = row + Bytes * static_cast<std::size_t>(taps[i].source);
            const std::uint32_t weight = taps[i].weight;
            for (std::size_t c = 0; c < std::min(Bytes, kChannels); ++c)
                sum[c] += p[c] * weight;
        }
        for (std::size_t c = 0; c < kChannels; ++c)
            out[c] = static_cast<std::int16_t>((sum[c] + (1u << (kColumnShift - 1))) >>
                                               kColumnShift);
    }
}

#if defined(__SSE2__)
// The same for 4-byte rows, two taps at a time: the two pixels' channels
// side by side as 16-bit lanes, multiplied by their weights and added in
// pairs, giving the four channels' sums at once.
template <>
void sumColumns<4>(const std::uint8_t* row, const TapTable& columns, std::int16_t* out) {
    const std::size_t count = columns.perTarget();
    const auto taps = columns.padded();
    const auto weights = columns.pairWeights();
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi32(1 << (kColumnShift - 1));
    const auto pixel = [row](int source) {
        std::int32_t bytes;
        std::memcpy(&bytes, row + 4 * static_cast<std::size_t>(source), 4);
        return _mm_cvtsi32_si128(bytes);
    };
    std::size_t pair = 0;
    for (std::size_t first = 0; first < taps.size(); first += count, out += kChannels) {
        __m128i sum = zero;
        for (std::size_t i = first; i < first + count; i += 2, ++pair) {
            const __m128i both = _mm_unpacklo_epi8(
                _mm_unpacklo_epi8(pixel(taps[i].source), pixel(taps[i + 1].source)), zero);
            sum = _mm_add_epi32(
                sum, _mm_madd_epi16(both, _mm_set1_epi32(static_cast<int>(weights[pair]))));
        }
        const __m128i level = _mm_srli_epi32(_mm_add_epi32(sum, half), kColumnShift);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packs_epi32(level, level));
    }
}
#endif

// sums += first x firstWeight + second x secondWeight, lane by lane.
void addRowPair(const std::int16_t* first, std::uint32_t firstWeight, const std::int16_t* second,
                std::uint32_t secondWeight, std::span<std::int32_t> sums) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i weights = _mm_set1_epi32(static_cast<int>(firstWeight | secondWeight << 16));
    for (; i + 8 <= sums.size(); i += 8) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + i));
        auto* out = reinterpret_cast<__m128i*>(sums.data() + i);
        _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out),
                                            _mm_madd_epi16(_mm_unpacklo_epi16(a, b), weights)));
        _mm_storeu_si128(out + 1,
                         _mm_add_epi32(_mm_loadu_si128(out + 1),
                                       _mm_madd_epi16(_mm_unpackhi_epi16(a, b), weights)));
    }
#endif
    for (; i < sums.size(); ++i)
        sums[i] += static_cast<std::int32_t>(first[i] * static_cast<std::int32_t>(firstWeight) +
                                             second[i] * static_cast<std::int32_t>(secondWeight));
}

// The most source rows that one target row's taps span.
std::size_t rowSpan(const TapTable& rows) {
    std::size_t span = 1;
    for (std::size_t t = 0; t < rows.targets(); ++t) {
        const auto taps = rows.of(t);
        if (taps.empty())
            continue;
        const auto [low, high] =
            std::minmax_element(taps.begin(), taps.end(),
                                [](const Tap& a, const Tap& b) { return a.source < b.source; });
        span = std::max(span, static_cast<std::size_t>(high->source - low->source + 1));
    }
    return span;
}

// The horizontal sums of the source rows the vertical pass is at. The rows
// one target row needs are consecutive and only move down, so a few rows
// kept round-robin do, instead of the sums of the whole source.
class SummedRows {
public:
    SummedRows(const Bitmap& source, const Rect& area, const TapTable& columns,
               const TapTable& rows)
        : source_(source), area_(area), columns_(columns), rowSize_(columns.targets() * kChannels),
          line_(static_cast<std::size_t>(area.width())) {
        const std::size_t slots = rowSpan(rows);
        held_.assign(slots, -1);
        sums_.resize(rowSize_ * slots);
    }

    // Sums of area row y: window columns by blue, green, red, alpha.
    const std::int16_t* row(int y) {
        const std::size_t slot = static_cast<std::size_t>(y) % held_.size();
        std::int16_t* sums = &sums_[rowSize_ * slot];
        if (held_[slot] != y) {
            sumRow(area_.top + y, sums);
            held_[slot] = y;
        }
        return sums;
    }

    std::size_t rowSize() const { return rowSize_; }

private:
    // The 24- and 32-bit formats are summed straight from their rows; any
    // other format is read as pixels first.
    void sumRow(int y, std::int16_t* sums) {
        const PixelFormat format = source_.pixelFormat();
        const auto left = static_cast<std::size_t>(area_.left);
        if (format == PixelFormat::pf24bit) {
            sumColumns<3>(source_.scanLine(y).data() + 3 * left, columns_, sums);
            return;
        }
        if (isFourByteFormat(format)) {
            sumColumns<4>(source_.scanLine(y).data() + 4 * left, columns_, sums);
            return;
        }
        source_.readPixels(area_.left, y, line_);
        static_assert(sizeof(Rgba) == 4, "Rgba is read as blue, green, red, alpha bytes");
        sumColumns<4>(reinterpret_cast<const std::uint8_t*>(line_.data()), columns_, sums);
    }

    const Bitmap& source_;
    Rect area_;
    const TapTable& columns_;
    std::size_t rowSize_;
    std::vector<Rgba> line_;
    std::vector<int> held_; // area row in each slot, -1 for none yet
    std::vector<std::int16_t> sums_;
};

// The vertical pass of one target row: its taps' horizontal sums (rowOf
// gives them by source row) weighted and rounded to levels in out. sum is
// scratch of the row size.
template <typename RowOf>
void makeTargetRow(std::span<const Tap> taps, RowOf&& rowOf, bool withAlpha,
                   std::vector<std::int32_t>& sum, std::vector<Rgba>& out) {
    const auto level = [](std::int32_t value) {
        return static_cast<std::uint8_t>((value + (1 << (kRowShift - 1))) >> kRowShift);
    };
    std::fill(sum.begin(), sum.end(), 0);
    for (std::size_t k = 0; k < taps.size(); k += 2) {
        // An odd last tap goes with itself at weight 0.
        const Tap& second = k + 1 < taps.size() ? taps[k + 1] : Tap{taps[k].source, 0};
        const std::int16_t* firstRow = rowOf(taps[k].source);
        addRowPair(firstRow, taps[k].weight, rowOf(second.source), second.weight, sum);
    }
    for (std::size_t x = 0; x < out.size(); ++x) {
        const std::int32_t* pixel = &sum[x * kChannels];
        out[x] = Rgba{level(pixel[0]), level(pixel[1]), level(pixel[2]),
                      withAlpha ? level(pixel[3]) : std::uint8_t{0}};
    }
}

} // namespace

void halftoneRows(const Bitmap& source, const Rect& area, int width, int height, const Rect& window,
                  bool withAlpha, const StretchedRowSink& sink) {
    const TapTable columns = halftoneTaps(area.width(), width, window.left, window.right);
    const TapTable rows = halftoneTaps(area.height(), height, window.top, window.bottom);
    SummedRows summed(source, area, columns, rows);
    std::vector<std::int32_t> sum(summed.rowSize());
    std::vector<Rgba> out(columns.targets());
    for (std::size_t y = 0; y < rows.targets(); ++y) {
        makeTargetRow(
            rows.of(y), [&summed](int source) { return summed.row(source); }, withAlpha, sum, out);
        sink(static_cast<int>(y), out);
    }
}

// The horizontal sums of the last rowSpan source rows, kept round-robin:
// a target row is made when its last source row comes, and its first is
// then at most rowSpan - 1 rows back.
struct HalftoneReducer::State {
    State(int sourceWidth, int sourceHeight, int width, int height, int bytes, bool alpha,
          StretchedRowSink rowSink)
        : columns(halftoneTaps(sourceWidth, width, 0, width)),
          rows(halftoneTaps(sourceHeight, height, 0, height)), sourceWidth(sourceWidth),
          sourceHeight(sourceHeight), bytesPerPixel(bytes), withAlpha(alpha),
          sink(std::move(rowSink)), rowSize(columns.targets() * kChannels), slots(rowSpan(rows)),
          sums(rowSize * slots), sum(rowSize), out(columns.targets()) {
        lastSource.reserve(rows.targets());
        for (std::size_t t = 0; t < rows.targets(); ++t) {
            int last = -1;
            for (const Tap& tap : rows.of(t))
                last = std::max(last, tap.source);
            lastSource.push_back(last);
        }
    }

    std::int16_t* slotOf(int source) {
        return &sums[rowSize * (static_cast<std::size_t>(source) % slots)];
    }

    TapTable columns;
    TapTable rows;
    int sourceWidth;
    int sourceHeight;
    int bytesPerPixel;
    bool withAlpha;
    StretchedRowSink sink;
    std::size_t rowSize;
    std::size_t slots;
    std::vector<std::int16_t> sums;
    std::vector<std::int32_t> sum;
    std::vector<Rgba> out;
    std::vector<int> lastSource; // by target row: its last source row
    int taken = 0;               // source rows so far
    std::size_t made = 0;        // target rows so far
};

HalftoneReducer::HalftoneReducer(int sourceWidth, int sourceHeight, int width, int height,
                                 int bytesPerPixel, bool withAlpha, StretchedRowSink sink)
    : state_(std::make_unique<State>(sourceWidth, sourceHeight, width, height, bytesPerPixel,
                                     withAlpha, std::move(sink))) {}

HalftoneReducer::~HalftoneReducer() = default;

void HalftoneReducer::addRow(std::span<const std::uint8_t> row) {
    State& s = *state_;
    if (s.taken >= s.sourceHeight ||
        row.size() < static_cast<std::size_t>(s.sourceWidth) * static_cast<std::size_t>(s.bytesPerPixel))
        return;
    const int source = s.taken++;
    if (s.bytesPerPixel == 3)
        sumColumns<3>(row.data(), s.columns, s.slotOf(source));
    else
        sumColumns<4>(row.data(), s.columns, s.slotOf(source));
    while (s.made < s.rows.targets() && s.lastSource[s.made] <= source) {
        makeTargetRow(
            s.rows.of(s.made), [&s](int from) { return s.slotOf(from); }, s.withAlpha, s.sum, s.out);
        s.sink(static_cast<int>(s.made), s.out);
        ++s.made;
    }
}

bool HalftoneReducer::finished() const {
    return state_->made == state_->rows.targets();
}

} // namespace platform
