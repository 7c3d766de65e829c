// One HTTP ping of a device added by address: a GET of its ping page whose
// answer, or failure, goes back to the device registry. The request belongs to
// nobody but itself: it goes when it has reported, or with the registry. It
// hears its own answer as a reading, through the one path every reader of a
// device hears its endings.
#pragma once

#include "transport/http/MVHTTPListener.h"
#include "transport/http/MVHTTPSocket.h"

#include <QPointer>

class DeviceManager;

class RemotePingRequest : public MVHTTPSocket, public MVHTTPListener
{
    Q_OBJECT

public:
    explicit RemotePingRequest(DeviceManager *manager);

    void Send(const QString &url);
    void Release() override;

    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

protected:
    // The ping waits as long as its 60-second connection time-out allows.
    void TimeoutTimerAction() override;

private:
    QPointer<DeviceManager> mManager;
};
