// What the registry hears from the network, read: text discovery replies and
// factory notices, the HTTP ping answers of devices added by address, and
// Lintra datagrams. Each finds or makes the device it names and updates it;
// the list itself and its listeners stay the registry's.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>

class Device;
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
    // The listed device of a reply's MAC address, or none.
    std::shared_ptr<Device> ListedDevice(const QString &mac);

    DeviceManager &mRegistry;
    // Addresses (lower case) whose "no longer available" notice is open;
    // shared with the notices' callbacks, which may outlive the registry.
    std::shared_ptr<QSet<QString>> mOpenNotices = std::make_shared<QSet<QString>>();
    // MAC address (as the reply gives it) to the device it last named: a
    // discovery tick finds each listed device without comparing texts. Only a
    // hint, never dereferenced before it is found in the list.
    QHash<QString, const Device *> mListed;
};
