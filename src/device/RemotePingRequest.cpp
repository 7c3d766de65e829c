#include "RemotePingRequest.h"

#include "DeviceManager.h"
#include "common/DebugExtensions.h"

#include <exception>

namespace {

// The reply event is the top of the operation: a failure ends it, logged.
template<typename Work> void AtTop(const char *operation, Work work)
{
    try {
        work();
    } catch (const std::exception &error) {
        DebugExtensions::Log(QString::fromLatin1(operation) + QStringLiteral(": ")
                             + QString::fromUtf8(error.what()));
    }
}

} // namespace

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
        AtTop("HandlePingReplyReceived", [&] { manager->HandlePingReplyReceived(url, httpStatus, body); });
    if (self)
        Release();
}

void RemotePingRequest::Event_Error(qint64 errorNumber, const QString &message)
{
    if (released())
        return;
    QPointer<RemotePingRequest> self(this);
    if (DeviceManager *manager = mManager)
        AtTop("HandlePingReplyError", [&] { manager->HandlePingReplyError(errorNumber, message); });
    if (self)
        Release();
}

void RemotePingRequest::TimeoutTimerAction() { }
