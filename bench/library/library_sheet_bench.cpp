// Full drawings of a library sheet of a thousand cells (offscreen), side by
// side with a plain Qt loop doing the same cells: the part files are loaded,
// outlined, drawn (blended, and shrunk to 118 pixels when larger), captioned,
// and input is let through after each cell, as in the window.
//
//   sheet/first/N   a window's first drawing: nothing drawn before
//   sheet/redraw/N  the drawing again, as after a move or a resize
//   qtLoop/N/F      QImage's ICO reader, QImage::scaled with
//                   Qt::SmoothTransformation, QPainter::drawImage and drawText
//                   on a sheet image of the same size: a fresh one for each
//                   drawing with F = 1, as a first drawing must make it (to
//                   set beside sheet/first), one reused with F = 0 (beside
//                   sheet/redraw)
//
// Run with --benchmark_repetitions=3 and compare the medians.
#include "iconfile/icon_writer.h"
#include "library/Unit5.h"
#include "library/sheet_geometry.h"
#include "platform/core/imaging/icon.h"
#include "platform/ui/scripted_host.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

namespace {

constexpr int kCells = 1000;

struct Library {
    std::string root;
    std::vector<std::string> parts;
    std::vector<std::string> lines;

    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library() {
        if (!root.empty())
            std::filesystem::remove_all(root);
    }
};

// kCells part files of one 32-bit image with alpha each, as the extraction
// makes them, made once per size for the whole run.
const Library& libraryOf(int size) {
    static std::map<int, std::unique_ptr<Library>> made;
    auto& library = made[size];
    if (library)
        return *library;
    library = std::make_unique<Library>();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "morvane-library-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    library->root = pattern + "/";
    platform::Bitmap picture(size, size, platform::PixelFormat::pf32bit);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            picture.setPixel(x, y,
                             {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 120,
                              static_cast<std::uint8_t>((x + y) % 2 == 0 ? 255 : 128)});
    platform::Bitmap mask(size, size, platform::PixelFormat::pf1bit);
    mask.fill(0);
    const std::string single = library->root + "single.ico";
    if (!iconfile::SaveIconToFile(platform::createIconIndirect(picture, mask), single, 32))
        std::abort();
    for (int i = 0; i < kCells; ++i) {
        library->parts.push_back(library->root + "ic" + std::to_string(i) + "_0.ico");
        std::filesystem::copy_file(single, library->parts.back());
        library->lines.push_back(" " + std::to_string(i) + "# " + std::to_string(size % 256) +
                                 "x" + std::to_string(size % 256) + "x32bits");
    }
    return *library;
}

// A library window on screen with the benchmark's lists (only a window on
// screen draws its sheet). The part files outlive it.
class BenchWindow {
public:
    BenchWindow(platform::ui::ScriptedHost& host, const Library& library)
        : window_(std::make_unique<TListIcons>(host, library.root)) {
        window_->show();
        window_->ResizeTimer->stop();
        window_->ScrollBox1->setGeometry(0, 0, 602, 302);
        window_->PartFiles = library.parts;
        window_->PartDescriptions = library.lines;
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;
    ~BenchWindow() { window_->PartFiles.clear(); }

    TListIcons& operator*() { return *window_; }
    TListIcons* operator->() { return window_.get(); }

private:
    std::unique_ptr<TListIcons> window_;
};

void firstDrawing(benchmark::State& state) {
    const Library& library = libraryOf(static_cast<int>(state.range(0)));
    platform::ui::ScriptedHost host;
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<BenchWindow>(host, library);
        state.ResumeTiming();
        (*window)->BitBtn6Click();
        benchmark::DoNotOptimize((*window)->Image1Picture->bits().data());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = kCells;
}

void redraw(benchmark::State& state) {
    const Library& library = libraryOf(static_cast<int>(state.range(0)));
    platform::ui::ScriptedHost host;
    BenchWindow window(host, library);
    window->BitBtn6Click();
    for (auto _ : state) {
        window->BitBtn6Click();
        benchmark::DoNotOptimize(window->Image1Picture->bits().data());
    }
    state.counters["cells"] = kCells;
}

// The same cells the plain Qt way.
void qtLoop(benchmark::State& state) {
    const Library& library = libraryOf(static_cast<int>(state.range(0)));
    const int columns = library::sheetColumnsFor(600);
    const int width = library::sheetWidthFor(columns, 600);
    const int rows = (kCells + columns - 1) / columns;
    const bool fresh = state.range(1) != 0;
    QImage sheet(width, rows * library::kCellPitch, QImage::Format_RGB32);
    QFont font;
    font.setPixelSize(11);
    for (auto _ : state) {
        if (fresh)
            sheet = QImage(width, rows * library::kCellPitch, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter painter(&sheet);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        for (int i = 0; i < kCells; ++i) {
            const auto index = static_cast<std::size_t>(i);
            const library::CellOrigin origin = library::cellOrigin(i, columns);
            QImage icon(QString::fromStdString(library.parts[index]));
            if (!icon.isNull()) {
                painter.setPen(QColor(160, 60, 1));
                painter.drawRect(origin.x, origin.y, 126, 126);
                if (icon.width() > library::kLargestIcon || icon.height() > library::kLargestIcon)
                    icon = icon.scaled(library::kLargestIcon, library::kLargestIcon,
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation);
                painter.drawImage(origin.x + (library::kCellPitch - icon.width()) / 2,
                                  origin.y + (library::kCellPitch - icon.height()) / 2, icon);
                const QString text = QString::fromStdString(library.lines[index]);
                const int textWidth = std::min(metrics.horizontalAdvance(text), 126);
                const QRect caption(origin.x + (128 - textWidth) / 2,
                                    origin.y + 122 - metrics.height(), textWidth,
                                    metrics.height());
                painter.fillRect(caption, Qt::white);
                painter.setPen(Qt::black);
                painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop, text);
            }
            QCoreApplication::processEvents();
        }
        benchmark::DoNotOptimize(sheet.constBits());
    }
    state.counters["cells"] = kCells;
}

BENCHMARK(firstDrawing)->Name("sheet/first")->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(redraw)->Name("sheet/redraw")->Arg(32)->Arg(256)->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(qtLoop)->Name("qtLoop")->ArgsProduct({{32, 256}, {1, 0}})->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
