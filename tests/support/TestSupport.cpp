#include "TestSupport.h"

#include "common/colors/Appearance.h"
#include "common/colors/ColorExtensions.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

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

quint16 freePort()
{
    // Tests run side by side, and a port chosen by one is free until its peer
    // binds it, so another test could choose it meanwhile. Each test process
    // therefore draws from a block of its own, below the kernel's ephemeral range.
    static int next = 0;
    const int block = 10000 + int(QCoreApplication::applicationPid() % 2000) * 10;
    for (; next < 10; ++next) {
        QTcpServer server;
        if (server.listen(QHostAddress::LocalHost, quint16(block + next)))
            return quint16(block + next++);
    }
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    return server.serverPort();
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
