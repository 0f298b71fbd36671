#pragma once
// The flood fill's explicit stack of seeds: a fixed number of entries,
// allocated once and never grown, each a pixel position packed as
// x * 65536 + y (x and y as unsigned 16-bit numbers).

#include <cstdint>
#include <memory>
#include <optional>

namespace editor::core {

struct Seed {
    int x = 0;
    int y = 0;
};

class SeedStack {
public:
    static constexpr std::uint32_t kEntries = 4'194'304;

    SeedStack();

    // Fails when SeedTop is already kEntries - 1.
    bool PushSeed(int x, int y);
    // Nothing when the stack is empty.
    std::optional<Seed> PopSeed();
    void ClearSeeds() { SeedTop = 0; }
    bool empty() const { return SeedTop == 0; }

private:
    // Seeds occupy indices 1 .. SeedTop; 0 means empty.
    std::unique_ptr<std::uint32_t[]> entries_;
    std::uint32_t SeedTop = 0;
};

} // namespace editor::core
