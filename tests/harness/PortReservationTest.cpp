// freePort() across processes: a port handed to one test process is its own
// until that process ends, whoever else draws at the same time.
#include "ProcessHandle.h"
#include "TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Another test process (ov-port-drawer) that draws count ports when told to
// and holds them until its input closes.
class Drawer
{
public:
    explicit Drawer(int count)
    {
        mProcess.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/ov-port-drawer"));
        mProcess.setArguments({ QString::number(count) });
        mProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mProcess.start();
    }
    ~Drawer()
    {
        mProcess.closeWriteChannel();
        if (!mProcess.waitForFinished(TestSupport::kProgramWaitMs))
            TestSupport::KillChild(mProcess, QStringLiteral("the port drawer, ended by its case"));
        mProcess.waitForFinished();
    }

    bool ready() { return said("ready\n"); }
    void go() { mProcess.write("go\n"); }
    // The ports it drew, once it said them all; empty when it did not in time.
    QList<quint16> ports()
    {
        if (!said("drawn\n"))
            return {};
        QList<quint16> drawn;
        const QList<QByteArray> lines = mOutput.split('\n');
        for (const QByteArray &line : lines)
            if (!line.isEmpty() && line != "ready" && line != "drawn")
                drawn << quint16(line.toUInt());
        return drawn;
    }
    bool end()
    {
        TestSupport::KillChild(mProcess, QStringLiteral("the port drawer, ended by its case"));
        return mProcess.waitForFinished(TestSupport::kProgramWaitMs);
    }

private:
    bool said(const QByteArray &word)
    {
        return TestSupport::waitFor(
                   [&] {
                       mOutput += mProcess.readAllStandardOutput();
                       return mOutput.contains(word) || mProcess.state() == QProcess::NotRunning;
                   })
            && mOutput.contains(word);
    }

    QProcess mProcess;
    QByteArray mOutput;
};

} // namespace

TEST(PortReservation, ProcessesDrawingAtOnceNeverShareAPort)
{
    constexpr int kEach = 150;
    std::vector<std::unique_ptr<Drawer>> drawers;
    for (int i = 0; i < 4; ++i)
        drawers.push_back(std::make_unique<Drawer>(kEach));
    for (auto &drawer : drawers)
        ASSERT_TRUE(drawer->ready());
    for (auto &drawer : drawers)
        drawer->go();
    QList<QList<quint16>> drawn;
    drawn << QList<quint16>();
    for (int i = 0; i < kEach; ++i)
        drawn.first() << TestSupport::freePort();
    for (auto &drawer : drawers) {
        drawn << drawer->ports();
        ASSERT_EQ(drawn.last().size(), kEach) << "a drawer said no ports";
    }

    QHash<quint16, int> owner;
    for (int process = 0; process < drawn.size(); ++process)
        for (const quint16 port : drawn[process]) {
            ASSERT_NE(port, 0) << "process " << process << " was refused a port";
            EXPECT_FALSE(owner.contains(port)) << "port " << port << " went to process " << owner.value(port)
                                               << " and to process " << process;
            owner.insert(port, process);
        }
}

TEST(PortReservation, APortHeldByAnotherProcessIsNotHandedOut)
{
    Drawer drawer(200);
    ASSERT_TRUE(drawer.ready());
    drawer.go();
    const QList<quint16> held = drawer.ports();
    ASSERT_EQ(held.size(), 200);
    for (const quint16 port : held)
        EXPECT_TRUE(TestSupport::portReserved(port)) << port;

    const QSet<quint16> theirs(held.cbegin(), held.cend());
    for (int i = 0; i < 400; ++i) {
        const quint16 port = TestSupport::freePort();
        ASSERT_NE(port, 0);
        EXPECT_FALSE(theirs.contains(port)) << "port " << port << " is the other process's";
    }
}

TEST(PortReservation, AReservationGoesWithItsProcess)
{
    // A scope of reservations of this case's own: the suite's other processes
    // would take the freed ports at once.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct OwnLocks
    {
        explicit OwnLocks(const QString &file) { qputenv("OV_TEST_PORT_LOCKS", QFile::encodeName(file)); }
        ~OwnLocks() { qunsetenv("OV_TEST_PORT_LOCKS"); }
    } ownLocks(folder.filePath(QStringLiteral("ports.lock")));

    Drawer drawer(20);
    ASSERT_TRUE(drawer.ready());
    drawer.go();
    const QList<quint16> held = drawer.ports();
    ASSERT_EQ(held.size(), 20);
    for (const quint16 port : held)
        ASSERT_TRUE(TestSupport::portReserved(port)) << port;

    // Killed, as a test process that crashes: nothing of its own lets go.
    ASSERT_TRUE(drawer.end());
    for (const quint16 port : held)
        EXPECT_FALSE(TestSupport::portReserved(port)) << port;
}
