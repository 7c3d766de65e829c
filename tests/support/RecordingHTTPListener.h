// An MVHTTPListener that keeps every answer it hears, in order. Its own names:
// the WebDAV tests have a RecordingListener of their own in the same executable.
#pragma once

#include "transport/http/MVHTTPListener.h"

#include <QByteArray>
#include <QObject>
#include <QVariant>
#include <vector>

struct HTTPAnswer
{
    QByteArray reply;
    qint64 requestType = 0;
    QVariant userData;
    qint64 errorCode = 0;
};

// A QObject, so that a socket drops answers once the listener has gone.
class RecordingHTTPListener : public QObject, public MVHTTPListener
{
public:
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override
    {
        answers.push_back({ reply, requestType, userData, errorCode });
    }
    std::vector<HTTPAnswer> answers;
};
