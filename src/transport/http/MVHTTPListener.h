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
    // Error code of a reading answered whole with a 2xx status and no body.
    static constexpr qint64 kReplyEmpty = 113;

    // What of a GET's answer its listener hears as the reply (error code 0).
    enum class Answer {
        // A page of any status with a body; an empty body reaches nobody.
        Page,
        // The same, but a status of 400 or more is the error, with no body.
        StatusIsError,
        // A reading of the device: only an answer that ended whole, with a
        // 2xx status and a body, is one. Every other ending reaches the
        // listener as its error code: the status (300 or more), kReplyEmpty,
        // kReplyTooLarge, kReplyTimedOut or the platform's number.
        Reading,
    };

    virtual ~MVHTTPListener() = default;

    // The device answered and gave no reading: a status other than 2xx (300
    // or more, a password asked included), the connection closed inside its
    // answer (the platform's 2), an answer no HTTP reader takes (399), no
    // body, or past the size bound. A reply timer's end or a connection that
    // never came reached nobody.
    static constexpr bool AnsweredWithoutReading(qint64 errorCode)
    {
        return errorCode >= 300 || errorCode == kReplyTooLarge || errorCode == kReplyEmpty || errorCode == 2;
    }

    // errorCode: 0 for a reply, otherwise the reason why there is none (110 for the
    // reply timer, 112 for a reply too large, 113 for a reading without a body, the
    // platform's number for a failed connection, or an HTTP status of a refused
    // upload or of a request that asked for it).
    virtual void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                                      qint64 errorCode)
        = 0;
};
