/*
 * Runs a Python child and turns its standard output into lines split at spaces. Both waits poll
 * readLines, so output is parsed and the handler called only while a caller waits. Call start
 * first, then waitForJoined, before sending anything the peer should hear.
 */
#include "MulticastListener.h"

#include "ProcessHandle.h"
#include "ProcessTie.h"
#include "TestSupport.h"

// Each print flushes, since Python holds back output to a pipe until its buffer fills. After 60
// seconds without a datagram recvfrom raises, the script ends, and the waits end with it.
const char *const MulticastListener::kDravishGroupListener = R"(
import socket, sys
group = '239.255.204.2'
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind((group, 52737))
for address in sys.argv[1:]:
    s.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, socket.inet_aton(group) + socket.inet_aton(address))
print('joined', flush=True)
s.settimeout(60)
while True:
    data, (host, port) = s.recvfrom(65535)
    print(host, port, data.hex(), flush=True)
)";

MulticastListener::MulticastListener(LineHandler onLine)
    : mOnLine(std::move(onLine))
{
    TestSupport::endWithThisProcess(mProcess);
}

MulticastListener::~MulticastListener()
{
    if (mProcess.state() != QProcess::NotRunning) {
        TestSupport::KillChild(mProcess, QStringLiteral("the multicast listener, at its end"));
        mProcess.waitForFinished(TestSupport::kProgramWaitMs);
    }
}

bool MulticastListener::start(const char *script, const QStringList &arguments)
{
    mProcess.start(TestSupport::systemPython(),
                   QStringList { QStringLiteral("-c"), QString::fromLatin1(script) } + arguments);
    return mProcess.waitForStarted(TestSupport::kProgramWaitMs);
}

QString MulticastListener::errorString() const
{
    return mProcess.errorString();
}

QByteArray MulticastListener::readAllStandardError()
{
    return mProcess.readAllStandardError();
}

bool MulticastListener::waitForJoined()
{
    const bool done = TestSupport::waitFor([&] {
        readLines();
        return mJoined || mProcess.state() == QProcess::NotRunning;
    });
    return done && mJoined;
}

bool MulticastListener::waitFor(const std::function<bool()> &enough)
{
    const bool done = TestSupport::waitFor([&] {
        readLines();
        return enough() || mProcess.state() == QProcess::NotRunning;
    });
    // False too when enough() held but the peer had stopped by then.
    return done && mProcess.state() == QProcess::Running;
}

void MulticastListener::readLines()
{
    mBuffer += mProcess.readAllStandardOutput();
    qsizetype end;
    while ((end = mBuffer.indexOf('\n')) >= 0) {
        const QList<QByteArray> fields = mBuffer.left(end).split(' ');
        mBuffer.remove(0, end + 1);
        if (fields.size() == 1 && fields[0] == "joined")
            mJoined = true;
        else if (mOnLine)
            mOnLine(fields);
    }
}
