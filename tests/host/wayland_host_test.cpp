// The real host as a native Wayland client, on a headless compositor
// (weston) the test starts itself, with a session bus of its own on which no
// desktop portal runs: the grab and the overlay say NoPortal instead of
// handing over a black picture, and the pointer stays where it is. Without
// weston or dbus-daemon every case skips.
#include "platform/ui/portal_screenshot.h"
#include "platform/ui/qt_host.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QApplication* runningApplication = nullptr;

// A child process, ended with the test program.
class Child {
public:
    Child() = default;
    explicit Child(pid_t pid) : pid_(pid) {}
    Child(Child&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}
    Child& operator=(Child&& other) noexcept {
        std::swap(pid_, other.pid_);
        return *this;
    }
    ~Child() {
        if (pid_ <= 0)
            return;
        // A compositor busy on a loaded machine may not get round to its
        // SIGTERM; after two seconds it is killed, so the test never hangs.
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 200; ++i) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_)
                return;
            ::usleep(10000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool running() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
};

// Starts argv with stdout on a pipe; gives the first line it writes.
Child startReadingLine(const std::vector<std::string>& argv, std::string& line) {
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        std::_Exit(127);
    }
    ::close(ends[1]);
    char c = 0;
    while (pid > 0 && ::read(ends[0], &c, 1) == 1 && c != '\n')
        line += c;
    ::close(ends[0]);
    return Child(pid);
}

// A compositor and a bare session bus of the test's own.
class WaylandSession {
public:
    WaylandSession() {
        std::string folder = (std::filesystem::temp_directory_path() / "wl-test-XXXXXX").string();
        if (::mkdtemp(folder.data()) == nullptr)
            return;
        folder_ = folder;
        // A bus with no services to start: nothing answers for the portal.
        const std::string config = folder_ + "/bus.conf";
        std::ofstream(config) << "<busconfig><type>session</type>"
                                 "<listen>unix:dir=" + folder_ + "</listen>"
                                 "<policy context=\"default\"><allow send_destination=\"*\"/>"
                                 "<allow receive_sender=\"*\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>";
        std::string address;
        bus_ = startReadingLine({"dbus-daemon", "--nofork", "--config-file=" + config,
                                 "--print-address=1"},
                                address);
        if (address.empty())
            return;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);

        const pid_t pid = ::fork();
        if (pid == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, STDOUT_FILENO);
            ::dup2(null, STDERR_FILENO);
            ::execlp("weston", "weston", "--backend=headless-backend.so", "--socket=wl-test",
                     "--width=640", "--height=480", "--idle-time=0", "--no-config",
                     static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        weston_ = Child(pid);
        // The compositor makes its socket once it accepts clients.
        const std::string socket = folder_ + "/wl-test";
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
            ::usleep(10000);
        ready_ = std::filesystem::exists(socket);
        ::setenv("WAYLAND_DISPLAY", "wl-test", 1);
    }
    ~WaylandSession() {
        weston_ = Child();
        bus_ = Child();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    bool ready() const { return ready_; }

private:
    std::string folder_;
    Child bus_;
    Child weston_;
    bool ready_ = false;
};

class WaylandHost : public testing::Test {
protected:
    void SetUp() override {
        if (runningApplication == nullptr)
            GTEST_SKIP() << "no headless Wayland compositor (weston) or dbus-daemon here";
    }
    platform::ui::QtHost host;
};

TEST_F(WaylandHost, WithoutAPortalTheGrabSaysNoPortalInsteadOfGivingABlackPicture) {
    ASSERT_TRUE(platform::ui::onWayland());
    auto grab = host.grabScreen({0, 0, 16, 16}, 0);
    ASSERT_FALSE(grab);
    EXPECT_EQ(grab.failure(), platform::ui::ScreenFailure::NoPortal);
    auto overlay = host.showScreenOverlay([] {});
    ASSERT_FALSE(overlay);
    EXPECT_EQ(overlay.failure(), platform::ui::ScreenFailure::NoPortal);
}

TEST_F(WaylandHost, PointerCannotBeMoved) {
    EXPECT_FALSE(host.setCursorPos({10, 10}));
}

} // namespace

// Qt's Wayland plugin leaves a few of libwayland-client's proxies behind
// when the application object goes; none of them is ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libwayland-client.so\n";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const WaylandSession session;
    if (!session.ready())
        return RUN_ALL_TESTS(); // every case skips
    ::setenv("QT_QPA_PLATFORM", "wayland", 1);
    ::unsetenv("DISPLAY");
    int result = 0;
    {
        QApplication application(argc, argv);
        runningApplication = &application;
        result = RUN_ALL_TESTS();
        runningApplication = nullptr;
    }
    return result;
}
