#include "tests/host/x11_test_main.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QApplication* runningApplication = nullptr;

// A virtual X screen of the test's own, so a test never draws on or reads
// the user's real screen. Xvfb names its display on a pipe once it accepts
// clients, so nothing waits on a guess.
class XvfbServer {
public:
    XvfbServer() {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            // The screen goes with the test program, however that ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            const std::string screen = std::to_string(x11_test::kScreenWidth) + "x" +
                                       std::to_string(x11_test::kScreenHeight) + "x24";
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                     "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(pipeEnds[1]);
        if (pid_ < 0) {
            ::close(pipeEnds[0]);
            return;
        }
        std::string number;
        char c = 0;
        while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeEnds[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~XvfbServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Empty when the server could not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

} // namespace

QApplication* x11_test::application() {
    return runningApplication;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const XvfbServer server;
    if (server.display().empty())
        return RUN_ALL_TESTS(); // every test skips
    ::setenv("DISPLAY", server.display().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    int result = 0;
    {
        QApplication application(argc, argv);
        runningApplication = &application;
        result = RUN_ALL_TESTS();
        runningApplication = nullptr;
    }
    return result;
}
