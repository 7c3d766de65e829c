// The device registry: every device the program knows (show controllers,
// touchscreens, nodes and placeholders), keyed by MAC address text, with the
// discovery tick, the time-out pass, the device list file and the listeners
// told of every change. What a reply says (text, HTTP and Lintra) is read by
// DiscoveryReplies, which the registry owns and its handlers forward to.
//
// The registry owns its devices (shared) and its sockets; listeners are held,
// never owned. Everything runs on the main thread.
#pragma once

#include "common/WeakRef.h"
#include "device/node/Node.h"
#include "device/registry/DiscoveryTimer.h"
#include "transport/lintra/LintraNetwork.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class Device;
class DeviceListStore;
class DeviceManagerDelegate;
class DeviceNoticeHook;
class DiscoveryReplies;
class DiscoverySockets;
class QHostAddress;
class QUdpSocket;

class DeviceManager : public QObject, public LintraNetwork, public NodeUpdateListener
{
    Q_OBJECT

public:
    static constexpr quint64 kFirstPlaceholderMAC = 0xFE0000000001ULL;
    // The Lintra id a query for a device added by address is sent with: this
    // prefix and the low 16 bits of its placeholder MAC, so the answer finds it.
    static constexpr quint32 kPlaceholderIDMask = 0xFFFF0000;
    static constexpr quint32 kPlaceholderID = 0xFE000000;

    // What the registry reads of a network interface for its Lintra id.
    struct InterfaceIdentity
    {
        bool loopback = false;
        QString hardwareAddress;
    };

    // ticks: Manual for a clock that only ticks when told (tests); listFolder:
    // where the default device lists lie, empty for the preferences' folder.
    explicit DeviceManager(QObject *parent = nullptr,
                           DiscoveryTimer::Mode ticks = DiscoveryTimer::Mode::Running,
                           const QString &listFolder = QString());
    ~DeviceManager() override;

    // ---- The device list
    virtual void AddDevice(const std::shared_ptr<Device> &device);
    virtual void CreateNewUnknownDevice(const QString &address);
    virtual void RemoveDevice(Device *device);
    std::shared_ptr<Device> GetDeviceByMACAddress(const QString &macAddress) const;
    QString GetNextUnknownMACAddress() const;
    virtual int DeviceMACAddressCompare(const Device &first, const Device &second) const;

    // ---- Listeners
    virtual void AddDeviceManagerDelegate(DeviceManagerDelegate *delegate);
    virtual void RemoveDeviceManagerDelegate(DeviceManagerDelegate *delegate);
    virtual void DeviceBecameOnline(Device *device);
    virtual void NotifyDeviceUpdated(Device *device);
    void NotifyDeviceChangedState(Device *device);
    void NotifyDeviceListUpdated();
    void NotifyDeviceTimeout(Device *device);
    void NotifyEnableNoDevicesMessage();
    // The windows' non-modal notices; without one a notice is only logged.
    void setNoticeHook(DeviceNoticeHook *hook);
    DeviceNoticeHook *noticeHook() const { return mNoticeHook.get(); }

    // ---- Discovery
    virtual void StartAutodiscovery();
    void AutodiscoveryTimer();
    void CheckInterfaces();
    void DecrementTimeouts();

    // ---- Replies (read by DiscoveryReplies)
    // fields: the reply split at "|", its "#PING" marker removed; address: the
    // polled address of an HTTP reply, empty for a multicast one.
    void ProcessPingReply(const QStringList &fields, qint64 portIndex, const QString &address);
    // One datagram of a text discovery socket, with its sender's address.
    void MorvantisDiscoverySocketDataAvailable(const QByteArray &datagram, const QString &senderAddress);
    // One Lintra datagram, from whichever socket it reached.
    void NodeDiscoverySocketDataAvailable(const QByteArray &datagram);

    // ---- The device list file
    // No file: the start-up read ("Staged.csv" when present, else "Devices.csv");
    // a file: an import, whose outcome the user is told.
    virtual void DatabaseRead(const QString &file = QString());
    // No file: "Devices.csv", unless in staged mode; no list: devices. The list
    // given is sorted in place by MAC address. False when the file was not
    // written (staged mode skips the default file and answers true).
    virtual bool DatabaseWrite(const QString &file = QString(),
                               QList<std::shared_ptr<Device>> *list = nullptr);
    // Moves the preference "RemoteDevices" of earlier versions into the list.
    virtual void UpdateLegacyDatabase();

    // ---- Polling of devices added by address
    virtual void SendRemotePing(Device *device);
    void HandlePingReplyReceived(const QString &url, int httpStatus, const QByteArray &content);
    void HandlePingReplyError(const QString &url, qint64 errorNumber, const QString &message);

    // ---- Set-up
    DiscoverySockets *discoverySockets() const { return mDiscoverySockets; }
    DiscoveryTimer *discoveryTimer() const { return mMorvantisDiscoveryTimer; }
    DeviceListStore &listStore() const { return *mListStore; }
    // App.timerSemaphore: while it answers above 0, ticks do nothing.
    void setTimerSemaphore(std::function<qint64()> semaphore) { mTimerSemaphore = std::move(semaphore); }

    // The Lintra id: the last four bytes of the MAC address of the first
    // non-loopback interface with one; else the seconds since 1970, low 32 bits.
    static quint32 SourceIDFrom(const QList<InterfaceIdentity> &interfaces, const QDateTime &now);
    static QList<InterfaceIdentity> SystemInterfaces();

    // ---- LintraNetwork
    quint32 lintraSourceID() const override { return sourceID; }
    QUdpSocket *lintraUnicastSocket() const override { return lintraSocket; }
    QList<QUdpSocket *> lintraGroupSockets() const override;

    // ---- NodeUpdateListener: an adopted node's row must be redrawn.
    void NodeUpdated(Node *node) override;

    // ---- Public fields
    QUdpSocket *lintraSocket = nullptr;
    QList<std::shared_ptr<Device>> devices;
    bool internalStagedMode = false;
    quint32 sourceID = 0;

    // ---- What the reply handlers ask of the list
    // A device first heard from, which the list does not hold yet: adopted,
    // given what it said (read), marked seen and listed.
    void ListDiscovered(const std::shared_ptr<Device> &device, bool addressed,
                        const std::function<void()> &read);
    // The placeholder of a device added by address gives its row to a device
    // of the model the address answered with; none, and the placeholder kept,
    // for a model no kind is made for.
    std::shared_ptr<Device> ReplacePlaceholder(Device &placeholder, qint64 model, const QString &macAddress,
                                               const QString &serial, const QVariant &externalAddress);
    // Tells the listeners when the device's online state changed.
    void RecomputeState(Device &device);

private:
    // Gives a new device what it needs of the registry before it is listed.
    void Adopt(Device &device);
    // An unknown device at an address the user gave, listed as offline.
    void AddUnknownDevice(const QVariant &address, const QVariant &name);
    // Every datagram waiting at the unicast Lintra socket.
    void ReadLintraSocket();

    template<typename Call> void Notify(Call call);
    static QString SenderText(const QHostAddress &sender);

    std::unique_ptr<DiscoveryReplies> mReplies;
    QList<WeakRef<DeviceManagerDelegate>> mDelegates;
    DiscoverySockets *mDiscoverySockets = nullptr;
    DiscoveryTimer *mMorvantisDiscoveryTimer = nullptr;
    std::unique_ptr<DeviceListStore> mListStore;
    std::function<qint64()> mTimerSemaphore;
    WeakRef<DeviceNoticeHook> mNoticeHook;
};
