#include "XServer.h"

#include "ProcessTie.h"

XServer::XServer()
{
    TestSupport::endWithThisProcess(mProcess);
    mProcess.setProcessChannelMode(QProcess::SeparateChannels);
    mProcess.start(QStringLiteral("Xvfb"),
                   { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kWidth).arg(kHeight),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                     // A server that resets when its last client leaves can take a
                     // client that connects during the reset and never answer it.
                     QStringLiteral("-noreset") });
    QByteArray number;
    while (!number.contains('\n') && mProcess.waitForReadyRead(30000))
        number += mProcess.readAllStandardOutput();
    if (number.contains('\n'))
        mDisplay = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

XServer::~XServer()
{
    mProcess.terminate();
    mProcess.waitForFinished(5000);
}
