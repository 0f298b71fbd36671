/*
 * Keeps the numbered places through which records refer to objects: creating fills the lowest free
 * one, and removing empties it for reuse.
 */
#include "platform/core/metafiles/metafile_objects.h"

#include "platform/core/metafiles/metafile_records.h"

#include <string>

namespace platform::wmf {

namespace {

MetafileFailure outside(std::uint16_t index) {
    return damaged("object " + std::to_string(index) + " lies outside the object table");
}

bool isFree(const Object& object) {
    return std::holds_alternative<std::monostate>(object);
}

} // namespace

MetafileResult<void> ObjectTable::create(Object object) {
    std::size_t place = neverTaken_;
    // Freed places all lie below neverTaken_, so they go first. With 0, 1 and 2 taken and 1
    // removed, the next object gets 1 and the one after it 3.
    if (!freed_.empty()) {
        place = freed_.top();
        freed_.pop();
    } else if (neverTaken_ < objects_.size()) {
        ++neverTaken_;
    } else {
        return damaged("the object table is full");
    }
    objects_[place] = std::move(object);
    return {};
}

MetafileResult<const Object*> ObjectTable::at(std::uint16_t index) const {
    if (index >= objects_.size())
        return outside(index);
    return &objects_[index];
}

MetafileResult<void> ObjectTable::remove(std::uint16_t index) {
    if (index >= objects_.size())
        return outside(index);
    // A place deleted twice, or never taken, is not freed again.
    if (!isFree(objects_[index])) {
        objects_[index] = std::monostate{};
        // Each free place may be in the heap only once; a second entry would hand the same place
        // to two objects.
        freed_.push(index);
    }
    return {};
}

} // namespace platform::wmf
