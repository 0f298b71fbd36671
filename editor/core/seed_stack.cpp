#include "editor/core/seed_stack.h"

namespace editor::core {

// Left uninitialised: only entries below SeedTop are ever read, and a
// zeroed 16 MiB would cost every editor window a pass over it.
SeedStack::SeedStack() : entries_(std::make_unique_for_overwrite<std::uint32_t[]>(kEntries)) {}

bool SeedStack::PushSeed(int x, int y) {
    if (SeedTop >= kEntries - 1)
        return false;
    ++SeedTop;
    entries_[SeedTop] = (static_cast<std::uint32_t>(x) & 0xFFFF) << 16 |
                        (static_cast<std::uint32_t>(y) & 0xFFFF);
    return true;
}

std::optional<Seed> SeedStack::PopSeed() {
    if (SeedTop < 1)
        return std::nullopt;
    const std::uint32_t entry = entries_[SeedTop];
    --SeedTop;
    return Seed{static_cast<int>(entry >> 16), static_cast<int>(entry & 0xFFFF)};
}

} // namespace editor::core
