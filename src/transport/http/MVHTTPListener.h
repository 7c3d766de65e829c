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

    // The device answered and gave no reading: a refusing status (400 or
    // more), the connection closed inside its answer (the platform's 2), an
    // answer no HTTP reader takes (399) or past the size bound. A reply
    // timer's end or a connection that never came reached nobody.
    static constexpr bool AnsweredWithoutReading(qint64 errorCode)
    {
        return errorCode >= 400 || errorCode == kReplyTooLarge || errorCode == 2 || errorCode == 399;
    }

    // errorCode: 0 for a reply, otherwise the reason why there is none (110 for the
    // reply timer, 112 for a reply too large, the platform's number for a failed
    // connection, or an upload's HTTP status of 400 or more).
    virtual void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                                      qint64 errorCode)
        = 0;
};
