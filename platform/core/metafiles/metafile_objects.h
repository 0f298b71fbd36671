#pragma once
// The object table of a metafile as it plays: a fixed number of places
// (the header's object count); a new object takes the lowest free place,
// as the device context hands them out, and deleting frees it again. The
// free places below the highest ever taken are kept in a heap, so making
// and deleting objects costs the logarithm of the table's size, never a
// search through it.

#include "platform/core/metafiles/metafile.h"
#include "platform/core/metafiles/metafile_state.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace platform::wmf {

class ObjectTable {
public:
    explicit ObjectTable(std::size_t places) : objects_(places) {}

    // Puts object in the lowest free place; fails when there is none.
    MetafileResult<void> create(Object object);
    // The object at index (empty when the place is free); fails for an
    // index outside the table.
    MetafileResult<const Object*> at(std::uint16_t index) const;
    // Frees the place at index; fails for an index outside the table.
    MetafileResult<void> remove(std::uint16_t index);

private:
    std::vector<Object> objects_;
    std::size_t neverTaken_ = 0; // every place from here on has never held an object
    std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> freed_;
};

} // namespace platform::wmf
