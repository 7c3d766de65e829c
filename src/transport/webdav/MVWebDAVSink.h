// Where the body of a streaming GET goes, a piece at a time as it arrives, so
// that a file of any size never waits whole in memory. Held like a listener:
// one that is a QObject and goes away ends the request without another word.
#pragma once

#include <QByteArrayView>

class MVWebDAVSink
{
public:
    virtual ~MVWebDAVSink() = default;

    // The device answered 200: the file's bytes follow, size of them where the
    // answer announced it (its Content-Length), else -1. false: they cannot be
    // taken (a file too large is refused here, before a byte is written).
    virtual bool Begin(qint64 size) = 0;
    // The next piece of the body; false: it did not reach its place.
    virtual bool Append(QByteArrayView piece) = 0;
};
