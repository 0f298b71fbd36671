// The import's picture road without a window, for benchmarks:
//   bench_picture_road PICTURE OUT.bmp    the picture to the editor's picture file
//   bench_picture_road --decode PICTURE   the decoding alone
//   bench_picture_road --write-bad DIR    hostile pictures to time (see run.sh)
//   bench_picture_road --write-photo W H OUT.jpg
//                                         a photo-like JPEG of W x H, written
//                                         row by row (any size, little memory)
// A GIF takes its first frame and draws one screenful of the picker's strip.

#include "app/picture_conversion.h"
#include "gifpicker/strip_geometry.h"
#include "iconfile/picture_registry.h"
#include "platform/core/codecs/bmp/bmp_codec.h"
#include "tests/support/picture_writers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using test_support::Bytes;

void save(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}


void writeBad(const std::string& dir) {
    // 100 frames of 1 x 1 on a 4096 x 4096 screen.
    std::vector<test_support::GifFrameSpec> frames(100);
    for (auto& frame : frames)
        frame.indices = {1};
    save(dir + "/strip_bomb.gif", test_support::gifFile(4096, 4096, {0, 0xFFFFFF}, frames));
    // Frames of 4096 x 4096 of one colour until the pixel cap.
    std::vector<test_support::GifFrameSpec> big(40);
    for (auto& frame : big) {
        frame.width = frame.height = 4096;
        frame.indices.assign(4096u * 4096u, 0);
    }
    save(dir + "/frames_bomb.gif", test_support::gifFile(4096, 4096, {0, 0xFFFFFF}, big));
    save(dir + "/bomb.png", test_support::blackPng(20000, 20000));
    save(dir + "/bomb_in_caps.png", test_support::blackPng(5000, 5000));
    Bytes wide = test_support::blackPng(2, 2);
    for (int i = 0; i < 4; ++i)
        wide[16 + static_cast<std::size_t>(i)] = wide[20 + static_cast<std::size_t>(i)] =
            i == 0 ? 0x7F : 0xFF;
    save(dir + "/near_2_to_31.png", wide);
    Bytes bmp = platform::encodeBmp(platform::Bitmap(1, 1, platform::PixelFormat::pf24bit));
    for (int i = 0; i < 4; ++i)
        bmp[18 + static_cast<std::size_t>(i)] = bmp[22 + static_cast<std::size_t>(i)] =
            i == 3 ? 0x7F : 0xFF;
    save(dir + "/near_2_to_31.bmp", bmp);
    test_support::MetafileWriter fills;
    fills.brush(0, 0xFF).record(0x012D, {0});
    for (int i = 0; i < 200; ++i)
        fills.record(0x041B, {5000, 5000, 0, 0});
    save(dir + "/fills_bomb.wmf", fills.placeable(0, 0, 5000, 5000, 96, 1));
    save(dir + "/record_past_end.wmf", test_support::MetafileWriter{}
                                           .rawRecord(0x7FFFFFFF, 0x041B, {0, 0, 0, 0})
                                           .placeable(0, 0, 5000, 5000, 96, 0));
}

// Smooth gradients, a slow wave and a little grain, at quality 88: about
// what a camera's photo costs to store and to decode.
int writePhoto(int width, int height, const std::string& path) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
        return 1;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 88, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    std::uint32_t grain = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = static_cast<int>(grain >> 28) - 8;
            const double wave = 60.0 * std::sin(x / 97.0) * std::cos(y / 131.0);
            const auto clamp = [](double v) {
                return static_cast<JSAMPLE>(v < 0 ? 0 : v > 255 ? 255 : v);
            };
            JSAMPLE* p = &row[3 * static_cast<std::size_t>(x)];
            p[0] = clamp(255.0 * x / width + noise);
            p[1] = clamp(255.0 * y / height + wave / 2 + noise);
            p[2] = clamp(128 + wave + noise);
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(out) == 0 ? 0 : 1;
}

int road(const std::string& input, const std::string& output, bool decodeOnly) {
    auto file = app::readPictureFile(input);
    if (!file.outcome.ok()) {
        std::fprintf(stderr, "%s: %s\n", input.c_str(), file.outcome.detail.c_str());
        return 1;
    }
    const auto format = iconfile::pictureRegistry().recognise(file.bytes);
    platform::Bitmap picture;
    if (format == platform::PictureFormat::gif) {
        gifpicker::GifPicture gif;
        if (auto loaded = gif.LoadFromBytes(file.bytes); !loaded) {
            std::fprintf(stderr, "%s: %s\n", input.c_str(), loaded.error().message.c_str());
            return 1;
        }
        const platform::Bitmap strip = gifpicker::stripPart(gif, 0, 0, 546, 216);
        picture = gif.Bitmap(0);
        (void)strip;
    } else {
        // The decoding alone is the whole picture at full size; the road,
        // as the import does it, reduces while it reads.
        auto decoded = decodeOnly ? app::convertedPicture(file.bytes, format)
                                  : app::editorPictureOf(file.bytes, format);
        if (!decoded.outcome.ok()) {
            std::fprintf(stderr, "%s: %s\n", input.c_str(), decoded.outcome.detail.c_str());
            return 1;
        }
        picture = std::move(decoded.bitmap);
    }
    if (decodeOnly)
        return 0;
    // As the import does it: the converted picture goes to the bitmap step
    // in memory, which writes the editor's picture file.
    return app::writeBmpFile(app::editorPicture(picture), output).ok() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-bad") == 0) {
        writeBad(argv[2]);
        return 0;
    }
    if (argc == 5 && std::strcmp(argv[1], "--write-photo") == 0)
        return writePhoto(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    if (argc == 3 && std::strcmp(argv[1], "--decode") == 0)
        return road(argv[2], {}, true);
    if (argc == 3)
        return road(argv[1], argv[2], false);
    std::fprintf(stderr, "usage: bench_picture_road PICTURE OUT.bmp | --decode PICTURE | "
                         "--write-bad DIR | --write-photo W H OUT.jpg\n");
    return 2;
}
