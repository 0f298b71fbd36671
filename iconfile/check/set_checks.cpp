#include "iconfile/check/set_checks.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <map>
#include <set>
#include <tuple>

namespace iconfile::check {

namespace {

using enum FindingCode;

// Sizes the Windows shell draws icons at (lists, the taskbar, large icons,
// Explorer's largest views), and those browsers and web sites ask of a
// favicon.
constexpr std::array kShellSizes{16, 24, 32, 48, 256};
constexpr std::array kFaviconSizes{16, 32, 48};

bool larger(const IcoImageInfo& a, const IcoImageInfo& b) {
    const auto areaA = std::int64_t{a.width} * a.height;
    const auto areaB = std::int64_t{b.width} * b.height;
    if (areaA != areaB)
        return areaA > areaB;
    return a.bitCount > b.bitCount;
}

void checkMissing(std::span<const int> wanted, const std::set<int>& present, FindingCode code,
                  std::vector<Finding>& findings) {
    Finding missing(code);
    for (const int size : wanted)
        if (!present.contains(size))
            missing.sizes.push_back(size);
    if (!missing.sizes.empty())
        findings.push_back(std::move(missing));
}

} // namespace

std::vector<std::size_t> preferredOrder(std::span<const ReadImage> images) {
    std::vector<std::size_t> order(images.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) {
        return larger(images[a].info, images[b].info);
    });
    return order;
}

void checkImageSet(std::span<const ReadImage> images, bool cursor, std::vector<Finding>& findings) {
    std::map<std::tuple<int, int, int>, std::size_t> firstOfKind;
    for (const ReadImage& image : images) {
        const auto [first, isNew] = firstOfKind.try_emplace(
            {image.info.width, image.info.height, image.info.bitCount}, image.index);
        if (!isNew)
            findings.push_back(Finding(DuplicateImage, image.index,
                                       static_cast<std::int64_t>(first->second)));
    }
    if (images.empty())
        return;
    // GdkPixbuf skips a PNG-form image it meets after BMP-form ones and then
    // draws the wrong picture for the one it takes (wine's and Python's
    // icons show it); with the PNG-form image first it draws the right one.
    const std::size_t largest = preferredOrder(images).front();
    if (images[largest].info.pngForm && largest != 0 && !images.front().info.pngForm)
        findings.push_back(Finding(PngNotFirst, images[largest].index,
                                   static_cast<std::int64_t>(images.front().index)));
    if (cursor)
        return;
    std::set<int> square;
    for (const ReadImage& image : images)
        if (image.info.width == image.info.height)
            square.insert(image.info.width);
    checkMissing(kShellSizes, square, MissingShellSizes, findings);
    checkMissing(kFaviconSizes, square, MissingFaviconSizes, findings);
}

} // namespace iconfile::check
