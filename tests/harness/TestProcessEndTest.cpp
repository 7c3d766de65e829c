// A test process killed in the middle (a person's kill -9, a run's time-out,
// which kills it with everything it started) or ended by a signal (a Ctrl-C,
// a SIGTERM, a closed terminal's SIGHUP) leaves nothing behind: neither the
// peers it started, holding their ports, nor its temporary folders. The killed process is ov-peer-holder,
// which starts one peer as the fixtures do and waits.
#include "CaseNames.h"
#include "PeerProcess.h"
#include "ProcessTie.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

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

using TestSupport::ProcessHandle;

// Handles on the processes the one held started, listed from /proc: a
// process that has ended but is not yet reaped (a zombie) counts as gone.
// Each later look and signal goes through its handle, never its number,
// which another process may have by then.
std::vector<ProcessHandle> Descendants(PeerProcess &held)
{
    if (!held.isRunning())
        return {};
    const ProcessHandle root = ProcessHandle::ofHeldChild(held.pid());
    return TestSupport::DescendantsOf(root);
}

QList<const ProcessHandle *> StillLiving(const std::vector<ProcessHandle> &processes)
{
    QList<const ProcessHandle *> living;
    for (const ProcessHandle &process : processes)
        if (!process.hasEnded())
            living << &process;
    return living;
}

// Read while the handle shows it running: the number is the process's own.
QString CommandOf(const ProcessHandle &process)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.pid()));
    const QString command = !process.hasEnded() && file.open(QIODevice::ReadOnly)
        ? QString::fromLocal8Bit(file.readAll().replace('\0', ' '))
        : QString();
    return process.hasEnded() ? QString() : command;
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
                    TestSupport::kProgramWaitMs)
                && said.contains("ready\n"))
        << said.toStdString() << holder.standardError().toStdString();
    QList<quint16> ports;
    for (const QByteArray &line : said.split('\n'))
        if (line.startsWith("port "))
            ports << quint16(line.mid(5).toUInt());
    const std::vector<ProcessHandle> peers = Descendants(holder);
    ASSERT_FALSE(peers.empty());
    ASSERT_FALSE(Entries(temporary.path()).isEmpty());

    end(holder);
    ASSERT_TRUE(TestSupport::waitFor([&] { return !holder.isRunning(); }));
    const auto answering = [&] {
        QList<quint16> open;
        for (const quint16 port : ports)
            if (TestSupport::portAnswers(port))
                open << port;
        return open;
    };
    TestSupport::waitFor([&] {
        return StillLiving(peers).isEmpty() && answering().isEmpty() && Entries(temporary.path()).isEmpty();
    });

    const QList<const ProcessHandle *> living = StillLiving(peers);
    for (const ProcessHandle *process : living)
        ADD_FAILURE() << "still running: " << process->pid() << " " << CommandOf(*process).toStdString();
    for (const quint16 port : answering())
        ADD_FAILURE() << "port " << port << " still answers";
    const QStringList left = Entries(temporary.path());
    EXPECT_TRUE(left.isEmpty()) << "left behind:\n" << left.join(QLatin1Char('\n')).toStdString();
    // What a failure left ends here, so that this run leaves nothing either
    // (a peer may ignore SIGTERM).
    for (const ProcessHandle *process : living)
        process->signal(SIGKILL, QStringLiteral("left by a failed case"));
}

class EndOfTestProcess : public ::testing::TestWithParam<HeldPeer>
{
};

} // namespace

TEST_P(EndOfTestProcess, KilledLeavesNoPeerNorFolderBehind)
{
    ExpectNothingLeftAfter(GetParam(), [](PeerProcess &holder) { ASSERT_TRUE(holder.signal(SIGKILL)); });
}

TEST_P(EndOfTestProcess, KilledWithEveryProcessItStartedLeavesNoPeerNorFolderBehind)
{
    ExpectNothingLeftAfter(GetParam(), [](PeerProcess &holder) {
        ASSERT_TRUE(holder.isRunning());
        TestSupport::KillTree(ProcessHandle::ofHeldChild(holder.pid()));
    });
}

// As before: a test process that ends by itself stops its peers and removes its folders.
TEST_P(EndOfTestProcess, EndingByItselfLeavesNoPeerNorFolderBehind)
{
    ExpectNothingLeftAfter(GetParam(), [](PeerProcess &holder) { holder.closeInput(); });
}

// A Ctrl-C (or a SIGTERM, a SIGHUP) that comes while a test process makes its
// folder, before the folder's watcher runs, leaves no folder: the signal
// waits until the watcher is there.
TEST(EndOfTestProcessAtItsStart, ASignalWhileItMakesItsFolderLeavesNoFolder)
{
    for (const char *signal : { "INT", "TERM", "HUP" }) {
        SCOPED_TRACE(signal);
        QTemporaryDir temporary;
        ASSERT_TRUE(temporary.isValid());
        QProcess holder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary.path());
        environment.insert(QStringLiteral("OV_SIGNAL_AT_FOLDER"), QLatin1String(signal));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(OV_SIGNAL_AT_FOLDER));
        // The preload comes before the sanitizers' runtime.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':'))
                               + QStringLiteral("verify_asan_link_order=0"));
        holder.setProcessEnvironment(environment);
        TestSupport::endWithThisProcess(holder);
        holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ov-peer-holder"),
                     { QStringLiteral("device-double") });
        ASSERT_TRUE(holder.waitForFinished(TestSupport::kProgramWaitMs));
        EXPECT_EQ(holder.exitStatus(), QProcess::CrashExit) << "ended by the signal, as a Ctrl-C ends it";
        TestSupport::waitFor([&] { return Entries(temporary.path()).isEmpty(); });
        const QStringList left = Entries(temporary.path());
        EXPECT_TRUE(left.isEmpty()) << "left behind:\n" << left.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, EndOfTestProcess, ::testing::ValuesIn(kPeers),
                         TestSupport::NamedBy<&HeldPeer::name>());

// Each peer the fixtures start, and one that ignores SIGTERM as its child
// does (which the kernel's SIGTERM at the test's end left running), under
// each signal that ends a test process from outside.
namespace {

struct SignalledEnd
{
    std::string name;
    const char *peer;
    int signal;
};

void PrintTo(const SignalledEnd &end, std::ostream *out)
{
    *out << end.name;
}

std::vector<SignalledEnd> SignalledEnds()
{
    const struct
    {
        const char *name;
        int signal;
    } endings[] = { { "SIGINT", SIGINT }, { "SIGTERM", SIGTERM }, { "SIGHUP", SIGHUP } };
    std::vector<SignalledEnd> ends;
    for (const char *peer : { "device-double", "olad", "x-server", "term-ignoring" })
        for (const auto &signal : endings)
            ends.push_back({ std::string(peer) + '_' + signal.name, peer, signal.signal });
    return ends;
}

class EndOfTestProcessBySignal : public ::testing::TestWithParam<SignalledEnd>
{
};

} // namespace

TEST_P(EndOfTestProcessBySignal, LeavesNoPeerNorFolderBehind)
{
    const int signal = GetParam().signal;
    ExpectNothingLeftAfter({ GetParam().peer },
                           [signal](PeerProcess &holder) { ASSERT_TRUE(holder.signal(signal)); });
}

INSTANTIATE_TEST_SUITE_P(Peers, EndOfTestProcessBySignal, ::testing::ValuesIn(SignalledEnds()),
                         TestSupport::NamedBy<&SignalledEnd::name>());

// Records what a PeerProcess sends while it lives.
class SentSignals
{
public:
    SentSignals()
    {
        PeerProcess::setSignalObserver([this](const PeerProcess::SentSignal &sent) { mSent << sent; });
    }
    ~SentSignals() { PeerProcess::setSignalObserver({}); }
    std::string byNumber() const
    {
        QStringList found;
        for (const PeerProcess::SentSignal &sent : mSent)
            if (sent.byNumber)
                found << QStringLiteral("signal %1 to %2").arg(sent.signal).arg(sent.target);
        return found.join(QLatin1String(", ")).toStdString();
    }
    qsizetype size() const { return mSent.size(); }

private:
    QList<PeerProcess::SentSignal> mSent;
};

// A peer's stop ends what the peer started with it, whether the peer ends at
// the asking, only when killed, or had ended by itself before: a server's
// workers killed without their parent (httpd's, stopped by a kill) went on
// serving after the test, holding the test process's sockets. Each signal
// goes through the peer's handle: its number is free once it is reaped.
TEST(EndOfAPeer, AStopEndsWhatThePeerStartedWithIt)
{
    const struct
    {
        const char *name;
        const char *script;
        bool endsFirst; // its input closed, it ends (and is reaped) before the stop
    } cases[] = {
        { "a peer that ends when asked", "sleep 300 & exec sleep 301", false },
        { "a peer that ends only when killed", "trap '' TERM; sleep 300 & wait", false },
        { "a peer that ended by itself, leaving its worker", "sleep 300 & read line", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SentSignals sent;
        PeerProcess peer(QStringLiteral("sh"));
        peer.setProgram(QStringLiteral("sh"), { QStringLiteral("-c"), QString::fromLatin1(c.script) });
        ASSERT_TRUE(peer.startDetached());
        std::vector<ProcessHandle> started;
        ASSERT_TRUE(TestSupport::waitFor([&] {
            started = Descendants(peer);
            return !started.empty() && CommandOf(started.front()).startsWith(QLatin1String("sleep 300"));
        }));
        if (c.endsFirst) {
            peer.closeInput();
            ASSERT_TRUE(TestSupport::waitFor([&] { return !peer.isRunning(); }));
            ASSERT_FALSE(started.front().hasEnded()) << "the worker outlives its peer";
        }
        peer.stop();
        EXPECT_FALSE(peer.isRunning());
        TestSupport::waitFor([&] { return StillLiving(started).isEmpty(); });
        for (const ProcessHandle *process : StillLiving(started)) {
            ADD_FAILURE() << "still running: " << process->pid() << " " << CommandOf(*process).toStdString();
            process->signal(SIGKILL);
        }
        EXPECT_GT(sent.size(), 0);
        EXPECT_EQ(sent.byNumber(), "");
    }
}

// A peer's grace between SIGTERM and SIGKILL waits for what may not happen
// (it may ignore SIGTERM): short, or a Ctrl-C inside it ends the test process
// with the peer left; and the record says the grace it waited.
TEST(EndOfAPeer, APeerIgnoringItsTermIsKilledAShortGraceLaterAsTheRecordSays)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const ScopedEnvironmentVariable record("OV_SIGNAL_RECORD",
                                           folder.filePath(QStringLiteral("sent")).toUtf8());
    PeerProcess peer(QStringLiteral("sh"));
    peer.setProgram(QStringLiteral("sh"),
                    { QStringLiteral("-c"), QStringLiteral("trap '' TERM; echo started; read line") });
    ASSERT_TRUE(peer.startDetached());
    const qint64 pid = peer.pid();
    ASSERT_TRUE(TestSupport::waitFor([&] { return peer.standardOutput().contains("started\n"); }));
    peer.stop();
    const QStringList lines = TestSupport::SignalsSentTo(pid, pid, 0);
    const QRegularExpression term(
        QStringLiteral("^(\\d+) SIGTERM to process %1 .* why: sh \\(a peer\\): its stop$").arg(pid));
    const QRegularExpression kill(
        QStringLiteral(
            "^(\\d+) SIGKILL to process %1 .* why: sh \\(a peer\\): its stop, (\\d+) ms after SIGTERM$")
            .arg(pid));
    qint64 termAt = -1;
    qint64 killAt = -1;
    qint64 grace = -1;
    for (const QString &line : lines) {
        if (const QRegularExpressionMatch m = term.match(line); m.hasMatch())
            termAt = m.captured(1).toLongLong();
        if (const QRegularExpressionMatch m = kill.match(line); m.hasMatch()) {
            killAt = m.captured(1).toLongLong();
            grace = m.captured(2).toLongLong();
        }
    }
    ASSERT_GE(termAt, 0) << lines.join(u'\n').toStdString();
    ASSERT_GE(killAt, 0) << lines.join(u'\n').toStdString();
    EXPECT_GT(grace, 0);
    EXPECT_LE(grace, 5000) << "a Ctrl-C inside a long grace leaves the peer running";
    EXPECT_GE(killAt - termAt, grace) << "the record names a grace the stop did not wait";
}

// A peer that ended and was reaped holds no number: whatever has it now (a
// new group leader as root reaches any) is sent nothing by its stop.
TEST(EndOfAPeer, AStopAfterThePeerWasReapedSendsNoSignalByNumber)
{
    SentSignals sent;
    PeerProcess peer(QStringLiteral("sh"));
    peer.setProgram(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 0") });
    ASSERT_TRUE(peer.startDetached());
    ASSERT_TRUE(TestSupport::waitFor([&] { return !peer.isRunning(); }));
    peer.stop();
    peer.stop();
    EXPECT_EQ(sent.byNumber(), "");
}

// A number a library names (the web engine's page process) is signalled only
// while its process is one this process started, directly or not: a number
// left free by a reaped process, or any other process's, is sent nothing.
// Signal 0 sends nothing either way; it tells only whether a signal would go.
TEST(EndOfAPeer, ANumberIsSignalledOnlyWhileItIsAProcessOfThisOne)
{
    PeerProcess peer(QStringLiteral("sh"));
    peer.setProgram(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("sleep 300 & read line") });
    ASSERT_TRUE(peer.startDetached());
    std::vector<ProcessHandle> started;
    ASSERT_TRUE(TestSupport::waitFor([&] {
        started = Descendants(peer);
        return !started.empty();
    }));
    PeerProcess ended(QStringLiteral("sh"));
    ended.setProgram(QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("exit 0") });
    ASSERT_TRUE(ended.startDetached());
    const qint64 endedPid = ended.pid();
    ASSERT_TRUE(TestSupport::waitFor([&] { return !ended.isRunning(); }));
    const struct
    {
        const char *name;
        qint64 pid;
        bool sent;
    } cases[] = {
        { "a child", peer.pid(), true },
        { "a child's child", started.front().pid(), true },
        { "a child that ended and was reaped", endedPid, false },
        { "the parent", qint64(::getppid()), false },
        { "init", 1, false },
        { "this process", qint64(::getpid()), false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TestSupport::SignalOwnDescendant(c.pid, 0), c.sent);
    }
}
