#include "device/registry/DeviceManager.h"

#include "device/Device.h"
#include "device/DeviceExtensions.h"
#include "device/registry/DeviceFactory.h"
#include "device/registry/DeviceListStore.h"
#include "device/registry/DeviceManagerDelegate.h"
#include "device/registry/DeviceNoticeHook.h"
#include "device/registry/DiscoveryReplies.h"
#include "device/registry/DiscoverySockets.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/registry/RemotePingRequest.h"
#include "device/UnknownDevice.h"
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/files/PreferencesModule.h"
#include "common/text/StringConversions.h"
#include "common/text/StringExtensions.h"
#include "common/SystemHooks.h"
#include "common/values/Variant.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraDefinitions.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <algorithm>

namespace {

qint64 NumericValue(const QString &text)
{
    return Variant::ToInt64(QVariant(text));
}

QString TextValue(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->value());
}

bool SameText(const QString &a, const QString &b)
{
    return StringExtensions::EqualsIgnoringCase(a, b);
}

// A show controller whose live connection is open is known to be there.
bool HasLiveConnection(Device &device)
{
    const auto *controller = qobject_cast<Morvantis *>(&device);
    return controller && controller->isWebSocketConnected();
}

QByteArray QueryDatagram(quint32 source)
{
    return DiscoverySockets::LintraDiscoveryQuery(source);
}

// The stored list keeps what the device was last read to hold: a reading
// refused since leaves the requests without it, not the list.
QString LastReadText(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->lastReadValue());
}

DeviceListRecord RecordOf(Device &device)
{
    DeviceListRecord record;
    record.macAddress = device.macAddress;
    record.serial = device.serial;
    record.model = device.model;
    record.deviceName = LastReadText(device.deviceName);
    record.ipAddress = LastReadText(device.ipAddress);
    record.subnetMask = LastReadText(device.subnetMask);
    record.dhcp = Variant::ToBool(device.dhcp->lastReadValue());
    record.gateway = LastReadText(device.gateway);
    record.pingDisabled = device.pingDisabled;
    record.hasPassword = Variant::ToBool(device.hasPassword->lastReadValue());
    record.firmware = quint32(Variant::ToInt64(device.firmware->lastReadValue()));
    record.phyCount = device.phyCount;
    record.interfaceCount = Variant::ToInt64(device.interfaceCount->lastReadValue());
    record.macAddressA = device.macAddressA;
    record.macAddressB = device.macAddressB;
    record.ipAddressA = LastReadText(device.ipAddressA);
    record.ipAddressB = LastReadText(device.ipAddressB);
    record.subnetMaskA = LastReadText(device.subnetMaskA);
    record.subnetMaskB = LastReadText(device.subnetMaskB);
    record.dhcpA = Variant::ToBool(device.dhcpA->lastReadValue());
    record.dhcpB = Variant::ToBool(device.dhcpB->lastReadValue());
    record.lastSeen = device.lastSeen;
    record.tag = device.tag;
    record.externalAddress = LastReadText(device.externalAddress);
    record.editorType = LastReadText(device.editorType);
    record.editorVersion = quint64(Variant::ToInt64(device.editorVersion->lastReadValue()));
    record.editorSeconds = LastReadText(device.editorSeconds);
    record.postFactoryLockout = device.postFactoryLockoutTime.isValid();
    return record;
}

// In the order the device list reader sets them; ipAddress last. The texts
// move from the record into the device: a long list makes no copies.
std::shared_ptr<Device> DeviceFrom(DeviceListRecord &&record)
{
    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(record.model);
    if (!device)
        return nullptr;
    device->macAddress = std::move(record.macAddress);
    device->serial = std::move(record.serial);
    device->model = record.model;
    device->deviceName->setValue(std::move(record.deviceName));
    device->subnetMask->setValue(std::move(record.subnetMask));
    device->dhcp->setValue(record.dhcp);
    device->gateway->setValue(std::move(record.gateway));
    device->pingDisabled = record.pingDisabled;
    device->hasPassword->setValue(record.hasPassword);
    device->firmware->setValue(qint64(record.firmware));
    device->phyCount = record.phyCount;
    device->interfaceCount->setValue(record.interfaceCount);
    device->macAddressA = std::move(record.macAddressA);
    device->macAddressB = std::move(record.macAddressB);
    device->ipAddressA->setValue(std::move(record.ipAddressA));
    device->ipAddressB->setValue(std::move(record.ipAddressB));
    device->subnetMaskA->setValue(std::move(record.subnetMaskA));
    device->subnetMaskB->setValue(std::move(record.subnetMaskB));
    device->dhcpA->setValue(record.dhcpA);
    device->dhcpB->setValue(record.dhcpB);
    device->lastSeen = std::move(record.lastSeen);
    device->tag = record.tag;
    device->externalAddress->setValue(std::move(record.externalAddress));
    device->editorType->setValue(std::move(record.editorType));
    if (record.editorVersion)
        device->editorVersion->setValue(QString::number(*record.editorVersion));
    device->editorSeconds->setValue(std::move(record.editorSeconds));
    device->onlineState = Device::kStateOffline;
    device->ipAddress->setValue(std::move(record.ipAddress));
    return device;
}

} // namespace

// ---- Construction

DeviceManager::DeviceManager(QObject *parent, DiscoveryTimer::Mode ticks, const QString &listFolder)
    : QObject(parent)
    , mReplies(std::make_unique<DiscoveryReplies>(*this))
    , mListStore(std::make_unique<DeviceListStore>(listFolder))
{
    // Two kinds of socket share the Lintra port: this one, which unicast leaves
    // through, and one per interface, which group messages leave through and
    // groups are heard on. The system hands a unicast datagram to any one of
    // the sockets bound to the port, so all of them lead to the one handler.
    lintraSocket = new QUdpSocket(this);
    // Lintra stays on the local network: no proxy carries it, and asking the
    // system for one would hold up the opening.
    lintraSocket->setProxy(QNetworkProxy::NoProxy);
    connect(lintraSocket, &QUdpSocket::readyRead, this, [this] { ReadLintraSocket(); });
    lintraSocket->bind(QHostAddress::AnyIPv4, LintraDefinitions::LintraPort,
                       QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    lintraSocket->setSocketOption(QAbstractSocket::MulticastLoopbackOption, 0);

    mDiscoverySockets = new DiscoverySockets(this);
    connect(mDiscoverySockets, &DiscoverySockets::TextDatagramReceived, this,
            [this](uint, const QHostAddress &sender, const QByteArray &data) {
                DebugExtensions::AtTop("MorvantisDiscoverySocketDataAvailable", [&] {
                    MorvantisDiscoverySocketDataAvailable(data, SenderText(sender));
                });
            });
    connect(mDiscoverySockets, &DiscoverySockets::LintraDatagramReceived, this,
            [this](uint, const QHostAddress &, const QByteArray &data) {
                DebugExtensions::AtTop("NodeDiscoverySocketDataAvailable",
                                       [&] { NodeDiscoverySocketDataAvailable(data); });
            });
    CheckInterfaces();

    mMorvantisDiscoveryTimer = new DiscoveryTimer(ticks, this);
    connect(mMorvantisDiscoveryTimer, &DiscoveryTimer::Tick, this,
            [this] { DebugExtensions::AtTop("AutodiscoveryTimer", [this] { AutodiscoveryTimer(); }); });

    sourceID = SourceIDFrom(SystemInterfaces(), SystemHooks::Now());
}

DeviceManager::~DeviceManager() = default;

QString DeviceManager::SenderText(const QHostAddress &sender)
{
    bool isIPv4 = false;
    const quint32 address = sender.toIPv4Address(&isIPv4);
    return isIPv4 ? QHostAddress(address).toString() : sender.toString();
}

quint32 DeviceManager::SourceIDFrom(const QList<InterfaceIdentity> &interfaces, const QDateTime &now)
{
    // Not simply the first interface: on Linux that is lo, whose MAC is zero, so
    // every copy of the program would have the id 0.
    for (const InterfaceIdentity &interface : interfaces) {
        if (interface.loopback)
            continue;
        const quint64 mac = StringConversions::MACStringToUInt64(interface.hardwareAddress);
        if (mac != 0)
            return quint32(mac & 0xFFFFFFFFULL);
    }
    return quint32(quint64(now.toSecsSinceEpoch()) & 0xFFFFFFFFULL);
}

QList<DeviceManager::InterfaceIdentity> DeviceManager::SystemInterfaces()
{
    QList<InterfaceIdentity> result;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces)
        result.append(
            { interface.flags().testFlag(QNetworkInterface::IsLoopBack), interface.hardwareAddress() });
    return result;
}

QList<QUdpSocket *> DeviceManager::lintraGroupSockets() const
{
    return mDiscoverySockets->lintraSockets();
}

// ---- The device list

void DeviceManager::AddDevice(const std::shared_ptr<Device> &device)
{
    if (!device)
        throw RuntimeException(QStringLiteral("AddDevice: no device"));
    Adopt(*device);
    // The replies' index finds a listed address: a walk per added device made
    // reading a long device list quadratic.
    const qsizetype at = mReplies->ListedPositionOrAppend(device);
    if (at >= 0 && !devices[at]->IsConnected()) {
        // A connected device stays; the new object is dropped.
        devices[at] = device;
        mReplies->NoteReplaced(at);
    }
    NotifyDeviceListUpdated();
}

void DeviceManager::Adopt(Device &device)
{
    // A node sends its configuration requests through the registry's sockets and
    // tells it when its row must be redrawn (NodeUpdated).
    if (auto *node = qobject_cast<Node *>(&device))
        node->setLintraNetwork(this);
    if (auto *controller = qobject_cast<Morvantis *>(&device)) {
        disconnect(controller, &Morvantis::DeviceUpdated, this, nullptr);
        connect(controller, &Morvantis::DeviceUpdated, this,
                [this](Morvantis *updated) { NotifyDeviceUpdated(updated); });
        // Its first status over the WebSocket.
        disconnect(controller, &Morvantis::DeviceBecameOnline, this, nullptr);
        connect(controller, &Morvantis::DeviceBecameOnline, this,
                [this](Morvantis *online) { DeviceBecameOnline(online); });
    }
}

void DeviceManager::NodeUpdated(Node *node)
{
    NotifyDeviceUpdated(node);
}

void DeviceManager::CreateNewUnknownDevice(const QString &address)
{
    AddUnknownDevice(address, QStringLiteral("Unknown Device"));
}

void DeviceManager::AddUnknownDevice(const QVariant &address, const QVariant &name)
{
    auto device = std::make_shared<UnknownDevice>();
    device->macAddress = GetNextUnknownMACAddress();
    device->serial.clear();
    device->model = -1;
    device->externalAddress->setValue(address);
    device->deviceName->setValue(name);
    device->lastSeen = SystemHooks::Now();
    device->onlineState = Device::kStateOffline;
    AddDevice(device);
}

void DeviceManager::RemoveDevice(Device *device)
{
    if (!device)
        throw RuntimeException(QStringLiteral("RemoveDevice: no device"));
    // Held while it is disposed: the list may hold the only reference.
    std::shared_ptr<Device> keep;
    for (const std::shared_ptr<Device> &listed : std::as_const(devices))
        if (listed.get() == device)
            keep = listed;
    device->Dispose();
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (devices[i].get() == device) {
            devices.removeAt(i);
            NotifyDeviceListUpdated();
            return;
        }
    }
}

std::shared_ptr<Device> DeviceManager::GetDeviceByMACAddress(const QString &macAddress) const
{
    for (const std::shared_ptr<Device> &device : devices)
        if (SameText(device->macAddress, macAddress))
            return device;
    return nullptr;
}

QString DeviceManager::GetNextUnknownMACAddress() const
{
    for (quint64 n = kFirstPlaceholderMAC;; ++n) {
        const QString text = StringConversions::UInt64ToMACString(n);
        if (!GetDeviceByMACAddress(text))
            return text;
    }
}

int DeviceManager::DeviceMACAddressCompare(const Device &first, const Device &second) const
{
    const int order = first.macAddress.compare(second.macAddress, Qt::CaseInsensitive);
    return order > 0 ? 1 : order < 0 ? -1 : 0;
}

// ---- Listeners

void DeviceManager::AddDeviceManagerDelegate(DeviceManagerDelegate *delegate)
{
    if (!delegate)
        throw RuntimeException(QStringLiteral("AddDeviceManagerDelegate: no listener"));
    mDelegates.append(delegate);
}

void DeviceManager::RemoveDeviceManagerDelegate(DeviceManagerDelegate *delegate)
{
    if (!delegate)
        throw RuntimeException(QStringLiteral("RemoveDeviceManagerDelegate: no listener"));
    for (qsizetype i = 0; i < mDelegates.size(); ++i) {
        if (mDelegates[i].refersTo(delegate)) {
            mDelegates.removeAt(i);
            return;
        }
    }
}

template<typename Call> void DeviceManager::Notify(Call call)
{
    // The length is read again at each step: a listener registered while told
    // is told too.
    for (qsizetype i = 0; i < mDelegates.size(); ++i) {
        if (DeviceManagerDelegate *delegate = mDelegates[i].get())
            call(*delegate);
    }
}

void DeviceManager::NotifyDeviceChangedState(Device *device)
{
    Notify([device](DeviceManagerDelegate &d) { d.DeviceChangedState(device); });
}

void DeviceManager::NotifyDeviceListUpdated()
{
    Notify([](DeviceManagerDelegate &d) { d.DeviceListUpdated(); });
}

void DeviceManager::NotifyDeviceTimeout(Device *device)
{
    Notify([device](DeviceManagerDelegate &d) { d.DeviceTimedOut(device); });
}

void DeviceManager::NotifyDeviceUpdated(Device *device)
{
    Notify([device](DeviceManagerDelegate &d) { d.DeviceUpdated(device); });
}

void DeviceManager::NotifyEnableNoDevicesMessage()
{
    Notify([](DeviceManagerDelegate &d) { d.EnableNoDevicesMessage(); });
}

void DeviceManager::DeviceBecameOnline(Device *device)
{
    NotifyDeviceUpdated(device);
}

void DeviceManager::setNoticeHook(DeviceNoticeHook *hook)
{
    mNoticeHook = hook;
}

void DeviceManager::RecomputeState(Device &device)
{
    const qint64 before = device.onlineState;
    if (device.UpdateOnlineState() != before)
        NotifyDeviceChangedState(&device);
}

// ---- Discovery

void DeviceManager::StartAutodiscovery()
{
    mMorvantisDiscoveryTimer->Start();
}

void DeviceManager::CheckInterfaces()
{
    mDiscoverySockets->CheckInterfaces();
}

void DeviceManager::AutodiscoveryTimer()
{
    if (mTimerSemaphore && mTimerSemaphore() > 0)
        return;
    CheckInterfaces();
    mDiscoverySockets->SendDiscoveryQuery();
    DecrementTimeouts();
    // Counts the start-up down and lengthens the period.
    if (mMorvantisDiscoveryTimer->CompleteTick())
        NotifyEnableNoDevicesMessage();
    mDiscoverySockets->SendLintra(QueryDatagram(sourceID));
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const std::shared_ptr<Device> device = devices[i];
        if (!TextValue(device->externalAddress).isEmpty())
            SendRemotePing(device.get());
    }
}

void DeviceManager::DecrementTimeouts()
{
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const std::shared_ptr<Device> device = devices[i];
        if (device->refreshTimeout > 0 && !HasLiveConnection(*device)) {
            --device->refreshTimeout;
            if (device->refreshTimeout == 0) {
                device->stateUnknown = false;
                RecomputeState(*device);
                NotifyDeviceTimeout(device.get());
            }
        }
        if (device->unicastSuccessCounter > 0) {
            --device->unicastSuccessCounter;
            if (device->unicastSuccessCounter == 0)
                device->HandleBecameUnreachableLocally();
        }
    }
}

void DeviceManager::ReadLintraSocket()
{
    // Every waiting datagram: the socket tells of new data only once.
    while (lintraSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = lintraSocket->receiveDatagram();
        if (!datagram.isValid())
            return;
        DebugExtensions::AtTop("NodeDiscoverySocketDataAvailable",
                               [&] { NodeDiscoverySocketDataAvailable(datagram.data()); });
    }
}

// ---- Replies

void DeviceManager::MorvantisDiscoverySocketDataAvailable(const QByteArray &datagram,
                                                          const QString &senderAddress)
{
    mReplies->TextDatagram(datagram, senderAddress);
}

void DeviceManager::ProcessPingReply(const QStringList &fields, qint64 portIndex, const QString &address)
{
    mReplies->ProcessPingReply(fields, portIndex, address);
}

void DeviceManager::NodeDiscoverySocketDataAvailable(const QByteArray &datagram)
{
    mReplies->LintraDatagram(datagram);
}

void DeviceManager::HandlePingReplyReceived(const QString &url, int httpStatus, const QByteArray &content)
{
    mReplies->PingReplyReceived(url, httpStatus, content);
}

void DeviceManager::HandlePingReplyError(const QString &url, qint64 errorNumber, const QString &message)
{
    mReplies->PingReplyError(url, errorNumber, message);
}

void DeviceManager::ListDiscovered(const std::shared_ptr<Device> &device, bool addressed,
                                   const std::function<void()> &read)
{
    Adopt(*device);
    read();
    device->MarkSeen(addressed);
    devices.append(device);
    RecomputeState(*device);
    NotifyDeviceListUpdated();
}

std::shared_ptr<Device> DeviceManager::ReplacePlaceholder(Device &placeholder, qint64 model,
                                                          const QString &macAddress, const QString &serial,
                                                          const QVariant &externalAddress)
{
    const std::shared_ptr<Device> replacement = DeviceFactory::NewInstanceFromModel(model);
    if (!replacement)
        return nullptr;
    replacement->macAddress = macAddress;
    replacement->model = model;
    replacement->serial = serial;
    replacement->externalAddress->setValue(externalAddress);
    RemoveDevice(&placeholder);
    AddDevice(replacement);
    return replacement;
}

// ---- The device list file

void DeviceManager::DatabaseRead(const QString &file)
{
    const bool import = !file.isEmpty();
    qint64 count = 0;
    bool reserved = false;
    // Made as the reader hands the records on: a long list is read on a thread
    // of its own meanwhile.
    const auto take = [&](QList<DeviceListRecord> &run, qsizetype expected) {
        if (!std::exchange(reserved, true)) {
            devices.reserve(devices.size() + expected);
            mReplies->ReserveListed(devices.size() + expected);
        }
        for (DeviceListRecord &record : run) {
            if (const std::shared_ptr<Device> device = DeviceFrom(std::move(record))) {
                AddDevice(device);
                ++count;
            }
        }
    };
    DeviceListStore::ReadResult result;
    if (import) {
        result = DeviceListStore::ReadFile(file, take);
    } else {
        result = mListStore->ReadDefault(take);
        internalStagedMode = internalStagedMode || mListStore->stagedMode();
    }
    // Told either way: an empty navigator with no word looks like a lost list.
    if (import)
        DeviceListStore::ShowImportOutcome(result, count);
    else
        DeviceListStore::ShowStartUpOutcome(result, mListStore->stagedMode() ? mListStore->stagedFile()
                                                                             : mListStore->devicesFile());
}

bool DeviceManager::DatabaseWrite(const QString &file, QList<std::shared_ptr<Device>> *list)
{
    if (file.isEmpty() && internalStagedMode)
        return true;
    QList<std::shared_ptr<Device>> &written = list ? *list : devices;
    std::stable_sort(written.begin(), written.end(),
                     [this](const std::shared_ptr<Device> &a, const std::shared_ptr<Device> &b) {
                         return DeviceMACAddressCompare(*a, *b) < 0;
                     });
    QList<DeviceListRecord> records;
    for (const std::shared_ptr<Device> &device : std::as_const(written))
        records.append(RecordOf(*device));
    QString error;
    const bool writtenOk = file.isEmpty() ? mListStore->WriteDefault(records, &error)
                                          : DeviceListStore::WriteFile(file, records, &error);
    if (!writtenOk && !error.isEmpty())
        DebugExtensions::Log(QStringLiteral("DatabaseWrite: ") + error);
    return writtenOk;
}

void DeviceManager::UpdateLegacyDatabase()
{
    PreferencesModule::Prefs *preferences = PreferencesModule::Preferences();
    if (!preferences)
        return;
    const QList<DeviceListStore::LegacyRemoteDevice> entries
        = DeviceListStore::TakeLegacyRemoteDevices(*preferences);
    for (const DeviceListStore::LegacyRemoteDevice &entry : entries)
        AddUnknownDevice(entry.address.toVariant(), entry.name.toVariant());
}

// ---- Polling of devices added by address

void DeviceManager::SendRemotePing(Device *device)
{
    if (!device)
        throw RuntimeException(QStringLiteral("SendRemotePing: no device"));
    QString address = TextValue(device->externalAddress);
    if (address.isEmpty())
        address = TextValue(device->ipAddress);
    const bool unknown = dynamic_cast<UnknownDevice *>(device) != nullptr;
    if (unknown || dynamic_cast<Morvantis *>(device)) {
        auto *request = new RemotePingRequest(this);
        request->Send(QStringLiteral("http://") + address + QStringLiteral("/get.cgi?req=ping"));
    }
    if (unknown || dynamic_cast<Node *>(device)) {
        const QString host = address.section(QLatin1Char(':'), 0, 0);
        const QString portText = address.section(QLatin1Char(':'), 1, 1);
        const qint64 port = portText.isEmpty() ? LintraDefinitions::LintraPort : NumericValue(portText);
        if (port < 1 || port > 65535)
            return;
        quint32 source = sourceID;
        if (device->macAddress.startsWith(QLatin1String("FE:00:00"), Qt::CaseInsensitive))
            source
                = kPlaceholderID + quint32(StringConversions::MACStringToUInt64(device->macAddress) & 0xFFFF);
        lintraSocket->writeDatagram(QueryDatagram(source), QHostAddress(host), quint16(port));
    }
}
