// Reaches into an MVHTTPSocket for the progress-line tests and the fuzz target:
// reply data fed by hand, in pieces chosen by the test; the reply timer run out
// by hand.
#pragma once

#include "ProgramWait.h"
#include "transport/http/MVHTTPSocket.h"

#include <QStringList>
#include <functional>

// Declared here, not included: the fuzz target that uses this header has no
// Qt Test, and only the tests' own waits call it.
namespace TestSupport {
bool waitFor(const std::function<bool()> &condition, int timeoutMs);
}

struct MVHTTPSocketTestAccess
{
    // The socket reads progress lines for listener, as after UploadFormData.
    static void readProgressFor(MVHTTPSocket &socket, MVHTTPListener *listener)
    {
        socket.SetListener(listener);
        socket.mReceiveProgress = true;
    }
    static void listenTo(MVHTTPSocket &socket, MVHTTPListener *listener) { socket.SetListener(listener); }
    static void receive(MVHTTPSocket &socket, const QByteArray &newData)
    {
        socket.Event_ReceivingProgressed(0, -1, newData);
    }
    static void contentReceived(MVHTTPSocket &socket, int httpStatus, const QByteArray &body)
    {
        socket.Event_ContentReceived(QString(), httpStatus, body);
    }
    static void decode(MVHTTPSocket &socket, const QString &line) { socket.DecodeProgressString(line); }
    // The reply timer runs out now.
    static void timeOut(MVHTTPSocket &socket) { socket.TimeoutTimerAction(); }
    // After MVHTTPSocket::EndEverySocket, sockets work again, for the next case.
    static void startAgain() { MVHTTPSocket::sProgramEnded = false; }
    // The URLs of a device's requests still waiting for their answers (its pool's sockets are its children).
    static QStringList underWay(const QObject &device, const QString &part = QString())
    {
        QStringList urls;
        for (const MVHTTPSocket *socket : device.findChildren<MVHTTPSocket *>(Qt::FindDirectChildrenOnly))
            if (!socket->released() && socket->url().contains(part))
                urls << socket->url();
        return urls;
    }
    // Runs the loop until every request the device began has had its answer.
    // A double writes a request's entry before it answers, so its record
    // then holds all the device sent: a read asserting that a request never
    // came waits for this once the work that would send it is done.
    static bool waitUntilAnswered(const QObject &device)
    {
        return TestSupport::waitFor([&] { return underWay(device).isEmpty(); }, TestSupport::kProgramWaitMs);
    }
};
