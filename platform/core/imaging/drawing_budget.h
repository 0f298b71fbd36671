#pragma once
// How much drawing a caller lets one job do, counted in pixel visits: a
// pixel written, an edge looked at on a row, a step of a line. Work that
// costs more than a plain visit (a span's setup, sorting a row's
// crossings, a point of a curve) is counted at what it costs in visits.
// Drawing functions that take a budget spend from it before they do the
// work and stop as soon as it runs out, so a drawing never costs much more
// than its budget, however its input lies.

#include <cstdint>
#include <limits>

namespace platform {

class DrawingBudget {
public:
    explicit DrawingBudget(std::uint64_t visits) : left_(visits) {}

    static DrawingBudget unlimited() {
        return DrawingBudget(std::numeric_limits<std::uint64_t>::max());
    }

    // Takes visits from what is left. More than is left empties the budget
    // and gives false; every later spend gives false too.
    bool spend(std::uint64_t visits) {
        if (exhausted_ || visits > left_) {
            left_ = 0;
            exhausted_ = true;
            return false;
        }
        left_ -= visits;
        return true;
    }
    // The same for a cost worked out in floating point (clipped areas):
    // anything not finite or beyond what is left empties the budget.
    bool spendArea(double visits) {
        if (!(visits >= 0) || visits >= static_cast<double>(left_)) // NaN fails too
            return spend(std::numeric_limits<std::uint64_t>::max());
        return spend(static_cast<std::uint64_t>(visits));
    }

    bool exhausted() const { return exhausted_; }
    std::uint64_t left() const { return left_; }

private:
    std::uint64_t left_;
    bool exhausted_ = false;
};

} // namespace platform
