/*
 * Reads pictures through the picture registry and writes bitmaps as BMP files, telling each result
 * as an outcome. A path is first turned into bytes by readPictureFile, which caps the size; the
 * registry then decodes them as the format the caller names, and decodedOf turns its result or
 * fault into a DecodedPicture. The functions that take bytes join after the file step, so both
 * roads use the same importRequest. A failed step is handed back as it stands and the next one
 * does not run, so a conversion writes no target for a picture it could not read.
 */
#include "app/picture_conversion.h"

#include "iconfile/picture_registry.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "platform/core/files/files.h"
#include "platform/core/pictures/reduced_picture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace app {

namespace files = platform::files;
using platform::Bitmap;
using platform::PictureFormat;

namespace {

// No picture within the caps is stored in more bytes than this (a BMP at
// its largest, with room for its headers).
constexpr std::size_t kMaxPictureFileBytes =
    static_cast<std::size_t>(platform::kMaxPictureBytes) + (std::size_t{1} << 20);
// Shared by importRequest, editorSizeFor and editorPicture, so a picture reduced while it is read
// and one reduced afterwards keep to the same limit.
constexpr std::uint64_t kMaxEditorSide = 256;

PictureOutcome failure(PictureFailure kind, std::string detail, platform::PictureSize size = {}) {
    return PictureOutcome{kind, std::move(detail), size};
}

// On a failure the bitmap stays empty, so callers look at the outcome first. Only tooLarge carries
// the declared size along; a fault that is neither tooLarge nor damaged ends as unreadable.
DecodedPicture decodedOf(platform::PictureResult read) {
    if (read)
        return {PictureOutcome{}, std::move(read->colour)};
    const platform::PictureFault& fault = read.error();
    if (fault.kind == platform::PictureFailure::tooLarge)
        return {failure(PictureFailure::tooLarge, fault.detail, fault.size), {}};
    if (fault.kind == platform::PictureFailure::damaged)
        return {failure(PictureFailure::damaged, fault.detail), {}};
    return {failure(PictureFailure::unreadable, fault.detail), {}};
}

DecodedPicture readWith(const std::string& source, PictureFormat format, bool reduced) {
    const PictureBytes file = readPictureFile(source);
    if (!file.outcome.ok())
        return {file.outcome, {}};
    return decodedOf(
        iconfile::pictureRegistry().readAs(format, file.bytes, importRequest(reduced)));
}

} // namespace

PictureBytes readPictureFile(const std::string& path) {
    auto bytes = files::readFile(path, kMaxPictureFileBytes);
    if (!bytes) {
        // The size is asked for only once the read has failed, to tell a file over the cap from
        // one that cannot be read. With the error_code a missing file does not throw here; the
        // read's own message is then reported.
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
    // A file shorter than the buffer makes read() fail, but gcount() still tells how much arrived:
    // a file of 10 bytes gives a head of 10, and one that cannot be opened gives an empty head.
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return head;
}

platform::PictureRequest importRequest(bool reduced) {
    platform::PictureRequest request;
    request.flattenPngWithoutAlpha = true;
    request.gifFrame = 0;
    if (reduced)
        request.reduceTo = platform::PictureSize{kMaxEditorSide, kMaxEditorSide};
    return request;
}

DecodedPicture convertedPicture(std::span<const std::uint8_t> bytes, PictureFormat format) {
    return decodedOf(iconfile::pictureRegistry().readAs(format, bytes, importRequest(false)));
}

DecodedPicture readConvertedPicture(const std::string& source, PictureFormat format) {
    return readWith(source, format, false);
}

DecodedPicture editorPictureOf(std::span<const std::uint8_t> bytes, PictureFormat format) {
    return decodedOf(iconfile::pictureRegistry().readAs(format, bytes, importRequest(true)));
}

DecodedPicture readEditorPicture(const std::string& source, PictureFormat format) {
    return readWith(source, format, true);
}

PictureOutcome writeBmpFile(const Bitmap& bitmap, const std::string& target) {
    if (auto written = files::writeFileAtomically(target, platform::encodeBmp(bitmap)); !written)
        return failure(PictureFailure::cannotWrite, written.error().message);
    return {};
}

namespace {

PictureOutcome convert(const std::string& source, const std::string& target, PictureFormat format) {
    const DecodedPicture picture = readConvertedPicture(source, format);
    // The source has been read and decoded in full by now, so source and target may name the same
    // file, and a failure leaves the target untouched.
    if (!picture.outcome.ok())
        return picture.outcome;
    return writeBmpFile(picture.bitmap, target);
}

} // namespace

PictureOutcome ConvertWmfToBmp(const std::string& source, const std::string& target) {
    return convert(source, target, PictureFormat::wmf);
}

PictureOutcome ConvertJpegToBmp(const std::string& source, const std::string& target) {
    return convert(source, target, PictureFormat::jpeg);
}

PictureOutcome ConvertPngToBmp(const std::string& source, const std::string& target) {
    return convert(source, target, PictureFormat::png);
}

// Works out the size alone, without a bitmap: 600 x 100 becomes 256 x 100, since the sides do not
// share one scale.
platform::PictureSize editorSizeFor(std::uint64_t width, std::uint64_t height) {
    return platform::reducedSizeOf({width, height}, {kMaxEditorSide, kMaxEditorSide});
}

Bitmap editorPicture(const Bitmap& source) {
    return platform::reducedPicture(source, {kMaxEditorSide, kMaxEditorSide});
}

} // namespace app
