#include "MulticastListener.h"

#include "TestSupport.h"

MulticastListener::MulticastListener(LineHandler onLine)
    : mOnLine(std::move(onLine))
{ }

MulticastListener::~MulticastListener()
{
    if (mProcess.state() != QProcess::NotRunning) {
        mProcess.kill();
        mProcess.waitForFinished(5000);
    }
}

bool MulticastListener::start(const char *script, const QStringList &arguments)
{
    mProcess.start(TestSupport::systemPython(),
                   QStringList { QStringLiteral("-c"), QString::fromLatin1(script) } + arguments);
    return mProcess.waitForStarted(5000);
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
