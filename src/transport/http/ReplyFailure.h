// What a finished reply's failure was, in words a technician reads. Qt ends a
// reply whose transfer time-out passed (no byte for that long) as cancelled,
// "Operation canceled", though nobody cancelled it; every reply the program
// cancels itself is dropped before its end is heard, so a cancelled reply
// that ends is one whose peer stopped sending. Later Qt versions call it a
// time-out; both read the same here.
#pragma once

#include <QNetworkReply>
#include <QString>

namespace ReplyFailure {

// Whether error is a transfer time-out: the peer stopped sending.
bool Stalled(QNetworkReply::NetworkError error);

// "The device stopped sending: nothing came for 60 seconds." (peer names who
// sends, with a capital; stallMs is the request's transfer time-out).
QString StallText(const QString &peer, int stallMs);

// The stall's text when error is a stall, "<peer> closed the connection before
// everything came." when it closed part way, else "An error N occurred (reason)".
QString Text(QNetworkReply::NetworkError error, const QString &errorString, const QString &peer, int stallMs);

} // namespace ReplyFailure
