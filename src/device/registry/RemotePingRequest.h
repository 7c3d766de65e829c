// One HTTP ping of a device added by address: a GET of its ping page whose
// answer, or failure, goes back to the device registry. The request belongs to
// nobody but itself: it goes when it has reported, or with the registry.
#pragma once

#include "transport/http/MVHTTPSocket.h"

#include <QPointer>

class DeviceManager;

class RemotePingRequest : public MVHTTPSocket
{
    Q_OBJECT

public:
    explicit RemotePingRequest(DeviceManager *manager);

    void Send(const QString &url);
    void Release() override;

protected:
    void Event_ContentReceived(const QString &url, int httpStatus, const QByteArray &body) override;
    void Event_Error(qint64 errorNumber, const QString &message) override;
    // The ping waits as long as its 60-second connection time-out allows.
    void TimeoutTimerAction() override;

private:
    QPointer<DeviceManager> mManager;
};
