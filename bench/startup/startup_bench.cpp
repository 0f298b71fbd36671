// Start-up to the first painted frame: the program beside a bare Qt window
// of the same size, and beside that window showing one word, on one virtual
// X screen (Xvfb) of the bench's own with no window manager, the runs of the
// three interleaved so that the machine's load falls on all alike. The word
// shows what any window with text pays before its first frame: fontconfig
// reading the system's font configuration and a face being opened.
//
// A run is timed from the fork until the X server holds the window's first
// painted pixels: the bench watches the screen's root for the new window to
// be mapped, then reads a block at its centre until it is no longer the
// black of the screen behind it (neither window paints black there). Then
// the program is ended and the next run starts. Beside the wall time, the
// processor time the program's threads had used by then (their schedstat), which a
// loaded machine disturbs far less.
//
//   bench_startup [runs] [program]    (default: 15 runs of the built program)
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Xvfb on a display it picks itself (-displayfd), black behind every window.
class VirtualScreen {
public:
    VirtualScreen() {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ends[0]);
            const std::string fd = std::to_string(ends[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                     "-br", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(ends[1]);
        std::string number;
        char c = 0;
        while (::read(ends[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ends[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~VirtualScreen() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

struct Shown {
    double milliseconds = 0;
    double cpuMilliseconds = 0;
    int width = 0;
    int height = 0;
};

class Watcher {
public:
    explicit Watcher(const std::string& display)
        : connection_(xcb_connect(display.c_str(), nullptr), xcb_disconnect) {
        if (xcb_connection_has_error(connection_.get()))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
        const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_.get(), root_, XCB_CW_EVENT_MASK, &events);
        xcb_flush(connection_.get());
    }
    bool ready() const { return root_ != 0; }

    // Starts words and waits for its first top-level window to be mapped and
    // painted; the program is ended before this returns.
    std::optional<Shown> timeStart(const std::vector<std::string>& words,
                                   const std::vector<std::string>& environment) {
        std::vector<char*> argv;
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& entry : environment)
            envp.push_back(const_cast<char*>(entry.c_str()));
        envp.push_back(nullptr);

        const auto start = Clock::now();
        const pid_t child = ::fork();
        if (child == 0) {
            if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
                std::_Exit(127);
            ::execve(argv[0], argv.data(), envp.data());
            std::_Exit(127);
        }
        std::optional<Shown> shown = waitForPaint(start, child);
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        drainEvents();
        return shown;
    }

private:
    // The processor time pid's threads have run for, from each one's
    // /proc/PID/task/TID/schedstat (threads still running at the first
    // frame: Qt's start none that end before it).
    static double cpuMillisecondsOf(pid_t pid) {
        const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
        std::error_code error;
        unsigned long long nanoseconds = 0;
        for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
            std::unique_ptr<std::FILE, decltype(&std::fclose)> file(
                std::fopen((task.path() / "schedstat").c_str(), "r"), std::fclose);
            unsigned long long thread = 0;
            if (file && std::fscanf(file.get(), "%llu", &thread) == 1)
                nanoseconds += thread;
        }
        return static_cast<double>(nanoseconds) / 1e6;
    }

    std::optional<Shown> waitForPaint(Clock::time_point start, pid_t child) {
        xcb_connection_t* c = connection_.get();
        xcb_window_t window = 0;
        Shown shown;
        while (window == 0) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(c),
                                                                            std::free);
            if (!event)
                return std::nullopt;
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
                window = map->window;
            }
        }
        const auto geometry = std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)>(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), std::free);
        if (!geometry)
            return std::nullopt;
        shown.width = geometry->width;
        shown.height = geometry->height;
        // A block at the centre, read from the screen (the root) where the
        // window lies, until any of it is not black.
        const auto translated =
            std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)>(
                xcb_translate_coordinates_reply(
                    c, xcb_translate_coordinates(c, window, root_, 0, 0), nullptr),
                std::free);
        if (!translated)
            return std::nullopt;
        const int x = translated->dst_x + shown.width / 2 - 8;
        const int y = translated->dst_y + shown.height / 2 - 8;
        const auto deadline = start + std::chrono::seconds(20);
        while (Clock::now() < deadline) {
            const auto image = std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)>(
                xcb_get_image_reply(c,
                                    xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                  static_cast<std::int16_t>(x),
                                                  static_cast<std::int16_t>(y), 16, 16, ~0u),
                                    nullptr),
                std::free);
            if (!image)
                return std::nullopt;
            const std::uint8_t* data = xcb_get_image_data(image.get());
            const int length = xcb_get_image_data_length(image.get());
            if (std::any_of(data, data + length, [](std::uint8_t b) { return b != 0; })) {
                shown.milliseconds =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                shown.cpuMilliseconds = cpuMillisecondsOf(child);
                return shown;
            }
        }
        return std::nullopt;
    }

    void drainEvents() {
        xcb_flush(connection_.get());
        while (auto* event = xcb_poll_for_event(connection_.get()))
            std::free(event);
    }

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection_;
    xcb_window_t root_ = 0;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const std::string program = argc > 2 ? fs::absolute(argv[2]).string() : MORVANE_PROGRAM;
    const std::string bare = MORVANE_BARE_WINDOW;

    const VirtualScreen screen;
    if (screen.display().empty()) {
        std::fprintf(stderr, "bench_startup: no virtual X screen (Xvfb)\n");
        return 1;
    }
    Watcher watcher(screen.display());
    if (!watcher.ready()) {
        std::fprintf(stderr, "bench_startup: cannot reach %s\n", screen.display().c_str());
        return 1;
    }
    const fs::path home = fs::temp_directory_path() / ("morvane-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(home / "config");
    // Both programs see the same: the screen, a scratch home, no session bus.
    const std::vector<std::string> environment = {
        "DISPLAY=" + screen.display(), "QT_QPA_PLATFORM=xcb", "HOME=" + home.string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(), "DBUS_SESSION_BUS_ADDRESS=disabled:",
        "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};

    // One start of each first, to warm the file cache and learn the size of
    // the program's window; it is not counted.
    const auto first = watcher.timeStart({program}, environment);
    if (!first) {
        std::fprintf(stderr, "bench_startup: %s showed no painted window\n", program.c_str());
        return 1;
    }
    const std::vector<std::string> bareWords = {bare, std::to_string(first->width),
                                                std::to_string(first->height)};
    std::vector<std::string> wordWords = bareWords;
    wordWords.push_back("Open");
    if (!watcher.timeStart(bareWords, environment) || !watcher.timeStart(wordWords, environment)) {
        std::fprintf(stderr, "bench_startup: the bare window was not painted\n");
        return 1;
    }

    std::vector<double> programTimes;
    std::vector<double> bareTimes;
    std::vector<double> wordTimes;
    std::vector<double> programCpu;
    std::vector<double> bareCpu;
    std::vector<double> wordCpus;
    for (int run = 0; run < runs; ++run) {
        const auto ours = watcher.timeStart({program}, environment);
        const auto peer = watcher.timeStart(bareWords, environment);
        const auto word = watcher.timeStart(wordWords, environment);
        if (!ours || !peer || !word) {
            std::fprintf(stderr, "bench_startup: run %d showed no painted window\n", run);
            return 1;
        }
        programTimes.push_back(ours->milliseconds);
        bareTimes.push_back(peer->milliseconds);
        wordTimes.push_back(word->milliseconds);
        programCpu.push_back(ours->cpuMilliseconds);
        bareCpu.push_back(peer->cpuMilliseconds);
        wordCpus.push_back(word->cpuMilliseconds);
    }
    fs::remove_all(home);
    const double ours = median(programTimes);
    const double peer = median(bareTimes);
    const double word = median(wordTimes);
    const double oursCpu = median(programCpu);
    const double peerCpu = median(bareCpu);
    const double wordCpu = median(wordCpus);
    std::printf("first painted frame, median of %d interleaved runs on Xvfb %s (no window manager), "
                "window %d x %d\n",
                runs, screen.display().c_str(), first->width, first->height);
    std::printf("| program | wall ms | processor ms |\n|---|---|---|\n| %s | %.1f | %.1f |\n"
                "| bare Qt window | %.1f | %.1f |\n| bare Qt window with one word | %.1f | %.1f |\n",
                program.c_str(), ours, oursCpu, peer, peerCpu, word, wordCpu);
    std::printf("ratio (program / bare Qt window): %.2f wall, %.2f processor\n", ours / peer,
                oursCpu / peerCpu);
    std::printf("ratio (program / window with one word): %.2f wall, %.2f processor\n", ours / word,
                oursCpu / wordCpu);
    std::printf("ratio (window with one word / bare Qt window): %.2f wall, %.2f processor\n",
                word / peer, wordCpu / peerCpu);
    return 0;
}
