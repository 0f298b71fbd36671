// Times the editor core, each figure side by side with its yardstick in one
// run, the two measured in turn (A B A B ...) so that a drift of the
// machine's speed touches both alike:
//
//   fill      a flood fill of a plain 256 x 256 region (opaque, 24 and 32
//             bits; transparent, 24 bits), against one plain pass over the
//             same pixels that writes the same colour (the least a fill can do)
//   pipeline  a decoded 4000 x 3000 picture (32 bits, opaque as the import
//             writes it, and with alpha) to a finished 256 x 256 32-bit icon
//             image, against one halftone shrink of the same picture to
//             256 x 256
//
//   bench_editor [rounds] [fill|pipeline]
//
// Prints the median time of each and the median of the pairwise ratios.
// Times are the processor time of the running thread (user and system), so
// that other work on a busy machine does not stretch them.

#include "editor/core/flood_fill.h"
#include "editor/core/icon_pipeline.h"
#include "editor/core/mask.h"
#include "platform/core/imaging/stretch.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::Bitmap;
using platform::PixelFormat;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs setup (untimed) and then the timed work, rounds times each, in turn.
struct Timed {
    std::function<void()> setup;
    std::function<void()> work;
};

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

double secondsOf(const Timed& t) {
    if (t.setup)
        t.setup();
    const double start = threadSeconds();
    t.work();
    return threadSeconds() - start;
}

void compare(const std::string& name, const Timed& a, const std::string& yardstick,
             const Timed& b, int rounds) {
    std::vector<double> as, bs, ratios;
    secondsOf(a); // warm-up of both
    secondsOf(b);
    for (int i = 0; i < rounds; ++i) {
        const double ta = secondsOf(a);
        const double tb = secondsOf(b);
        as.push_back(ta);
        bs.push_back(tb);
        ratios.push_back(ta / tb);
    }
    std::printf("%-44s %10.3f ms\n", name.c_str(), 1e3 * median(as));
    std::printf("%-44s %10.3f ms\n", yardstick.c_str(), 1e3 * median(bs));
    std::printf("%-44s %10.2f\n\n", "  ratio (median of pairs)", median(ratios));
}

Bitmap plainPicture(int width, int height, PixelFormat format) {
    Bitmap picture(width, height, format);
    picture.fill(platform::rgb(90, 120, 150));
    return picture;
}

// A picture with the variety of a photograph: smooth gradients and noise;
// with withAlpha, a soft-edged opaque disc on a clear ground.
Bitmap photo(int width, int height, bool withAlpha) {
    Bitmap picture(width, height, PixelFormat::pf32bit);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        auto row = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            std::uint8_t* p = &row[4 * static_cast<std::size_t>(x)];
            p[0] = static_cast<std::uint8_t>(x * 255 / width + (state >> 29));
            p[1] = static_cast<std::uint8_t>(y * 255 / height + (state >> 30));
            p[2] = static_cast<std::uint8_t>((x + y) * 127 / (width + height) + (state >> 28));
            std::uint8_t alpha = 0;
            if (withAlpha) {
                const double dx = (x - width / 2.0) / (width / 2.0);
                const double dy = (y - height / 2.0) / (height / 2.0);
                const double r = dx * dx + dy * dy;
                alpha = r < 0.8 ? 255 : r < 1.0 ? static_cast<std::uint8_t>((1.0 - r) * 1275) : 0;
            }
            p[3] = alpha;
        }
    }
    return picture;
}

void benchFill(int rounds) {
    struct Case {
        const char* name;
        PixelFormat format;
        bool transparent;
    };
    const Case cases[] = {{"fill 256x256 plain, opaque, 24-bit", PixelFormat::pf24bit, false},
                          {"fill 256x256 plain, opaque, 32-bit", PixelFormat::pf32bit, false},
                          {"fill 256x256 plain, transparent, 24-bit", PixelFormat::pf24bit, true}};
    for (const Case& c : cases) {
        Bitmap colour;
        Bitmap mask;
        editor::core::FloodFiller filler;
        const Timed fill{[&] {
                             colour = plainPicture(256, 256, c.format);
                             mask = editor::core::makeMask(256, 256);
                         },
                         [&] {
                             filler.FloodFill(mask, colour, 128, 128,
                                              editor::core::PaintChoice{platform::rgb(255, 0, 0), 255,
                                                                        c.transparent},
                                              1);
                         }};
        // One pass over the rows writing the fill colour and the mask.
        const Timed pass{[&] {
                             colour = plainPicture(256, 256, c.format);
                             mask = editor::core::makeMask(256, 256);
                         },
                         [&] {
                             const std::size_t bytes = c.format == PixelFormat::pf32bit ? 4 : 3;
                             for (int y = 0; y < 256; ++y) {
                                 auto row = colour.scanLine(y);
                                 auto m = mask.scanLine(y);
                                 for (int x = 0; x < 256; ++x) {
                                     std::uint8_t* p = &row[bytes * static_cast<std::size_t>(x)];
                                     if (p[2] != 255) {
                                         p[0] = 0;
                                         p[1] = 0;
                                         p[2] = 255;
                                         m[static_cast<std::size_t>(x)] = 0;
                                     }
                                 }
                             }
                         }};
        compare(c.name, fill, "  one plain pass over the same pixels", pass, rounds);
    }
}

void benchPipeline(int rounds) {
    for (const bool withAlpha : {false, true}) {
        const Bitmap picture = photo(4000, 3000, withAlpha);
        editor::core::IconSettings settings;
        settings.size = editor::core::SizeChoice{256, 256, true, true, 0, 0};
        settings.depth.item = 5;
        const Timed pipeline{{},
                             [&] {
                                 const auto icon = editor::core::makeIconImage(picture, settings);
                                 if (!icon || icon->image.colour().width() != 256)
                                     std::abort();
                             }};
        const Timed shrink{{}, [&] {
                               Bitmap target(256, 256, PixelFormat::pf32bit);
                               platform::stretchBlt(target, platform::boundsOf(target), picture,
                                                    platform::boundsOf(picture),
                                                    platform::StretchMode::HALFTONE);
                           }};
        compare(withAlpha ? "pipeline 4000x3000 with alpha -> 256x256x32"
                          : "pipeline 4000x3000 opaque -> 256x256x32",
                pipeline, "  one halftone shrink 4000x3000 -> 256x256", shrink, rounds);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string only = argc > 2 ? argv[2] : "";
    if (only.empty() || only == "fill")
        benchFill(rounds * 20);
    if (only.empty() || only == "pipeline")
        benchPipeline(rounds);
    return 0;
}
