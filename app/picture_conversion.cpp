#include "app/picture_conversion.h"

#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/imaging/canvas.h"
#include "platform/core/files/files.h"
#include "platform/core/imaging/halftone.h"
#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/codecs/png/png_codec.h"
#include "platform/core/imaging/stretch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace app {

namespace files = platform::files;
using platform::Bitmap;
using platform::PictureFormat;
using platform::PixelFormat;

namespace {

// No picture within the caps is stored in more bytes than this (a BMP at
// its largest, with room for its headers).
constexpr std::size_t kMaxPictureFileBytes =
    static_cast<std::size_t>(platform::kMaxPictureBytes) + (std::size_t{1} << 20);
constexpr int kMaxEditorSide = 256;
constexpr platform::ColorRef kPngBackground = 0xFFFFFE;

PictureOutcome failure(PictureFailure kind, std::string detail, platform::PictureSize size = {}) {
    return PictureOutcome{kind, std::move(detail), size};
}

// The declared size when it is beyond the caps at the bits per pixel the
// reader produces (a BMP at its largest; its reader checks the exact
// one); zero sides otherwise or when the header says nothing.
platform::PictureSize oversizeOf(std::span<const std::uint8_t> bytes, PictureFormat format) {
    std::optional<platform::PictureSize> size;
    int bits = 32;
    if (format == PictureFormat::png) {
        if (auto header = platform::readPngHeader(bytes))
            size = platform::PictureSize{static_cast<std::uint64_t>(header->width),
                                         static_cast<std::uint64_t>(header->height)};
    } else if (format == PictureFormat::jpeg) {
        bits = 24;
        if (auto read = platform::readJpegSize(bytes))
            size = *read;
    } else if (format == PictureFormat::bmp) {
        if (auto read = platform::readBmpSize(bytes))
            size = *read;
    }
    if (size && !platform::fitsPictureLimits(size->width, size->height, bits))
        return *size;
    return {};
}

} // namespace

PictureBytes readPictureFile(const std::string& path) {
    auto bytes = files::readFile(path, kMaxPictureFileBytes);
    if (!bytes) {
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!error && size > kMaxPictureFileBytes)
            return {failure(PictureFailure::tooLarge, "the file is too large"), {}};
        return {failure(PictureFailure::unreadable, bytes.error().message), {}};
    }
    return {PictureOutcome{}, std::move(*bytes)};
}

std::vector<std::uint8_t> fileHead(const std::string& path) {
    if (!files::fileExists(path))
        return {};
    std::ifstream file(path, std::ios::binary);
    std::vector<std::uint8_t> head(std::size_t{64} << 10);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return head;
}

namespace {

const platform::Rgba kPngBackgroundPixel{platform::blueOf(kPngBackground),
                                         platform::greenOf(kPngBackground),
                                         platform::redOf(kPngBackground), 0};

std::uint8_t blend(unsigned over, unsigned under, unsigned alpha) {
    return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
}

} // namespace

DecodedPicture pngPicture(std::span<const std::uint8_t> bytes) {
    auto header = platform::readPngHeader(bytes);
    auto decoded = platform::decodePng(bytes);
    if (!header || !decoded)
        return {failure(PictureFailure::unreadable,
                        (!header ? header.error() : decoded.error()).message),
                {}};
    if (header->colourType == 6)
        return {PictureOutcome{}, std::move(*decoded)};
    // Every other PNG is drawn over the near-white background, its
    // transparency blended in.
    const Bitmap& png = *decoded;
    Bitmap flat(png.width(), png.height(), PixelFormat::pf24bit);
    const platform::Rgba& background = kPngBackgroundPixel;
    std::vector<platform::Rgba> row(static_cast<std::size_t>(png.width()));
    for (int y = 0; y < png.height(); ++y) {
        png.readPixels(0, y, row);
        for (auto& p : row)
            p = {blend(p.blue, background.blue, p.alpha), blend(p.green, background.green, p.alpha),
                 blend(p.red, background.red, p.alpha), 0};
        flat.writePixels(0, y, row);
    }
    return {PictureOutcome{}, std::move(flat)};
}

DecodedPicture decodePicture(std::span<const std::uint8_t> bytes, PictureFormat format,
                             const platform::MetafileTextPainter& text) {
    if (const auto size = oversizeOf(bytes, format); size.width != 0)
        return {failure(PictureFailure::tooLarge, "the picture is too large", size), {}};
    platform::Expected<Bitmap> decoded = platform::makeError("not a picture");
    switch (format) {
    case PictureFormat::png:
        return pngPicture(bytes);
    case PictureFormat::jpeg:
        decoded = platform::decodeJpeg(bytes);
        break;
    case PictureFormat::bmp:
        decoded = platform::decodeBmp(bytes);
        break;
    case PictureFormat::wmf: {
        auto drawn = platform::renderMetafile(bytes, text);
        if (!drawn)
            return {failure(PictureFailure::unreadable, drawn.error().message), {}};
        return {PictureOutcome{}, std::move(*drawn)};
    }
    default:
        break;
    }
    if (!decoded)
        return {failure(PictureFailure::unreadable, decoded.error().message), {}};
    return {PictureOutcome{}, std::move(*decoded)};
}

PictureOutcome writeBmpFile(const Bitmap& bitmap, const std::string& target) {
    if (auto written = files::writeFileAtomically(target, platform::encodeBmp(bitmap)); !written)
        return failure(PictureFailure::cannotWrite, written.error().message);
    return {};
}

namespace {

PictureOutcome convert(const std::string& source, const std::string& target, PictureFormat format,
                       const platform::MetafileTextPainter& text = {}) {
    const DecodedPicture picture = readPicture(source, format, text);
    if (!picture.outcome.ok())
        return picture.outcome;
    return writeBmpFile(picture.bitmap, target);
}

} // namespace

DecodedPicture readPicture(const std::string& source, PictureFormat format,
                           const platform::MetafileTextPainter& text) {
    const PictureBytes file = readPictureFile(source);
    if (!file.outcome.ok())
        return {file.outcome, {}};
    return decodePicture(file.bytes, format, text);
}

PictureOutcome ConvertWmfToBmp(const std::string& source, const std::string& target,
                               const platform::MetafileTextPainter& text) {
    return convert(source, target, PictureFormat::wmf, text);
}

PictureOutcome ConvertJpegToBmp(const std::string& source, const std::string& target) {
    return convert(source, target, PictureFormat::jpeg);
}

PictureOutcome ConvertPngToBmp(const std::string& source, const std::string& target) {
    return convert(source, target, PictureFormat::png);
}

platform::PictureSize editorSizeFor(std::uint64_t width, std::uint64_t height) {
    const auto side = static_cast<std::uint64_t>(kMaxEditorSide);
    return {std::min(width, side), std::min(height, side)};
}

Bitmap editorPicture(const Bitmap& source) {
    const int width = std::min(source.width(), kMaxEditorSide);
    const int height = std::min(source.height(), kMaxEditorSide);
    Bitmap target(width, height, PixelFormat::pf32bit);
    platform::stretchBlt(target, platform::boundsOf(target), source, platform::boundsOf(source),
                         platform::StretchMode::HALFTONE);
    // The alpha bytes: nearest neighbour from a 32-bit source, 0 otherwise.
    const bool withAlpha = source.pixelFormat() == PixelFormat::pf32bit;
    for (int i = 0; i < height; ++i) {
        const int sourceRow =
            static_cast<int>(static_cast<long long>(source.height()) * i / height);
        const auto from = source.scanLine(sourceRow);
        auto to = target.scanLine(i);
        for (int j = 0; j < width; ++j) {
            const auto sourceColumn =
                static_cast<std::size_t>(static_cast<long long>(source.width()) * j / width);
            to[4 * static_cast<std::size_t>(j) + 3] = withAlpha ? from[4 * sourceColumn + 3] : 0;
        }
    }
    return target;
}

namespace {

// The editor's picture built from rows as a reader hands them out: each
// row (flattened first where the picture is) goes into the halftone
// stretch, and its alpha, when kept, is sampled into the rows that take
// theirs from it, exactly as editorPicture does with the whole picture.
class EditorPictureRows final : public platform::PictureRowSink {
public:
    // flatten: drawn over the PNG background (the alpha then 0, as from a
    // 24-bit picture); keepAlpha: the alpha sampled by nearest neighbour.
    EditorPictureRows(bool flatten, bool keepAlpha) : flatten_(flatten), keepAlpha_(keepAlpha) {}

    void begin(int width, int height) override {
        const auto size = editorSizeFor(static_cast<std::uint64_t>(width),
                                        static_cast<std::uint64_t>(height));
        sourceWidth_ = width;
        sourceHeight_ = height;
        picture_ = Bitmap(static_cast<int>(size.width), static_cast<int>(size.height),
                          PixelFormat::pf32bit);
        reducer_ = std::make_unique<platform::HalftoneReducer>(
            width, height, picture_.width(), picture_.height(), 4, false,
            [this](int y, std::span<const platform::Rgba> row) { putColours(y, row); });
        if (flatten_)
            flat_.resize(static_cast<std::size_t>(width) * 4);
    }

    void row(int y, std::span<const std::uint8_t> pixels) override {
        if (!reducer_)
            return;
        if (keepAlpha_)
            sampleAlpha(y, pixels);
        if (!flatten_) {
            reducer_->addRow(pixels);
            return;
        }
        const platform::Rgba& under = kPngBackgroundPixel;
        for (std::size_t i = 0; i + 3 < flat_.size() && i + 3 < pixels.size(); i += 4) {
            const unsigned alpha = pixels[i + 3];
            flat_[i] = blend(pixels[i], under.blue, alpha);
            flat_[i + 1] = blend(pixels[i + 1], under.green, alpha);
            flat_[i + 2] = blend(pixels[i + 2], under.red, alpha);
            flat_[i + 3] = 0;
        }
        reducer_->addRow(flat_);
    }

    bool complete() const { return reducer_ && reducer_->finished(); }
    Bitmap take() { return std::move(picture_); }

private:
    void putColours(int y, std::span<const platform::Rgba> row) {
        auto to = picture_.scanLine(y);
        for (std::size_t x = 0; x < row.size(); ++x) {
            to[4 * x] = row[x].blue;
            to[4 * x + 1] = row[x].green;
            to[4 * x + 2] = row[x].red;
        }
    }

    // Target row i takes its alpha from source row sh * i / th, column j
    // from source column sw * j / tw; the target is never taller than the
    // source, so each source row serves at most one target row.
    void sampleAlpha(int y, std::span<const std::uint8_t> pixels) {
        const int height = picture_.height();
        const int width = picture_.width();
        while (nextAlphaRow_ < height &&
               static_cast<long long>(sourceHeight_) * nextAlphaRow_ / height <= y) {
            if (static_cast<long long>(sourceHeight_) * nextAlphaRow_ / height == y) {
                auto to = picture_.scanLine(nextAlphaRow_);
                for (int j = 0; j < width; ++j) {
                    const auto column = static_cast<std::size_t>(
                        static_cast<long long>(sourceWidth_) * j / width);
                    to[4 * static_cast<std::size_t>(j) + 3] = pixels[4 * column + 3];
                }
            }
            ++nextAlphaRow_;
        }
    }

    bool flatten_;
    bool keepAlpha_;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    int nextAlphaRow_ = 0;
    Bitmap picture_;
    std::unique_ptr<platform::HalftoneReducer> reducer_;
    std::vector<std::uint8_t> flat_;
};

DecodedPicture fromRows(const platform::Expected<void>& read, EditorPictureRows& rows) {
    if (!read)
        return {failure(PictureFailure::unreadable, read.error().message), {}};
    if (!rows.complete())
        return {failure(PictureFailure::unreadable, "the picture ended early"), {}};
    return {PictureOutcome{}, rows.take()};
}

} // namespace

DecodedPicture editorPictureOf(std::span<const std::uint8_t> bytes, PictureFormat format,
                               const platform::MetafileTextPainter& text) {
    if (const auto size = oversizeOf(bytes, format); size.width != 0)
        return {failure(PictureFailure::tooLarge, "the picture is too large", size), {}};
    if (format == PictureFormat::png) {
        auto header = platform::readPngHeader(bytes);
        if (!header)
            return {failure(PictureFailure::unreadable, header.error().message), {}};
        const bool withAlpha = header->colourType == 6;
        EditorPictureRows rows(!withAlpha, withAlpha);
        return fromRows(platform::readPngRows(bytes, rows), rows);
    }
    if (format == PictureFormat::jpeg) {
        auto size = platform::readJpegSize(bytes);
        if (!size)
            return {failure(PictureFailure::unreadable, size.error().message), {}};
        const auto target = editorSizeFor(size->width, size->height);
        EditorPictureRows rows(false, false);
        return fromRows(platform::readJpegRows(bytes, static_cast<int>(target.width),
                                               static_cast<int>(target.height), rows),
                        rows);
    }
    DecodedPicture decoded = decodePicture(bytes, format, text);
    if (!decoded.outcome.ok())
        return decoded;
    return {PictureOutcome{}, editorPicture(decoded.bitmap)};
}

DecodedPicture readEditorPicture(const std::string& source, PictureFormat format,
                                 const platform::MetafileTextPainter& text) {
    const PictureBytes file = readPictureFile(source);
    if (!file.outcome.ok())
        return {file.outcome, {}};
    return editorPictureOf(file.bytes, format, text);
}

} // namespace app
