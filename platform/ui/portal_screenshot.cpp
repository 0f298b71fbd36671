/*
 * Asks the desktop portal for a picture of the screen over the D-Bus session bus and turns the
 * asynchronous answer into a plain return value. The function subscribes to the request's Response
 * signal, makes the call, then runs a local event loop until the signal or a timer ends it. The
 * answer names a file, which is read, decoded as PNG and converted to the display format.
 */
#include "platform/ui/portal_screenshot.h"

#include "platform/core/codecs/png/png_codec.h"
#include "platform/ui/portal_file.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QEventLoop>
#include <QGuiApplication>
#include <QObject>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

#include <filesystem>
#include <optional>

namespace platform::ui {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// Waits for the Response signal of one portal request.
class PortalResponse : public QObject {
    Q_OBJECT
public:
    // Empty until the signal arrives, which tells a timeout apart from an answer whose code is 0.
    std::optional<uint> code;
    QVariantMap results;
    QEventLoop loop;

public Q_SLOTS:
    void onResponse(uint response, const QVariantMap& answer) {
        code = response;
        results = answer;
        loop.quit();
    }
};

// The request object's path is known before the call, from the caller's
// unique bus name and the token; listening first means no answer is missed.
QString requestPath(const QDBusConnection& bus, const QString& token) {
    // A unique name such as ":1.42" loses its colon and becomes "1_42", since an object path
    // element may hold neither colons nor dots.
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return portalPath + QStringLiteral("/request/") + sender + u'/' + token;
}

} // namespace

// The prefix test also accepts variants such as "wayland-egl"; under XWayland Qt reports "xcb",
// which gives false.
bool onWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

ScreenResult<Bitmap> portalScreenshot(std::chrono::milliseconds timeout) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return ScreenFailure::NoPortal;

    // Padded to eight hex digits, so 255 ends the token as 000000ff.
    const QString token =
        QStringLiteral("morvane%1").arg(static_cast<qulonglong>(QRandomGenerator::global()->generate()), 8, 16, QLatin1Char('0'));
    PortalResponse response;
    const QString path = requestPath(bus, token);
    bus.connect(portalService, path, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), &response, SLOT(onResponse(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.portal.Screenshot"),
        QStringLiteral("Screenshot"));
    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("interactive"), false);
    options.insert(QStringLiteral("modal"), true);
    call << QString() << options;
    // The reply only acknowledges the request; the picture's address comes with the signal.
    const QDBusMessage reply = bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        bus.disconnect(portalService, path, QStringLiteral("org.freedesktop.portal.Request"),
                       QStringLiteral("Response"), &response,
                       SLOT(onResponse(uint, QVariantMap)));
        return ScreenFailure::NoPortal;
    }

    // Quitting a loop that is not yet running has no effect, so the loop is entered only while no
    // answer is recorded. Other events of the program run inside it.
    if (!response.code) {
        QTimer::singleShot(timeout, &response.loop, &QEventLoop::quit);
        response.loop.exec();
    }
    bus.disconnect(portalService, path, QStringLiteral("org.freedesktop.portal.Request"),
                   QStringLiteral("Response"), &response, SLOT(onResponse(uint, QVariantMap)));
    if (!response.code)
        return ScreenFailure::NoPortal;
    if (*response.code != 0)
        return ScreenFailure::PortalDenied;

    // A missing uri entry yields an empty URL, which is not a local file and so counts as denied.
    const QUrl uri(response.results.value(QStringLiteral("uri")).toString());
    if (!uri.isLocalFile())
        return ScreenFailure::PortalDenied;
    // The portal leaves its file behind; a scratch file of ours goes once read.
    const std::filesystem::path file = uri.toLocalFile().toStdString();
    // A scratch file is removed here, before decoding, so it is gone even when the PNG turns out
    // to be unreadable.
    auto bytes = takePortalFile(file, portalScratchFolders());
    if (!bytes)
        return ScreenFailure::PortalDenied;
    auto picture = decodePng(*bytes);
    if (!picture)
        return ScreenFailure::PortalDenied;
    Bitmap screen = std::move(picture).value();
    screen.setPixelFormat(PixelFormat::pfDevice);
    return screen;
}

} // namespace platform::ui

#include "portal_screenshot.moc"
