/*
 * Sends one GET and hands its outcome to the device manager, as a reply or as an error, listening
 * to itself for the answer.
 */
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
    SendGETRequest(url, 0, this, QVariant(), MVHTTPListener::Answer::Reading);
}

void RemotePingRequest::Release()
{
    // A second call must not release the base socket again.
    if (released())
        return;
    MVHTTPSocket::Release();
    // Deferred, because the caller may still be running inside this object.
    deleteLater();
}

void RemotePingRequest::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode)
{
    // Null once the registry is destroyed; the answer is then dropped.
    DeviceManager *manager = mManager;
    if (!manager)
        return;
    // Heard before the socket leaves its pool, so the URL is still the request's.
    const QString address = url();
    // No HTTP status arrives here, so success is passed on as 200.
    if (errorCode == 0)
        DebugExtensions::AtTop("HandlePingReplyReceived",
                               [&] { manager->HandlePingReplyReceived(address, 200, reply); });
    else
        DebugExtensions::AtTop("HandlePingReplyError",
                               [&] { manager->HandlePingReplyError(address, errorCode, QString()); });
}

void RemotePingRequest::TimeoutTimerAction() { }
