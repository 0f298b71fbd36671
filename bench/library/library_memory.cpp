// Peak memory of the library window open on a large source: the icons of
// the file are extracted into part files, the window comes up at its own
// size with the real host, draws its sheet as the resize timer would, once
// and again after a resize to one column more, and the process's peak
// resident size is printed. Run it under
// /usr/bin/time -v or farm-bench for the operating system's own figure:
//   bench_library_memory [FILE]    (default: wine's 64-bit shell32.dll)
#include "library/Unit5.h"
#include "platform/ui/bitmap_view.h"
#include "platform/ui/qt_host.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr const char* kShell32 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows/shell32.dll";

// VmHWM of /proc/self/status in kB, 0 when unknown.
long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string source = argc > 1 ? argv[1] : kShell32;
    if (!std::filesystem::exists(source)) {
        std::printf("skipped: %s is not installed (package libwine)\n", source.c_str());
        return 0;
    }
    std::string work =
        (std::filesystem::temp_directory_path() / "morvane-library-memory-XXXXXX").string();
    if (::mkdtemp(work.data()) == nullptr)
        return 1;
    work += "/";
    platform::ui::QtHost host;
    std::size_t icons = 0;
    {
        TListIcons window(host, work);
        window.extractor().ExtractIcons(source, window.PartFiles, window.PartDescriptions);
        icons = window.PartFiles.size();
        window.show();
        QCoreApplication::processEvents();
        window.ResizeTimerTimer();
        QCoreApplication::processEvents();
        std::printf("%zu icons, sheet %dx%d, peak resident %ld kB\n", icons,
                    window.Image1->width(), window.Image1->height(), peakResidentKb());
        // One column more: a sheet of another size replaces the first.
        window.resize(window.width() + 128, window.height());
        QCoreApplication::processEvents();
        window.ResizeTimerTimer();
        QCoreApplication::processEvents();
        std::printf("after a resize: sheet %dx%d, peak resident %ld kB\n",
                    window.Image1->width(), window.Image1->height(), peakResidentKb());
    }
    std::filesystem::remove_all(work);
    return icons > 0 ? 0 : 1;
}
