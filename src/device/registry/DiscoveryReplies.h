// What the registry hears from the network, read: text discovery replies and
// factory notices, the HTTP ping answers of devices added by address, and
// Lintra datagrams. Each finds or makes the device it names and updates it;
// the list itself and its listeners stay the registry's.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class DeviceManager;

class DiscoveryReplies
{
public:
    explicit DiscoveryReplies(DeviceManager &registry);

    // fields: the reply split at "|", its "#PING" marker removed; address: the
    // polled address of an HTTP reply, empty for a multicast one.
    void ProcessPingReply(const QStringList &fields, qint64 portIndex, const QString &address);
    // One datagram of a text discovery socket, with its sender's address.
    void TextDatagram(const QByteArray &datagram, const QString &senderAddress);
    void LintraDatagram(const QByteArray &datagram);
    void PingReplyReceived(const QString &url, int httpStatus, const QByteArray &content);
    void PingReplyError(qint64 errorNumber, const QString &message);

private:
    void ShowNoLongerAvailable(const QString &address);

    DeviceManager &mRegistry;
    // Addresses (lower case) whose "no longer available" notice is open;
    // shared with the notices' callbacks, which may outlive the registry.
    std::shared_ptr<QSet<QString>> mOpenNotices = std::make_shared<QSet<QString>>();
};
