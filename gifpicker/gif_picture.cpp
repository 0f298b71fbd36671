#include "gifpicker/gif_picture.h"

#include "platform/core/files.h"
#include "platform/core/picture_limits.h"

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
    return LoadFromBytes(*bytes);
}

platform::Expected<void> GifPicture::LoadFromBytes(std::span<const std::uint8_t> bytes) {
    *this = GifPicture{};
    auto frames = platform::decodeGifFrames(bytes);
    if (!frames)
        return frames.error();
    frames_ = std::move(*frames);
    width_ = frames_.front().screenWidth;
    height_ = frames_.front().screenHeight;
    return {};
}

platform::Bitmap GifPicture::Bitmap(int i) const {
    return platform::gifFrameBitmap(frames_.at(static_cast<std::size_t>(i)));
}

int GifPicture::frameWidth(int i) const {
    return frames_.at(static_cast<std::size_t>(i)).bitmap.width();
}

int GifPicture::frameHeight(int i) const {
    return frames_.at(static_cast<std::size_t>(i)).bitmap.height();
}

} // namespace gifpicker
