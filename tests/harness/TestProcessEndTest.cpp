// A test process killed in the middle (a person's kill -9, a run's time-out,
// which kills it with everything it started) leaves nothing behind: neither the peers it started, holding their ports,
// nor its temporary folders. The killed process is ov-peer-holder, which
// starts one peer as the fixtures do and waits.
#include "CaseNames.h"
#include "PeerProcess.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct HeldPeer
{
    const char *name;
};

void PrintTo(const HeldPeer &peer, std::ostream *out)
{
    *out << peer.name;
}

const HeldPeer kPeers[] = { { "device-double" }, { "olad" }, { "x-server" } };

// The parent of every process there is, read from /proc: pid -> ppid. A
// process that has ended but is not yet reaped (a zombie) counts as gone.
QHash<qint64, qint64> LivingParents()
{
    QHash<qint64, qint64> parents;
    QDirIterator entries(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        bool number = false;
        const qint64 pid = entries.fileName().toLongLong(&number);
        if (!number)
            continue;
        QFile stat(entries.filePath() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces and parentheses.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[0] != "Z" && fields[0] != "X")
            parents.insert(pid, fields[1].toLongLong());
    }
    return parents;
}

QList<qint64> Descendants(qint64 root)
{
    const QHash<qint64, qint64> parents = LivingParents();
    QList<qint64> found { root };
    for (qsizetype i = 0; i < found.size(); ++i)
        for (auto it = parents.cbegin(); it != parents.cend(); ++it)
            if (it.value() == found[i])
                found << it.key();
    found.removeFirst();
    return found;
}

QList<qint64> StillLiving(const QList<qint64> &pids)
{
    const QHash<qint64, qint64> parents = LivingParents();
    QList<qint64> living;
    for (const qint64 pid : pids)
        if (parents.contains(pid))
            living << pid;
    return living;
}

QString CommandOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll().replace('\0', ' '))
                                          : QString();
}

QStringList Entries(const QString &folder)
{
    QStringList found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        found << entries.next();
    return found;
}

// Starts the holder with the case's peer, ends it with end, and checks that
// every process it started ends, no port it said answers any longer and its
// temporary folder empties, each within a bounded wait.
void ExpectNothingLeftAfter(const HeldPeer &peer, const std::function<void(PeerProcess &)> &end)
{
    QTemporaryDir temporary; // the holder's temporary folder
    ASSERT_TRUE(temporary.isValid());
    PeerProcess holder(QStringLiteral("ov-peer-holder"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    holder.setEnvironment(environment);
    holder.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/ov-peer-holder"),
                      { QString::fromLatin1(peer.name) });
    ASSERT_TRUE(holder.startDetached());
    QByteArray said;
    ASSERT_TRUE(TestSupport::waitFor(
                    [&] {
                        said = holder.standardOutput();
                        return said.contains("ready\n") || !holder.isRunning();
                    },
                    60000)
                && said.contains("ready\n"))
        << said.toStdString() << holder.standardError().toStdString();
    QList<quint16> ports;
    for (const QByteArray &line : said.split('\n'))
        if (line.startsWith("port "))
            ports << quint16(line.mid(5).toUInt());
    const QList<qint64> peers = Descendants(holder.pid());
    ASSERT_FALSE(peers.isEmpty());
    ASSERT_FALSE(Entries(temporary.path()).isEmpty());

    end(holder);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !holder.isRunning(); }, 10000));
    const auto answering = [&] {
        QList<quint16> open;
        for (const quint16 port : ports)
            if (TestSupport::portAnswers(port))
                open << port;
        return open;
    };
    TestSupport::waitFor(
        [&] {
            return StillLiving(peers).isEmpty() && answering().isEmpty()
                && Entries(temporary.path()).isEmpty();
        },
        30000);

    const QList<qint64> living = StillLiving(peers);
    for (const qint64 pid : living)
        ADD_FAILURE() << "still running: " << pid << " " << CommandOf(pid).toStdString();
    for (const quint16 port : answering())
        ADD_FAILURE() << "port " << port << " still answers";
    const QStringList left = Entries(temporary.path());
    EXPECT_TRUE(left.isEmpty()) << "left behind:\n" << left.join(QLatin1Char('\n')).toStdString();
    // What a failure left ends here, so that this run leaves nothing either.
    for (const qint64 pid : living)
        ::kill(pid_t(pid), SIGTERM);
}

// As ctest ends a test at its time-out: the process stopped, so that it
// starts nothing more, then each process whose parents lead to it killed,
// children first, and the process itself last.
void KillTree(qint64 pid)
{
    ::kill(pid_t(pid), SIGSTOP);
    const QHash<qint64, qint64> parents = LivingParents();
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (it.value() == pid)
            KillTree(it.key());
    ::kill(pid_t(pid), SIGKILL);
}

class EndOfTestProcess : public ::testing::TestWithParam<HeldPeer>
{
};

} // namespace

TEST_P(EndOfTestProcess, KilledLeavesNoPeerNorFolderBehind)
{
    ExpectNothingLeftAfter(GetParam(), [](PeerProcess &holder) { ::kill(pid_t(holder.pid()), SIGKILL); });
}

TEST_P(EndOfTestProcess, KilledWithEveryProcessItStartedLeavesNoPeerNorFolderBehind)
{
    ExpectNothingLeftAfter(GetParam(), [](PeerProcess &holder) { KillTree(holder.pid()); });
}

// As before: a test process that ends by itself stops its peers and removes its folders.
TEST_P(EndOfTestProcess, EndingByItselfLeavesNoPeerNorFolderBehind)
{
    ExpectNothingLeftAfter(GetParam(), [](PeerProcess &holder) { holder.closeInput(); });
}

INSTANTIATE_TEST_SUITE_P(Peers, EndOfTestProcess, ::testing::ValuesIn(kPeers),
                         TestSupport::NamedBy<&HeldPeer::name>());

// A peer's stop ends what the peer started with it, whether the peer ends at
// the asking or only when killed: a server's workers killed without their
// parent (httpd's, stopped by a kill) went on serving after the test, holding
// the test process's sockets.
TEST(EndOfAPeer, AStopEndsWhatThePeerStartedWithIt)
{
    const struct
    {
        const char *name;
        const char *script;
    } cases[] = {
        { "a peer that ends when asked", "sleep 300 & exec sleep 301" },
        { "a peer that ends only when killed", "trap '' TERM; sleep 300 & wait" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        PeerProcess peer(QStringLiteral("sh"));
        peer.setProgram(QStringLiteral("sh"), { QStringLiteral("-c"), QString::fromLatin1(c.script) });
        ASSERT_TRUE(peer.startDetached());
        QList<qint64> started;
        ASSERT_TRUE(TestSupport::waitFor(
            [&] {
                started = Descendants(peer.pid());
                return !started.isEmpty()
                    && CommandOf(started.first()).startsWith(QLatin1String("sleep 300"));
            },
            10000));
        peer.stop();
        EXPECT_FALSE(peer.isRunning());
        TestSupport::waitFor([&] { return StillLiving(started).isEmpty(); }, 10000);
        const QList<qint64> living = StillLiving(started);
        for (const qint64 pid : living) {
            ADD_FAILURE() << "still running: " << pid << " " << CommandOf(pid).toStdString();
            ::kill(pid_t(pid), SIGKILL);
        }
    }
}
