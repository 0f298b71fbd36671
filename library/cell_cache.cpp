/*
 * Answers each request by comparing the file's present stamp with the stored one, so a hit costs a
 * stat and no load. Bitmaps are shared, and one already handed out lives on after its entry is
 * replaced or dropped.
 */
#include "library/cell_cache.h"

#include "library/drawn_icon.h"
#include "iconfile/icon_loading.h"

#include <sys/stat.h>
#include <unordered_set>

namespace library {

std::shared_ptr<const platform::Bitmap> CellCache::drawnIcon(const std::string& partFile) {
    // Taken before the load: a file whose stamp changes meanwhile is stored under the old one and
    // so misses next time.
    const auto stamp = stampOf(partFile);
    if (!stamp) {
        entries_.erase(partFile);
        return nullptr;
    }
    const auto known = entries_.find(partFile);
    if (known != entries_.end() && known->second.stamp == *stamp)
        return known->second.icon;

    ++drawings_;
    std::shared_ptr<const platform::Bitmap> drawn;
    {
        // Only one icon is held at a time.
        const auto icon = iconfile::loadIconFromFile(partFile);
        if (icon && !icon->empty())
            drawn = std::make_shared<const platform::Bitmap>(library::drawnIcon(*icon));
    }
    // A failed load is stored as null too, so it is not tried again while the stamp stays the
    // same.
    entries_.insert_or_assign(partFile, Entry{*stamp, drawn});
    return drawn;
}

std::optional<CellCache::Stamp> CellCache::stampOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return Stamp{static_cast<std::uintmax_t>(status.st_size),
                 static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                     status.st_mtim.tv_nsec};
}

void CellCache::keepOnly(const std::vector<std::string>& partFiles) {
    const std::unordered_set<std::string> listed(partFiles.begin(), partFiles.end());
    std::erase_if(entries_, [&](const auto& entry) { return !listed.contains(entry.first); });
}

} // namespace library
