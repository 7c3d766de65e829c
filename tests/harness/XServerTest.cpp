// The X servers of tests run side by side, each in a network namespace of
// its own, as ctest runs them: each starts and has a display of its own, and
// none makes a socket file that a killed server would leave in /tmp.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>
#include "TestSupport.h"

TEST(XServerSideBySide, EachInItsOwnNetworkHasADisplayOfItsOwn)
{
    constexpr int kServers = 6;
    // Started together, so that they choose their displays at the same time.
    std::vector<std::unique_ptr<QProcess>> holders;
    for (int i = 0; i < kServers; ++i) {
        auto holder = std::make_unique<QProcess>();
        QStringList arguments { QStringLiteral("--net") };
        if (::geteuid() != 0)
            arguments << QStringLiteral("--map-root-user");
        arguments << QCoreApplication::applicationDirPath() + QStringLiteral("/ov-peer-holder")
                  << QStringLiteral("x-server");
        holder->start(QStringLiteral("unshare"), arguments);
        holders.push_back(std::move(holder));
    }
    QSet<QString> displays;
    for (int i = 0; i < kServers; ++i) {
        QProcess &holder = *holders[size_t(i)];
        SCOPED_TRACE(i);
        ASSERT_TRUE(holder.waitForStarted(TestSupport::kProgramWaitMs));
        QByteArray said;
        // Bounded by the holder: it says "ready" or ends once Xvfb started or gave up.
        while (!said.contains("ready\n") && holder.waitForReadyRead(120000))
            said += holder.readAllStandardOutput();
        said += holder.readAllStandardOutput();
        ASSERT_TRUE(said.contains("ready\n")) << said.toStdString() << holder.readAllStandardError().toStdString();
        for (const QByteArray &line : said.split('\n'))
            if (line.startsWith("display "))
                displays << QString::fromLatin1(line.mid(8));
    }
    EXPECT_EQ(displays.size(), kServers) << "two servers took one display";
    for (const QString &display : displays)
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/.X11-unix/X") + display.mid(1))) << qPrintable(display);
    for (const auto &holder : holders) {
        holder->closeWriteChannel();
        holder->waitForFinished(30000);
    }
}
