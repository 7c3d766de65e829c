#include "TestSupport.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QNetworkProxy>
#include <QPixmap>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QWidget>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <mutex>
#include <cstddef>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace TestSupport {

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) {
            const bool held = condition();
            // A short limit is a case's "does not happen"; a long one ran out.
            if (!held && timeoutMs >= kProgramWaitMs)
                std::fprintf(stderr, "TestSupport::waitFor: the condition did not hold in %d ms\n", timeoutMs);
            return held;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!condition())
            QThread::msleep(1);
    }
    return true;
}

void NoWindowActive()
{
    QWindowSystemInterface::flushWindowSystemEvents();
    QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::flushWindowSystemEvents();
}

void WindowActiveNow(QWidget *window)
{
    QWindowSystemInterface::flushWindowSystemEvents();
    QWindowSystemInterface::handleWindowActivated(window->windowHandle(), Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::flushWindowSystemEvents();
}

bool waitForSignal(QSignalSpy &spy, int count, int timeoutMs)
{
    return waitFor([&] { return spy.count() >= count; }, timeoutMs);
}

namespace {

// Ports handed to tests lie below the kernel's ephemeral range, so no socket
// bound to port 0 and no outgoing connection is given one meanwhile.
constexpr int kFirstPort = 10000;
constexpr int kPortCount = 20000;

// A port's reservation is a name bound in the abstract socket space of the
// network namespace, which the ports belong to as well: a name is bound once,
// the kernel lets it go with the last process that holds it, and nothing of it
// stays on a disk after a run, however the run ends.
// A test of the reservations themselves names a scope of its own
// (OV_TEST_PORT_LOCKS) for it and its drawers, apart from the suite's other
// processes, which would take a freed port at once.
QByteArray lockName(int port)
{
    return "ov-test-port:" + qgetenv("OV_TEST_PORT_LOCKS") + ':' + QByteArray::number(port);
}

// The bound socket, or -1 (errno set) where the name is taken or too long.
int bindLock(int port)
{
    const QByteArray name = lockName(port);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) + 1 > sizeof(address.sun_path)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    // A leading NUL: the abstract space, no file.
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), length) == 0)
        return fd;
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

struct Reservations
{
    std::mutex mutex;
    bool started = false;
    // Where this process's scan goes on. It starts at a place of the process's
    // own: the names alone keep processes apart, and so a port that another
    // just let go, whose peer may still be ending, is seldom the next one's.
    int next = 0;
    QSet<int> held; // their sockets stay open until the process ends
};

Reservations &reservations()
{
    static Reservations state;
    return state;
}

// Bound here, past any proxy a test set for the whole program.
bool nobodyBinds(quint16 port)
{
    QTcpServer tcp;
    tcp.setProxy(QNetworkProxy::NoProxy);
    if (!tcp.listen(QHostAddress::LocalHost, port))
        return false;
    QUdpSocket udp; // the TFTP peer's port is a datagram one
    udp.setProxy(QNetworkProxy::NoProxy);
    return udp.bind(QHostAddress::LocalHost, port, QAbstractSocket::DontShareAddress);
}

} // namespace

int networkManagerThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QNetworkAccessM"))
            ++count;
    }
    return count;
}

quint16 freePort()
{
    Reservations &state = reservations();
    const std::lock_guard<std::mutex> guard(state.mutex);
    if (!state.started) {
        state.started = true;
        state.next = int(quint64(::getpid()) * 2654435761u % kPortCount);
    }
    for (int tried = 0; tried < kPortCount; ++tried) {
        const int port = kFirstPort + state.next;
        state.next = (state.next + 1) % kPortCount;
        if (state.held.contains(port))
            continue;
        const int fd = bindLock(port);
        if (fd < 0) {
            if (errno == EADDRINUSE)
                continue; // another process's
            ADD_FAILURE() << "no port can be reserved: " << std::strerror(errno);
            return 0;
        }
        if (nobodyBinds(quint16(port))) {
            state.held.insert(port);
            return quint16(port); // reserved until this process ends
        }
        ::close(fd);
    }
    ADD_FAILURE() << "every port from " << kFirstPort << " to " << kFirstPort + kPortCount - 1 << " is reserved or bound";
    return 0;
}

bool portReserved(quint16 port)
{
    // This process's own reservations count too: their names are bound.
    const int fd = bindLock(port);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EADDRINUSE;
}

bool portAnswers(quint16 port, int timeoutMs)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(timeoutMs);
}

QString sourceDir()
{
    const QString fromEnv = qEnvironmentVariable("OV_SOURCE_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(OV_SOURCE_DIR_DEFAULT) : fromEnv;
}

QString dataPath(const QString &relative)
{
    return QDir(sourceDir()).filePath(QStringLiteral("tests/data/") + relative);
}

QString systemPython()
{
    return QStringLiteral("/usr/bin/python3");
}

QStringList httpPeerArguments(quint16 port, const QString &outFolder, const QStringList &options)
{
    const QStringList arguments { sourceDir() + QStringLiteral("/tests/support/http_peer.py"),
                                  QString::number(port), outFolder };
    return arguments + options;
}

void withFileSizeLimit(qint64 bytes, const std::function<void()> &work)
{
    rlimit before {};
    if (::getrlimit(RLIMIT_FSIZE, &before) != 0)
        qFatal("getrlimit failed");
    rlimit small = before;
    small.rlim_cur = rlim_t(bytes);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
        qFatal("setrlimit failed");
    work();
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
}

double contrastRatio(const QColor &a, const QColor &b)
{
    return ColorExtensions::ContrastRatio(a, b);
}

double strongestContrast(const QImage &shot, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[shot.pixel(x, y) | 0xFF000000u];
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    double ratio = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ratio = std::max(ratio, contrastRatio(QColor(ground), QColor(it.key())));
    return ratio;
}

double shownContrast(QWidget *widget)
{
    QWidget *window = widget->window();
    const QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QImage shot = window->grab(place).toImage();
    shot.setDevicePixelRatio(1);
    return strongestContrast(shot, shot.rect());
}

double weakestRingContrast(const QImage &plain, const QImage &focused, const QRect &ring, int inside)
{
    const qreal ratio = focused.devicePixelRatio();
    const QPoint centre = ring.center();
    const struct
    {
        QPoint at, in;
    } sides[] = {
        { { centre.x(), ring.top() }, { 0, inside } },
        { { centre.x(), ring.bottom() }, { 0, -inside } },
        { { ring.left(), centre.y() }, { inside, 0 } },
        { { ring.right(), centre.y() }, { -inside, 0 } },
    };
    double weakest = 21;
    for (const auto &side : sides) {
        const QPoint at = side.at * ratio;
        const QPoint in = (side.at + side.in) * ratio;
        if (!focused.rect().contains(at) || !focused.rect().contains(in) || !plain.rect().contains(at))
            continue;
        const QColor ring = focused.pixelColor(at);
        weakest = std::min({ weakest, contrastRatio(ring, plain.pixelColor(at)),
                             contrastRatio(ring, focused.pixelColor(in)) });
    }
    return weakest;
}

QString screenshotFolder()
{
    const QString chosen = qEnvironmentVariable("OV_SCREENSHOT_DIR");
    if (!chosen.isEmpty())
        return chosen;
    static QTemporaryDir temporary;
    return temporary.path();
}

void saveScreenshot(QWidget &widget, const QString &path)
{
    const QImage picture = widget.grab().toImage();
    EXPECT_FALSE(picture.isNull()) << qPrintable(path);
    EXPECT_GT(picture.width() * picture.height(), 0) << qPrintable(path);
    EXPECT_TRUE(picture.save(path)) << qPrintable(path);
}

void inEachAppearance(const std::function<void(const QString &look)> &shoot)
{
    Appearance &appearance = Appearance::instance();
    const QPalette light = QApplication::palette();
    const Appearance::Mode pin = appearance.override();
    for (const bool dark : { false, true }) {
        // The palette first: holders that rebuild on the flip read the new colours.
        QApplication::setPalette(dark ? Appearance::DarkPalette() : light);
        appearance.setOverride(dark ? Appearance::Mode::Dark : Appearance::Mode::Light);
        QCoreApplication::processEvents();
        shoot(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        if (::testing::Test::HasFatalFailure())
            break;
    }
    QApplication::setPalette(light);
    appearance.setOverride(pin);
    QCoreApplication::processEvents();
}

void saveInEachAppearance(QWidget &widget, const QString &base, const std::function<void()> &arrange)
{
    inEachAppearance([&](const QString &look) {
        if (arrange)
            arrange();
        saveScreenshot(widget, screenshotFolder() + u'/' + base + u'-' + look + QStringLiteral(".png"));
    });
}

} // namespace TestSupport
