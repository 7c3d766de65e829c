// Receiver of the answers of HTTP requests to a device. The request type and the
// user data that the caller gave are handed back, so that one listener can tell
// its requests apart. A socket keeps its listener only while it lives: when the
// listener is a QObject, an answer for a listener that has gone is dropped.
#pragma once

#include <QByteArray>
#include <QVariant>

class MVHTTPListener
{
public:
    // Request type of one progress line of an upload's reply.
    static constexpr qint64 kProgressLine = 10;
    // Error code when no complete reply came within the reply timer.
    static constexpr qint64 kReplyTimedOut = 110;
    // Error code of a reply past the socket's size bound.
    static constexpr qint64 kReplyTooLarge = 112;

    virtual ~MVHTTPListener() = default;

    // errorCode: 0 for a reply, otherwise the reason why there is none (110 for the
    // reply timer, 112 for a reply too large, the platform's number for a failed
    // connection, or an upload's HTTP status of 400 or more).
    virtual void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                                      qint64 errorCode)
        = 0;
};
