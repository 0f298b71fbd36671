// The real host as a native Wayland client, on a headless compositor
// (weston) the test starts itself, with a session bus of its own on which no
// desktop portal runs: the grab and the overlay say NoPortal instead of
// handing over a black picture, and the pointer stays where it is. A
// stand-in portal of the test's own then answers the Screenshot request
// with a file it writes: the grab is that picture, and the file is removed
// once read only where it is the portal's scratch file. Without weston or
// dbus-daemon every case skips.
#include "platform/core/codecs/png/png_codec.h"
#include "platform/ui/portal_file.h"
#include "platform/ui/portal_screenshot.h"
#include "platform/ui/qt_host.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QThread>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/prctl.h>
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
        // Gone with the test program however it ends, and never holding
        // the test runner's output open.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(ends[1], STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDERR_FILENO);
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
        busAddress_ = address;
        ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);

        const pid_t pid = ::fork();
        if (pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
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
    // The bus address, for a second connection of the test's own.
    std::string busAddress() const { return busAddress_; }

private:
    std::string busAddress_;
    std::string folder_;
    Child bus_;
    Child weston_;
    bool ready_ = false;
};

// A desktop portal's Screenshot request answered by the test: the picture
// is written as a PNG to file, and the Response signal names it by URI. It
// lives on a connection and a thread of its own, since the program waits
// for the portal's reply without running its event loop.
class StandInPortal : public QDBusVirtualObject {
public:
    StandInPortal(const std::string& busAddress, std::filesystem::path file,
                  platform::Bitmap picture)
        : file_(std::move(file)), picture_(std::move(picture)) {
        thread_.start();
        moveToThread(&thread_);
        bus_ = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
            QString::fromStdString(busAddress), QStringLiteral("stand-in portal")));
        registered_ =
            bus_->registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), this) &&
            bus_->registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    ~StandInPortal() override {
        bus_->unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        bus_->unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        bus_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in portal"));
        thread_.quit();
        thread_.wait();
    }
    bool registered() const { return registered_; }
    int requests() const { return requests_; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QStringLiteral("org.freedesktop.portal.Screenshot") ||
            message.member() != QStringLiteral("Screenshot") || message.arguments().size() != 2)
            return false;
        ++requests_;
        const auto options = qdbus_cast<QVariantMap>(message.arguments().at(1));
        QString sender = message.service().mid(1);
        sender.replace(u'.', u'_');
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/") +
                                sender + u'/' +
                                options.value(QStringLiteral("handle_token")).toString();
        const auto png = platform::encodePng(picture_);
        if (png)
            std::ofstream(file_, std::ios::binary)
                .write(reinterpret_cast<const char*>(png->data()),
                       static_cast<std::streamsize>(png->size()));
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        QDBusMessage response = QDBusMessage::createSignal(
            request, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        QVariantMap results;
        results.insert(QStringLiteral("uri"),
                       QUrl::fromLocalFile(QString::fromStdString(file_.string())).toString());
        response << 0u << results;
        connection.send(response);
        return true;
    }

private:
    const std::filesystem::path file_;
    const platform::Bitmap picture_;
    QThread thread_;
    std::unique_ptr<QDBusConnection> bus_;
    bool registered_ = false;
    std::atomic<int> requests_ = 0;
};

const WaylandSession* session = nullptr;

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

TEST_F(WaylandHost, GrabIsThePortalsPictureAndItsScratchFileIsRemovedOnceRead) {
    const platform::ui::ScreenArea screen = host.screenArea();
    platform::Bitmap picture(screen.width, screen.height, platform::PixelFormat::pfDevice);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x)
            picture.setColour(x, y, platform::rgb(static_cast<std::uint8_t>(x),
                                                  static_cast<std::uint8_t>(y),
                                                  static_cast<std::uint8_t>(x ^ y)));
    const char* home = std::getenv("HOME");
    struct Case {
        const char* name;
        std::filesystem::path file;
        bool removed;
    };
    const Case cases[] = {
        {"in the temporary folder", std::filesystem::temp_directory_path() / "portal-shot-test.png",
         true},
        {"in the user's pictures",
         std::filesystem::path(home != nullptr ? home : "") / "Screenshot from the portal.png",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A home inside the temporary folder cannot show a kept file.
        std::ofstream(c.file) << "placeholder";
        if (platform::ui::isPortalScratchFile(c.file, platform::ui::portalScratchFolders()) !=
            c.removed) {
            std::filesystem::remove(c.file);
            continue;
        }
        const StandInPortal portal(session->busAddress(), c.file, picture);
        ASSERT_TRUE(portal.registered());
        auto grab = host.grabScreen({10, 20, 16, 8}, 0);
        EXPECT_EQ(portal.requests(), 1);
        ASSERT_TRUE(grab) << "the stand-in portal's picture was not taken";
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(grab->colour(x, y), picture.colour(10 + x, 20 + y)) << x << "," << y;
        EXPECT_EQ(std::filesystem::exists(c.file), !c.removed);
        std::error_code ignored;
        std::filesystem::remove(c.file, ignored);
    }
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    const WaylandSession wayland;
    if (!wayland.ready())
        return RUN_ALL_TESTS(); // every case skips
    session = &wayland;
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
