/*
 * Holds a GIF as its raw bytes plus a frame index and decodes pixels only on request. Both public
 * loaders end in load(), which replaces the whole object, so bytes_ and index_ always come from
 * the same load. The frame getters read through that pair.
 */
#include "gifpicker/gif_picture.h"

#include "platform/core/files/files.h"
#include "platform/core/pictures/picture_limits.h"

namespace gifpicker {

namespace {

// A GIF within the caps is far smaller than this.
constexpr std::size_t kMaxFileBytes = static_cast<std::size_t>(platform::kMaxPictureBytes);

} // namespace

platform::Expected<void> GifPicture::LoadFromFile(const std::string& fileName) {
    auto bytes = platform::files::readFile(fileName, kMaxFileBytes);
    if (!bytes) {
        *this = GifPicture{};
        return bytes.error();
    }
    return load(std::move(*bytes));
}

platform::Expected<void> GifPicture::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    // Copied, because frames are decoded from these bytes after the caller's span may be gone.
    return load(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

platform::Expected<void> GifPicture::load(std::vector<std::uint8_t> bytes) {
    *this = GifPicture{};
    auto index = platform::indexGifFrames(bytes);
    if (!index)
        return index.error();
    // Members are set only once indexing has succeeded, so a failed load leaves Count() at 0.
    bytes_ = std::move(bytes);
    index_ = std::move(*index);
    width_ = index_.screenWidth;
    height_ = index_.screenHeight;
    return {};
}

platform::Bitmap GifPicture::Bitmap(int i) const {
    return Rows(i, 0, frameHeight(i));
}

platform::Bitmap GifPicture::Rows(int i, int first, int count) const {
    // at() throws for an i outside the index; a negative i turns into a huge size_t and throws
    // too.
    return platform::gifFrameRows(bytes_, index_.frames.at(static_cast<std::size_t>(i)), first,
                                  count);
}

int GifPicture::frameWidth(int i) const {
    return index_.frames.at(static_cast<std::size_t>(i)).width;
}

int GifPicture::frameHeight(int i) const {
    return index_.frames.at(static_cast<std::size_t>(i)).height;
}

} // namespace gifpicker
