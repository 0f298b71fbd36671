// Reading JPEG files over libjpeg-turbo into 24-bit bitmaps.

#include "platform/core/jpeg_codec.h"
#include "platform/core/picture_limits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <string>

namespace platform {

namespace {

constexpr JDIMENSION kMaxSide = 32768;
// Flat blocks cost a few bits each and progressive end-of-band runs less, so
// the ratio is generous; it only stops tiny files claiming huge pictures.
constexpr std::uint64_t kPixelsPerByte = 4096;
constexpr std::uint64_t kFreePixels = std::uint64_t{1} << 20;
constexpr int kMaxScans = 500;
// libjpeg's own buffers (a progressive file keeps every coefficient of the
// picture) stay within the same cap as the picture; past it libjpeg asks for
// a backing store, which it does not have, and fails before allocating.
constexpr long kMaxWorkingMemory = static_cast<long>(kMaxPictureBytes);

// Everything libjpeg touches, in one C-style block owned by the caller.
struct JpegState {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
    bool created = false;
};

[[noreturn]] void onError(j_common_ptr info) {
    auto* state = static_cast<JpegState*>(info->client_data);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

// Warnings (corrupt data, premature end) are not fatal: the picture loads.
void onMessage(j_common_ptr, int) {}

// Progressive files can carry thousands of tiny scans to make decoding crawl.
void onProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > kMaxScans) {
        auto* state = static_cast<JpegState*>(info->client_data);
        std::snprintf(state->message, sizeof state->message, "too many scans");
        std::longjmp(state->jump, 1);
    }
}

// C-style on purpose: setjmp lives here, and nothing with a destructor does.
bool readHeader(JpegState* state, const std::uint8_t* data, std::size_t size) {
    if (setjmp(state->jump))
        return false;
    state->info.err = jpeg_std_error(&state->errors);
    state->errors.error_exit = onError;
    state->errors.emit_message = onMessage;
    state->info.client_data = state;
    jpeg_create_decompress(&state->info);
    state->created = true;
    state->info.mem->max_memory_to_use = kMaxWorkingMemory;
    state->progress.progress_monitor = onProgress;
    state->info.progress = &state->progress;
    jpeg_mem_src(&state->info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&state->info, TRUE);
    const J_COLOR_SPACE space = state->info.jpeg_color_space;
    state->info.out_color_space = (space == JCS_CMYK || space == JCS_YCCK) ? JCS_CMYK : JCS_EXT_BGR;
    return true;
}

// C-style for the same reason. rows[y] receives row y as blue, green, red;
// cmykRow holds one row of four samples for CMYK files.
bool readRows(JpegState* state, std::uint8_t** rows, std::uint8_t* cmykRow) {
    if (setjmp(state->jump))
        return false;
    jpeg_start_decompress(&state->info);
    const bool cmyk = state->info.out_color_space == JCS_CMYK;
    // Adobe writes CMYK inverted (0 = full ink); other writers do not.
    const bool inverted = state->info.saw_Adobe_marker;
    while (state->info.output_scanline < state->info.output_height) {
        std::uint8_t* target = rows[state->info.output_scanline];
        JSAMPROW row = cmyk ? cmykRow : target;
        if (jpeg_read_scanlines(&state->info, &row, 1) != 1)
            break;
        if (!cmyk)
            continue;
        for (JDIMENSION x = 0; x < state->info.output_width; ++x) {
            unsigned ink[4];
            for (int i = 0; i < 4; ++i)
                ink[i] = inverted ? cmykRow[4 * x + i] : 255u - cmykRow[4 * x + i];
            // ink now holds 255 - ink coverage per channel: the light left.
            target[3 * x] = static_cast<std::uint8_t>(ink[2] * ink[3] / 255);
            target[3 * x + 1] = static_cast<std::uint8_t>(ink[1] * ink[3] / 255);
            target[3 * x + 2] = static_cast<std::uint8_t>(ink[0] * ink[3] / 255);
        }
    }
    jpeg_abort_decompress(&state->info);
    return true;
}

class JpegOwner {
public:
    JpegState state;
    ~JpegOwner() {
        if (state.created)
            jpeg_destroy_decompress(&state.info);
    }
};

Error fail(const std::string& message) {
    return makeError("JPEG: " + message);
}

} // namespace

Expected<PictureSize> readJpegSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return fail("the data does not start with a JPEG marker");
    JpegOwner owner;
    if (!readHeader(&owner.state, bytes.data(), bytes.size()))
        return fail(owner.state.message);
    return PictureSize{owner.state.info.image_width, owner.state.info.image_height};
}

Expected<Bitmap> decodeJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return fail("the data does not start with a JPEG marker");
    JpegOwner owner;
    JpegState& state = owner.state;
    if (!readHeader(&state, bytes.data(), bytes.size()))
        return fail(state.message);
    const std::uint64_t width = state.info.image_width;
    const std::uint64_t height = state.info.image_height;
    if (width == 0 || height == 0)
        return fail("unsupported picture size " + pictureSizeText(width, height));
    if (width > kMaxSide || height > kMaxSide || !fitsPictureLimits(width, height, 24))
        return fail("the picture is too large (" + pictureSizeText(width, height) + ")");
    if (width * height > std::max(kFreePixels, kPixelsPerByte * bytes.size()))
        return fail("the picture is larger than its data can hold");

    Bitmap bitmap(static_cast<int>(width), static_cast<int>(height), PixelFormat::pf24bit);
    std::vector<std::uint8_t*> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = bitmap.scanLine(static_cast<int>(y)).data();
    std::vector<std::uint8_t> cmykRow(static_cast<std::size_t>(width) * 4);
    if (!readRows(&state, rows.data(), cmykRow.data()))
        return fail(state.message);
    return bitmap;
}

} // namespace platform
