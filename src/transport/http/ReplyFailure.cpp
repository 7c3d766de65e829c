#include "transport/http/ReplyFailure.h"

namespace ReplyFailure {

bool Stalled(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError;
}

QString StallText(const QString &peer, int stallMs)
{
    const double seconds = stallMs / 1000.0;
    return QStringLiteral("%1 stopped sending: nothing came for %2 %3.")
        .arg(peer, QString::number(seconds, 'g', 3), seconds == 1.0 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

QString Text(QNetworkReply::NetworkError error, const QString &errorString, const QString &peer, int stallMs)
{
    if (Stalled(error))
        return StallText(peer, stallMs);
    // Part way: a peer's web server also closes a stalled reply after its own time-out.
    if (error == QNetworkReply::RemoteHostClosedError)
        return QStringLiteral("%1 closed the connection before everything came.").arg(peer);
    return QStringLiteral("An error %1 occurred (%2)").arg(int(error)).arg(errorString);
}

} // namespace ReplyFailure
