// A peer a test starts while its pages run (the device double's httpd, an X
// server, the program itself) holds none of the test process's descriptors
// but its three channels: the web engine's processes listen on sockets whose
// other ends are in the test process, and a peer that held them too (slow to
// stop, or left by a failing test) kept two engine processes running beside
// it after the test had ended.
#include "PeerProcess.h"
#include "TestSupport.h"
#include "controls/web/SuperHTMLViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// What the process's descriptors past its three channels lead to: sockets,
// pipes and the kernel's other objects (files a program opens for itself,
// its locale, say, are not the test's).
QStringList Held(qint64 pid)
{
    QStringList held;
    const QString folder = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString &fd : QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries)) {
        char target[256] = {};
        const QByteArray link = (folder + QLatin1Char('/') + fd).toLocal8Bit();
        const ssize_t size = ::readlink(link.constData(), target, sizeof target - 1);
        const QString object = QString::fromLocal8Bit(target, size > 0 ? int(size) : 0);
        if (fd.toInt() > 2 && !object.startsWith(QLatin1Char('/')))
            held << object;
    }
    return held;
}

} // namespace

TEST(PeersBesidePages, APeerStartedWhileAPageRunsHoldsNoneOfTheTestsDescriptors)
{
    SuperHTMLViewer view;
    view.resize(200, 100);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(QStringLiteral("<p>here</p>"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !loaded.isEmpty(); }));

    // Peers start as the fixtures start them, from the main thread, after the engine.
    PeerProcess peer(QStringLiteral("sleep"));
    peer.setProgram(QStringLiteral("sleep"), { QStringLiteral("60") });
    ASSERT_TRUE(peer.startDetached());
    // Read once it runs the program: until then its descriptors are this process's.
    const QString exe = QStringLiteral("/proc/%1/exe").arg(peer.pid());
    ASSERT_TRUE(TestSupport::waitFor(
        [&] { return QFileInfo(exe).symLinkTarget().endsWith(QLatin1String("/sleep")); }))
        << QFileInfo(exe).symLinkTarget().toStdString();
    const QStringList ours = Held(QCoreApplication::applicationPid());
    ASSERT_FALSE(ours.isEmpty()) << "the engine's sockets";
    QStringList shared;
    for (const QString &object : Held(peer.pid()))
        if (ours.contains(object))
            shared << object;
    EXPECT_TRUE(shared.isEmpty()) << "the peer holds: " << shared.join(QLatin1Char(' ')).toStdString();
    peer.stop();
}
