// Where the body of a streaming GET goes, a piece at a time as it arrives, so
// that a file of any size never waits whole in memory. Held like a listener:
// one that is a QObject and goes away ends the request without another word.
#pragma once

#include <QByteArrayView>

class MVWebDAVSink
{
public:
    virtual ~MVWebDAVSink() = default;

    // The device answered 200: the file's bytes follow. false: they cannot be taken.
    virtual bool Begin() = 0;
    // The next piece of the body; false: it did not reach its place.
    virtual bool Append(QByteArrayView piece) = 0;
};
