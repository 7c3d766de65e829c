#include "transport/http/NetworkUtilities.h"
#include "ScopedEnvironment.h"
#include "TestSupport.h"
#include "transport/http/InternetReachabilityChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace NetworkUtilities;

// The system's ping tool, on the loopback interface of the test's own namespace.
TEST(NetworkUtilities, PingOfLoopbackIsAnswered)
{
    EXPECT_TRUE(PingHost(QStringLiteral("127.0.0.1")));
}

TEST(NetworkUtilities, PingToolThatCannotStartGivesNoAnswer)
{
    setPingSettings({ QStringLiteral("/nonexistent/ping"), 700 });
    EXPECT_FALSE(PingHost(QStringLiteral("127.0.0.1")));
    setPingSettings({});
}

namespace {

// A ping tool that answers as the test says and writes down how it was run.
class FakePingTool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mFolder.isValid());
        // A limit no stalled start outlasts: the cases that need the limit to
        // run out set their own.
        setPingSettings({ TestSupport::sourceDir() + QStringLiteral("/tests/support/fake_ping.sh"), 30000 });
        qputenv("FAKE_PING_LOG", path(QStringLiteral("calls")).toLocal8Bit());
        qputenv("FAKE_PING_PID", path(QStringLiteral("pid")).toLocal8Bit());
        mLocale.emplace("LC_ALL", "de_DE.UTF-8");
    }
    void TearDown() override
    {
        setPingSettings({});
        for (const char *name : { "FAKE_PING_LOG", "FAKE_PING_PID", "FAKE_PING_ANSWER",
                                  "FAKE_PING_UNREACHABLE", "FAKE_PING_HANG" })
            qunsetenv(name);
        mLocale.reset();
    }

    QString path(const QString &name) const { return mFolder.filePath(name); }
    QStringList calls() const
    {
        QFile file(path(QStringLiteral("calls")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QString call(const QString &host)
    {
        return QStringLiteral("LC_ALL=C <-c> <1> <-W> <1> <--> <%1>").arg(host);
    }

private:
    QTemporaryDir mFolder;
    // A locale whose messages are not the ones the ping output is read in.
    std::optional<ScopedEnvironmentVariable> mLocale;
};

} // namespace

TEST_F(FakePingTool, HostIsOneArgumentAfterTheOptions)
{
    qputenv("FAKE_PING_ANSWER", "10.1.2.3");
    EXPECT_TRUE(PingHost(QStringLiteral("10.1.2.3")));

    const QString marker = path(QStringLiteral("ran"));
    const QString hosts[] = {
        QStringLiteral("127.0.0.1; touch ") + marker,
        QStringLiteral("$(touch ") + marker + QLatin1Char(')'),
        QStringLiteral("-V"),
    };
    for (const QString &host : hosts)
        EXPECT_FALSE(PingHost(host)) << host.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marker));
    EXPECT_EQ(
        calls(),
        QStringList({ call(QStringLiteral("10.1.2.3")), call(hosts[0]), call(hosts[1]), call(hosts[2]) }));
}

TEST_F(FakePingTool, ErrorReportOfARouterIsNoAnswer)
{
    qputenv("FAKE_PING_UNREACHABLE", "10.1.2.3");
    EXPECT_FALSE(PingHost(QStringLiteral("10.1.2.3")));
}

TEST_F(FakePingTool, ToolIsEndedAfterTheTimeLimit)
{
    qputenv("FAKE_PING_HANG", "10.1.2.3");
    // A loaded machine may end the tool before it reached its endless part
    // (no pid written); such a try proves nothing and is made again, longer.
    for (const int limitMs : { 500, 4000, 16000 }) {
        SCOPED_TRACE(limitMs);
        QFile::remove(path(QStringLiteral("pid")));
        setPingSettings({ TestSupport::sourceDir() + QStringLiteral("/tests/support/fake_ping.sh"), limitMs });
        EXPECT_FALSE(PingHost(QStringLiteral("10.1.2.3")));
        QFile pidFile(path(QStringLiteral("pid")));
        const QByteArray pid = pidFile.open(QIODevice::ReadOnly) ? pidFile.readAll().trimmed() : QByteArray();
        if (pid.isEmpty())
            continue;
        EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
        return;
    }
    ADD_FAILURE() << "the tool never reached its endless part";
}

TEST_F(FakePingTool, InternetAddressesAreTriedInOrderUntilOneAnswers)
{
    const QStringList addresses = InternetAddresses();
    ASSERT_EQ(addresses,
              QStringList({ QStringLiteral("1.1.1.1"), QStringLiteral("8.8.8.8"),
                            QStringLiteral("208.67.222.222") }));
    const struct
    {
        QByteArray answering;
        bool reachable;
        qsizetype tried;
    } cases[]
        = { { "1.1.1.1", true, 1 }, { "8.8.8.8", true, 2 }, { "208.67.222.222", true, 3 }, { "", false, 3 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answering.toStdString());
        QFile::remove(path(QStringLiteral("calls")));
        qputenv("FAKE_PING_ANSWER", c.answering);
        EXPECT_EQ(IsInternetReachable(), c.reachable);
        QStringList expected;
        for (const QString &address : addresses.first(c.tried))
            expected << call(address);
        EXPECT_EQ(calls(), expected);
    }
}

TEST_F(FakePingTool, CheckerReportsOnceOnTheMainThread)
{
    const struct
    {
        QByteArray answering;
        bool reachable;
    } cases[] = { { "8.8.8.8", true }, { "", false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answering.toStdString());
        qputenv("FAKE_PING_ANSWER", c.answering);
        InternetReachabilityChecker checker;
        checker.setStartDelay(0);
        checker.setTimerInterval(5);
        std::vector<std::pair<bool, bool>> reports; // answer, on the main thread
        QObject::connect(&checker, &InternetReachabilityChecker::InternetReachable, &checker,
                         [&](bool reachable) {
                             reports.emplace_back(reachable, QThread::currentThread() == qApp->thread());
                         });
        EXPECT_EQ(checker.result(), -1);
        checker.StartChecking();
        EXPECT_TRUE(checker.hasTimer());
        ASSERT_TRUE(TestSupport::waitFor([&] { return !reports.empty(); }));
        // Its timer is gone with the answer, so no second report can follow.
        EXPECT_FALSE(checker.hasTimer());
        EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>> { { c.reachable, true } }));
        EXPECT_EQ(checker.result(), c.reachable ? 1 : 0);
    }
}

TEST_F(FakePingTool, CheckerWithoutHandlerStillReleasesItsTimer)
{
    qputenv("FAKE_PING_ANSWER", "1.1.1.1");
    InternetReachabilityChecker checker;
    checker.setStartDelay(0);
    checker.setTimerInterval(5);
    checker.StartChecking();
    EXPECT_TRUE(TestSupport::waitFor([&] { return checker.result() == 1 && !checker.hasTimer(); }));
}

TEST_F(FakePingTool, CheckerThatGoesDuringItsStartDelayPingsNothing)
{
    qputenv("FAKE_PING_ANSWER", "1.1.1.1");
    {
        InternetReachabilityChecker checker;
        checker.setStartDelay(60000);
        checker.StartChecking();
        EXPECT_EQ(checker.result(), -1);
    }
    EXPECT_TRUE(calls().isEmpty());
}
