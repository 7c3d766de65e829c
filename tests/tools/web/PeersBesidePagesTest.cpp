// A peer a test starts while its pages run (the device double's httpd, an X
// server, the program itself) holds none of the test process's descriptors
// but its three channels: the web engine's processes listen on sockets whose
// other ends are in the test process, and a peer that held them too (slow to
// stop, or left by a failing test) kept two engine processes running beside
// it after the test had ended.
#include "PeerProcess.h"
#include "TestSupport.h"
#include "controls/web/SuperHTMLViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(PeersBesidePages, APeerStartedWhileAPageRunsHoldsOnlyItsThreeChannels)
{
    SuperHTMLViewer view;
    view.resize(200, 100);
    view.show();
    QSignalSpy loaded(&view, &QWebEngineView::loadFinished);
    view.setHtml(QStringLiteral("<p>here</p>"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return !loaded.isEmpty(); }, 30000));

    // Peers start as the fixtures start them, from the main thread, after the engine.
    PeerProcess peer(QStringLiteral("sleep"));
    peer.setProgram(QStringLiteral("sleep"), { QStringLiteral("60") });
    ASSERT_TRUE(peer.startDetached());
    // Its descriptors are read once it runs the program (its first ones are this process's).
    const QString exe = QStringLiteral("/proc/%1/exe").arg(peer.pid());
    ASSERT_TRUE(TestSupport::waitFor([&] { return QFileInfo(exe).symLinkTarget().endsWith(QLatin1String("/sleep")); },
                                     10000))
        << QFileInfo(exe).symLinkTarget().toStdString();
    QStringList held = QDir(QStringLiteral("/proc/%1/fd").arg(peer.pid())).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    std::sort(held.begin(), held.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
    QStringList what;
    for (const QString &fd : held) {
        char target[256] = {};
        const QByteArray link = QStringLiteral("/proc/%1/fd/%2").arg(peer.pid()).arg(fd).toLocal8Bit();
        const ssize_t size = ::readlink(link.constData(), target, sizeof target - 1);
        what << fd + QStringLiteral(" ") + QString::fromLocal8Bit(target, size > 0 ? int(size) : 0);
    }
    EXPECT_EQ(held.join(QLatin1Char(' ')).toStdString(), "0 1 2") << what.join(QLatin1Char('\n')).toStdString();
    peer.stop();
}
