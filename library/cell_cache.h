#pragma once
// The sheet's drawn icons (library/drawn_icon.h), one per part file, kept
// from one full drawing to the next: a move, a delete, an add or a resize
// redraws the sheet without loading and shrinking every icon again. An
// entry is known by the part file's path, size and modification time, so a
// file that changed is drawn afresh. Qt-free.

#include "platform/core/imaging/bitmap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace library {

class CellCache {
public:
    // The part file's icon as its cell shows it, loaded and drawn on a miss;
    // null when the file does not load as an icon (its cell stays blank).
    std::shared_ptr<const platform::Bitmap> drawnIcon(const std::string& partFile);

    // Forgets every part file not in the list (deleted ones, a new source).
    void keepOnly(const std::vector<std::string>& partFiles);

    std::size_t size() const { return entries_.size(); }
    // Loads and drawings since construction (misses).
    int drawings() const { return drawings_; }

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t modified = 0; // nanoseconds
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    // Size and modification time; none for a file that is not there.
    static std::optional<Stamp> stampOf(const std::string& path);

    struct Entry {
        Stamp stamp;
        std::shared_ptr<const platform::Bitmap> icon;
    };

    std::unordered_map<std::string, Entry> entries_;
    int drawings_ = 0;
};

} // namespace library
