// Reading JPEG files over libjpeg-turbo into 24-bit bitmaps.

#include "platform/core/codecs/jpeg/jpeg_codec.h"
#include "platform/core/pictures/picture_limits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
#include <string>
#include <vector>

namespace platform {

namespace {

constexpr JDIMENSION kMaxSide = 32768;
// Flat blocks cost a few bits each and progressive end-of-band runs less, so
// the ratio is generous; it only stops tiny files claiming huge pictures.
constexpr std::uint64_t kPixelsPerByte = 4096;
constexpr std::uint64_t kFreePixels = std::uint64_t{1} << 20;
constexpr int kMaxScans = 500;
// Every scan of a progressive file passes over all of the picture's
// coefficients, so the scans are also capped by what they cost together:
// a 24-megapixel photo in the encoders' usual ten scans is far inside.
constexpr std::uint64_t kMaxScanPixels = std::uint64_t{1} << 30;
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
    J_COLOR_SPACE rgbSpace = JCS_EXT_BGR; // what colour pictures are read as
    bool damaged = false; // libjpeg warned of cut-off or corrupt picture data

};

[[noreturn]] void onError(j_common_ptr info) {
    auto* state = static_cast<JpegState*>(info->client_data);
    (*info->err->format_message)(info, state->message);
    std::longjmp(state->jump, 1);
}

// libjpeg goes on past cut-off or corrupt picture data, filling in grey;
// those warnings mark the picture as damaged. Others (stray bytes between
// segments, which cameras write) are not about the picture.
void onMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return; // trace messages
    const int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
        code == JWRN_MUST_RESYNC || code == JWRN_BOGUS_PROGRESSION) {
        auto* state = static_cast<JpegState*>(info->client_data);
        if (!state->damaged)
            (*info->err->format_message)(info, state->message);
        state->damaged = true;
    }
}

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
// Colour pictures are read as state->rgbSpace, CMYK files stay CMYK.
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
    state->info.out_color_space = (space == JCS_CMYK || space == JCS_YCCK) ? JCS_CMYK : state->rgbSpace;
    return true;
}

// C-style for the same reason: starts decoding at scale eighths.
bool startDecompress(JpegState* state, int scale) {
    if (setjmp(state->jump))
        return false;
    state->info.scale_num = static_cast<unsigned>(scale);
    state->info.scale_denom = 8;
    jpeg_start_decompress(&state->info);
    return true;
}

// C-style for the same reason: the next row into row; -1 on an error, else
// the rows read (0 when libjpeg has none left to give).
int readScanline(JpegState* state, JSAMPROW row) {
    if (setjmp(state->jump))
        return -1;
    return static_cast<int>(jpeg_read_scanlines(&state->info, &row, 1));
}

class JpegOwner {
public:
    JpegState state;
    JpegOwner() = default;
    JpegOwner(const JpegOwner&) = delete;
    JpegOwner& operator=(const JpegOwner&) = delete;
    ~JpegOwner() {
        if (state.created)
            jpeg_destroy_decompress(&state.info);
    }
};

Error fail(const std::string& message) {
    return makeError("JPEG: " + message);
}

// The scans of the file (its start-of-scan markers), counted by walking its
// segments and skipping the coded data between them, without decoding any.
std::uint64_t countScans(std::span<const std::uint8_t> bytes) {
    std::uint64_t scans = 0;
    std::size_t at = 2; // after the start-of-image marker
    while (at + 1 < bytes.size()) {
        if (bytes[at] != 0xFF) {
            ++at; // coded data
            continue;
        }
        const std::uint8_t marker = bytes[at + 1];
        // Stuffed zero, fill byte, restart markers: still coded data.
        if (marker == 0x00 || marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9)
            break; // end of image
        if (at + 3 >= bytes.size())
            break;
        const std::size_t length = std::size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (marker == 0xDA)
            ++scans;
        at += 2 + length; // the segment; coded data follows a scan's header
    }
    return scans;
}

// One JPEG being read, rows of pixelBytes (3 or 4) bytes a pixel, blue
// first; a fourth byte is 255.
class JpegReader {
public:
    explicit JpegReader(int pixelBytes) : pixelBytes_(pixelBytes) {}

    // The headers, and the picture's size checked against the caps.
    Expected<void> open(std::span<const std::uint8_t> bytes) {
        if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
            return fail("the data does not start with a JPEG marker");
        owner_.state.rgbSpace = pixelBytes_ == 4 ? JCS_EXT_BGRX : JCS_EXT_BGR;
        if (!readHeader(&owner_.state, bytes.data(), bytes.size()))
            return fail(owner_.state.message);
        const std::uint64_t w = width();
        const std::uint64_t h = height();
        if (w == 0 || h == 0)
            return fail("unsupported picture size " + pictureSizeText(w, h));
        if (w > kMaxSide || h > kMaxSide)
            return fail("the picture is too large (" + pictureSizeText(w, h) + ")");
        if (w * h > std::max(kFreePixels, kPixelsPerByte * bytes.size()))
            return fail("the picture is larger than its data can hold");
        if (owner_.state.info.progressive_mode) {
            const std::uint64_t scans = countScans(bytes);
            if (scans > static_cast<std::uint64_t>(kMaxScans) || scans * w * h > kMaxScanPixels)
                return fail("too many scans (" + std::to_string(scans) + ") for a " +
                            pictureSizeText(w, h) + " picture");
        }
        return {};
    }

    std::uint64_t width() const { return owner_.state.info.image_width; }
    std::uint64_t height() const { return owner_.state.info.image_height; }

    // Decoding at scale eighths; the caps hold for the picture at that
    // scale, which is what is allocated.
    Expected<void> start(int scale) {
        const PictureSize scaled = jpegScaledSize({width(), height()}, scale);
        if (!fitsPictureLimits(scaled.width, scaled.height, 24))
            return fail("the picture is too large (" + pictureSizeText(width(), height()) + ")");
        if (!startDecompress(&owner_.state, scale))
            return fail(owner_.state.message);
        if (owner_.state.damaged)
            return damagedData();
        cmyk_ = owner_.state.info.out_color_space == JCS_CMYK;
        if (cmyk_)
            cmykRow_.resize(static_cast<std::size_t>(outputWidth()) * 4);
        return {};
    }

    int outputWidth() const { return static_cast<int>(owner_.state.info.output_width); }
    int outputHeight() const { return static_cast<int>(owner_.state.info.output_height); }

    // The next row into target; false when libjpeg gives no more (the rest
    // of the picture stays as it is).
    Expected<bool> nextRow(std::uint8_t* target) {
        JpegState& state = owner_.state;
        if (state.info.output_scanline >= state.info.output_height)
            return false;
        const int read = readScanline(&state, cmyk_ ? cmykRow_.data() : target);
        if (read < 0)
            return fail(state.message);
        if (state.damaged)
            return damagedData();
        if (read == 0)
            return false;
        if (cmyk_)
            fromCmyk(target);
        return true;
    }

private:
    Error damagedData() const {
        Error error = fail("the picture data is damaged (" + std::string(owner_.state.message) + ")");
        error.damagedData = true;
        return error;
    }

    void fromCmyk(std::uint8_t* target) const {
        // Adobe writes CMYK inverted (0 = full ink); other writers do not.
        const bool inverted = owner_.state.info.saw_Adobe_marker;
        const auto bytes = static_cast<std::size_t>(pixelBytes_);
        for (std::size_t x = 0; x < static_cast<std::size_t>(outputWidth()); ++x) {
            unsigned ink[4];
            for (std::size_t i = 0; i < 4; ++i)
                ink[i] = inverted ? cmykRow_[4 * x + i] : 255u - cmykRow_[4 * x + i];
            // ink now holds 255 - ink coverage per channel: the light left.
            std::uint8_t* p = target + bytes * x;
            p[0] = static_cast<std::uint8_t>(ink[2] * ink[3] / 255);
            p[1] = static_cast<std::uint8_t>(ink[1] * ink[3] / 255);
            p[2] = static_cast<std::uint8_t>(ink[0] * ink[3] / 255);
            if (bytes == 4)
                p[3] = 255;
        }
    }

    JpegOwner owner_;
    int pixelBytes_;
    bool cmyk_ = false;
    std::vector<std::uint8_t> cmykRow_;
};

// The picture at scale eighths as a pf24bit bitmap.
Expected<Bitmap> decodeAtScale(JpegReader& reader, int scale) {
    MORVANE_TRY_VOID(reader.start(scale));
    Bitmap bitmap(reader.outputWidth(), reader.outputHeight(), PixelFormat::pf24bit);
    for (int y = 0; y < bitmap.height(); ++y) {
        MORVANE_TRY(const bool more, reader.nextRow(bitmap.scanLine(y).data()));
        if (!more)
            break;
    }
    return bitmap;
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
    JpegReader reader(3);
    MORVANE_TRY_VOID(reader.open(bytes));
    return decodeAtScale(reader, 8);
}

PictureSize jpegScaledSize(PictureSize picture, int scale) {
    // As libjpeg sizes a scaled picture: rounded up.
    const auto eighths = static_cast<std::uint64_t>(scale);
    return {(picture.width * eighths + 7) / 8, (picture.height * eighths + 7) / 8};
}

int jpegScaleFor(std::uint64_t width, std::uint64_t height, int targetWidth, int targetHeight) {
    const auto wanted = [](int target) { return 2 * static_cast<std::uint64_t>(std::max(target, 1)); };
    for (int scale = 1; scale < 8; ++scale) {
        const PictureSize scaled = jpegScaledSize({width, height}, scale);
        if (scaled.width >= wanted(targetWidth) && scaled.height >= wanted(targetHeight))
            return scale;
    }
    return 8;
}

Expected<Bitmap> decodeJpegFor(std::span<const std::uint8_t> bytes, int targetWidth,
                               int targetHeight) {
    JpegReader reader(3);
    MORVANE_TRY_VOID(reader.open(bytes));
    return decodeAtScale(reader,
                         jpegScaleFor(reader.width(), reader.height(), targetWidth, targetHeight));
}

Expected<void> readJpegRows(std::span<const std::uint8_t> bytes, int targetWidth, int targetHeight,
                            PictureRowSink& sink) {
    JpegReader reader(4);
    MORVANE_TRY_VOID(reader.open(bytes));
    MORVANE_TRY_VOID(reader.start(
        jpegScaleFor(reader.width(), reader.height(), targetWidth, targetHeight)));
    sink.begin(reader.outputWidth(), reader.outputHeight());
    // Rows libjpeg does not give (the data ends early) are left as a
    // full-size decode leaves them: black.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(reader.outputWidth()) * 4);
    bool more = true;
    for (int y = 0; y < reader.outputHeight(); ++y) {
        if (more) {
            MORVANE_TRY(more, reader.nextRow(row.data()));
            if (!more)
                for (std::size_t i = 0; i < row.size(); ++i)
                    row[i] = i % 4 == 3 ? 255 : 0;
        }
        sink.row(y, row);
    }
    return {};
}

} // namespace platform
