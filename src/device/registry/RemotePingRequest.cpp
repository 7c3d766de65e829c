#include "device/registry/RemotePingRequest.h"

#include "device/registry/DeviceManager.h"
#include "common/DebugExtensions.h"

RemotePingRequest::RemotePingRequest(DeviceManager *manager)
    : MVHTTPSocket(nullptr)
    , mManager(manager)
{
    // Goes with the registry at the latest.
    setParent(manager);
}

void RemotePingRequest::Send(const QString &url)
{
    SendGETRequest(url, 0, nullptr, QVariant());
}

void RemotePingRequest::Release()
{
    if (released())
        return;
    MVHTTPSocket::Release();
    deleteLater();
}

void RemotePingRequest::Event_ContentReceived(const QString &url, int httpStatus, const QByteArray &body)
{
    if (released())
        return;
    QPointer<RemotePingRequest> self(this);
    if (DeviceManager *manager = mManager)
        DebugExtensions::AtTop("HandlePingReplyReceived",
                               [&] { manager->HandlePingReplyReceived(url, httpStatus, body); });
    if (self)
        Release();
}

void RemotePingRequest::Event_Error(qint64 errorNumber, const QString &message)
{
    if (released())
        return;
    QPointer<RemotePingRequest> self(this);
    if (DeviceManager *manager = mManager)
        DebugExtensions::AtTop("HandlePingReplyError",
                               [&] { manager->HandlePingReplyError(url(), errorNumber, message); });
    if (self)
        Release();
}

void RemotePingRequest::TimeoutTimerAction() { }
