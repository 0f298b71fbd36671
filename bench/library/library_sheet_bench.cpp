// One full drawing of a library sheet of a thousand cells (offscreen): the
// part files are loaded, drawn, captioned, and input is let through after
// each cell, as in the window.
#include "iconfile/icon_writer.h"
#include "iconfile/multi_image_writer.h"
#include "library/Unit5.h"
#include "platform/core/files.h"
#include "platform/core/icon.h"
#include "platform/ui/scripted_host.h"

#include <QApplication>
#include <QScrollArea>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

namespace {

struct Library {
    std::string root;
    std::vector<std::string> parts;
    std::vector<std::string> lines;
};

// count part files of one image each, the given size, as the extraction makes them.
Library makeLibrary(int count, int size) {
    Library library;
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvane-library-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    library.root = pattern + "/";
    platform::Bitmap picture(size, size, platform::PixelFormat::pf32bit);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.setPixel(
                x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 120, 255});
    platform::Bitmap mask(size, size, platform::PixelFormat::pf1bit);
    mask.fill(0);
    const std::string single = library.root + "single.ico";
    if (!iconfile::SaveIconToFile(platform::createIconIndirect(picture, mask), single, 32))
        std::abort();
    for (int i = 0; i < count; ++i) {
        library.parts.push_back(library.root + "ic" + std::to_string(i) + "_0.ico");
        if (!platform::files::copyFile(single, library.parts.back(), false))
            std::abort();
        library.lines.push_back(" " + std::to_string(i) + "# " + std::to_string(size % 256) + "x" +
                                std::to_string(size % 256) + "x32bits");
    }
    return library;
}

void fullDrawing(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const Library library = makeLibrary(1000, size);
    platform::ui::ScriptedHost host;
    {
        TListIcons window(host, library.root);
        // Only a window on screen draws its sheet.
        window.show();
        window.ResizeTimer->stop();
        window.ScrollBox1->setGeometry(0, 0, 602, 302);
        for (auto _ : state) {
            window.PartFiles = library.parts;
            window.PartDescriptions = library.lines;
            window.BitBtn6Click();
            benchmark::DoNotOptimize(window.Image1Picture->bits().data());
            // Keep the part files for the next round.
            window.PartFiles.clear();
        }
    }
    state.counters["cells"] = 1000;
    state.counters["processEvents"] =
        benchmark::Counter(host.processEventsCalls, benchmark::Counter::kAvgIterations);
    std::filesystem::remove_all(library.root);
}
BENCHMARK(fullDrawing)->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
