// The pixel page's view while the pen is dragged (offscreen): each move
// paints the pen's square and shows the view again. Beside it, one whole
// drawing of the view, as showing the page or changing the zoom makes it.
//   bench_editor_window  (arguments: icon side, zoom)
#include "editor/Unit4.h"
#include "platform/ui/scripted_host.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

platform::ui::ScriptedHost& host() {
    static platform::ui::ScriptedHost scripted;
    return scripted;
}

// An editor on the pixel page with a side x side 32-bit icon at the zoom.
std::unique_ptr<TIconEditor> editorAt(int side, int zoom) {
    auto editor = std::make_unique<TIconEditor>(host());
    editor->PictureFile = "/nonexistent/bench.bmp";
    editor->showPage(editor->TabSheet1);
    platform::Bitmap colour(side, side, platform::PixelFormat::pf32bit);
    platform::Bitmap mask(side, side, platform::PixelFormat::pf8bit);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool opaque = (x / 8 + y / 8) % 3 != 0;
            colour.setPixel(x, y, opaque ? platform::Rgba{static_cast<std::uint8_t>(x),
                                                          static_cast<std::uint8_t>(y), 90, 255}
                                         : platform::Rgba{});
            mask.scanLine(y)[static_cast<std::size_t>(x)] = opaque ? 0 : 255;
        }
    editor->ColorBitmap = colour;
    editor->MaskBitmap = mask;
    editor->SourceBitmap = colour;
    editor->SourceMask = mask;
    editor->IconMode = 1;
    (void)editor->InitImagesClick();
    editor->BitBtn1->click();
    editor->ComboBox3->setCurrentIndex(zoom - 1);
    editor->ComboBox3Change();
    return editor;
}

void wholeView(benchmark::State& state) {
    auto editor = editorAt(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        editor->DrawEditView(editor->Zoom);
    state.counters["view_pixels"] = editor->Image7Picture().width() * editor->Image7Picture().height();
}

void penStrokeMove(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    auto editor = editorAt(side, static_cast<int>(state.range(1)));
    editor->SBPen->click();
    editor->TBPenSize->setValue(3);
    const int zoom = static_cast<int>(editor->Zoom);
    const auto at = [zoom](int pixel) { return pixel * zoom + zoom / 2; };
    editor->Image7MouseDown(at(side / 2), at(side / 2));
    int step = 0;
    for (auto _ : state) {
        const int x = side / 4 + step % (side / 2);
        editor->Image7MouseMove(at(x), at(side / 2));
        ++step;
    }
    editor->Image7MouseUp();
}

BENCHMARK(wholeView)->Args({32, 11})->Args({256, 1})->Args({256, 15})->Unit(benchmark::kMicrosecond);
BENCHMARK(penStrokeMove)->Args({32, 11})->Args({256, 1})->Args({256, 15})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
