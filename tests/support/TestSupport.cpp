#include "TestSupport.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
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
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TestSupport {

bool waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (!condition())
            QThread::msleep(1);
    }
    return true;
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

// One lock file for every test process on the machine, whoever runs it: the
// folder is open to all (sticky), the file read- and writable by all.
const char kLockFolder[] = "/tmp/ov-test-ports";
const char kLockFile[] = "/tmp/ov-test-ports/ports.lock";

// A test of the reservations themselves names a lock file of its own
// (OV_TEST_PORT_LOCKS) for it and its drawers, apart from the suite's other
// processes, which would take a freed port at once.
QByteArray lockFile()
{
    const QByteArray chosen = qgetenv("OV_TEST_PORT_LOCKS");
    return chosen.isEmpty() ? QByteArray(kLockFile) : chosen;
}

struct Reservations
{
    std::mutex mutex;
    int fd = -1;
    pid_t opener = 0;
    QString error;
    // Where this process's scan goes on. It starts at a place of the process's
    // own: the locks alone keep processes apart, and so a port that another
    // just let go, whose peer may still be ending, is seldom the next one's.
    int next = 0;
    QSet<int> held; // a lock of this process's own would be taken again
};

Reservations &reservations()
{
    static Reservations state;
    return state;
}

int openLockFile(QString &error)
{
    const QByteArray file = lockFile();
    if (file == kLockFile && ::mkdir(kLockFolder, 01777) == 0)
        ::chmod(kLockFolder, 01777); // past the umask
    for (int attempt = 0; attempt < 200; ++attempt) {
        // Opened without O_CREAT first: a sticky folder may refuse O_CREAT on
        // another user's file (fs.protected_regular).
        int fd = ::open(file.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == ENOENT) {
            fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                ::fchmod(fd, 0666);
                return fd;
            }
            if (errno == EEXIST)
                continue;
        } else if (errno == EACCES) {
            // Made by another user a moment ago, before it opened the file to all.
            QThread::msleep(5);
            continue;
        }
        break;
    }
    error = QStringLiteral("%1: %2").arg(QString::fromLocal8Bit(file),
                                         QString::fromLocal8Bit(std::strerror(errno)));
    return -1;
}

// An open-file-description lock on the port's byte: a lock of no other process
// (and not of this one's forked children) shares it, and the kernel takes it
// away with the process.
flock portLock(int port, short type)
{
    flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = port;
    lock.l_len = 1;
    return lock;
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

quint16 freePort()
{
    Reservations &state = reservations();
    const std::lock_guard<std::mutex> guard(state.mutex);
    if (state.fd >= 0 && state.opener != ::getpid()) {
        // A forked child: the description it inherited is its parent's too.
        ::close(state.fd);
        state.fd = -1;
    }
    if (state.fd < 0 && state.error.isEmpty()) {
        state.fd = openLockFile(state.error);
        state.opener = ::getpid();
        state.next = int(quint64(state.opener) * 2654435761u % kPortCount);
    }
    if (state.fd < 0) {
        ADD_FAILURE() << "no port can be reserved: " << state.error.toStdString();
        return 0;
    }
    for (int tried = 0; tried < kPortCount; ++tried) {
        const int port = kFirstPort + state.next;
        state.next = (state.next + 1) % kPortCount;
        if (state.held.contains(port))
            continue;
        flock lock = portLock(port, F_WRLCK);
        if (::fcntl(state.fd, F_OFD_SETLK, &lock) != 0)
            continue; // another process's
        if (nobodyBinds(quint16(port))) {
            state.held.insert(port);
            return quint16(port); // reserved until this process ends
        }
        lock.l_type = F_UNLCK;
        ::fcntl(state.fd, F_OFD_SETLK, &lock);
    }
    ADD_FAILURE() << "every port from " << kFirstPort << " to " << kFirstPort + kPortCount - 1 << " is reserved or bound";
    return 0;
}

bool portReserved(quint16 port)
{
    const int fd = ::open(lockFile().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A description of its own, which this process's reservations stop too.
    flock lock = portLock(port, F_RDLCK);
    const bool held = ::fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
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
