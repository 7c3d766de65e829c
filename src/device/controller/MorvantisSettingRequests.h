// The requests of a show controller that each carry one setting's new value
// (set.cgi, and the Dravish commands that set one setting): one request of a
// setting is at the device at a time. A controller serves two connections at
// once and may apply their values in either order, so a change made while the
// setting's last request is unanswered waits, and only the newest waiting
// value goes out once that request has ended, answered, refused, failed or
// timed out; a change back to the value on its way goes once more too, since
// the first may not have taken. Other settings go out at once. The controller owns it and tells it of every
// request's end (its pool's ReleaseHTTPSocket). A request that ends with no
// answer heard (a reply without a body) gives its listeners an empty reply, so
// that one waiting on it always hears its end.
#pragma once

#include "common/WeakRef.h"
#include "transport/http/MVHTTPListener.h"

#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <optional>

class MVHTTPSocket;
class Morvantis;

class MorvantisSettingRequests : public QObject, public MVHTTPListener
{
    Q_OBJECT

public:
    struct Request
    {
        QString path;
        QByteArray query; // already encoded
        qint64 requestType = 0;
        MVHTTPListener::Answer answer = MVHTTPListener::Answer::Page;
    };

    explicit MorvantisSettingRequests(Morvantis &controller);

    // Sends the request of setting now, or keeps it as the setting's newest
    // change while an earlier one is at the device (true then). False when it
    // could not start, as the controller's other requests. The listener hears
    // the answer of the request that carried its change or a newer one.
    bool Start(const QString &setting, const Request &request, MVHTTPListener *listener,
               const QVariant &userData);
    // The request on socket has ended: its setting's waiting change goes out.
    void Ended(MVHTTPSocket *socket);
    // The listener hears nothing more; its changes still go out.
    void ForgetListener(const MVHTTPListener *listener);
    // The device has gone: waiting changes are dropped.
    void DropWaiting();

    // The answers of the requests sent, handed on to the changes' listeners.
    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

private:
    struct Recipient
    {
        WeakRef<MVHTTPListener> listener;
        QVariant userData;
        qint64 requestType = 0;
    };
    struct Setting
    {
        MVHTTPSocket *socket = nullptr; // compared only; the pool owns it
        QList<Recipient> sentTo;
        bool heard = false; // sentTo has heard the answer
        std::optional<Request> waiting;
        QList<Recipient> waitingFor;
    };

    bool Send(const QString &setting, const Request &request, QList<Recipient> recipients);

    Morvantis &mController;
    std::map<QString, Setting> mSettings; // a node stays where it is while others come and go
};
