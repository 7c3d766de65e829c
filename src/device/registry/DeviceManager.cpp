#include "device/registry/DeviceManager.h"

#include "device/Device.h"
#include "device/DeviceExtensions.h"
#include "device/registry/DeviceFactory.h"
#include "device/registry/DeviceListStore.h"
#include "device/registry/DeviceManagerDelegate.h"
#include "device/registry/DeviceNoticeHook.h"
#include "device/registry/DiscoverySockets.h"
#include "device/registry/DiscoveryText.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/registry/RemotePingRequest.h"
#include "device/UnknownDevice.h"
#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/PreferencesModule.h"
#include "common/StringConversions.h"
#include "common/SystemHooks.h"
#include "common/Variant.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraPacketHeader.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QUdpSocket>
#include <algorithm>

namespace {

const QString kPingMarker = QStringLiteral("#PING");
constexpr quint16 kARPReply = LintraDefinitions::MessageCode('A', 'R');
constexpr quint32 kPlaceholderIDMask = 0xFFFF0000;
constexpr quint32 kPlaceholderID = 0xFE000000;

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
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A show controller whose live connection is open is known to be there.
bool HasLiveConnection(Device &device)
{
    const auto *controller = qobject_cast<Morvantis *>(&device);
    return controller && controller->isWebSocketConnected();
}

QString MACFromSerial(const QString &serial)
{
    const QString digits = serial.toUpper().remove(QLatin1Char('-'));
    QStringList pairs;
    for (int position = 0; position <= 10; position += 2)
        pairs.append(digits.mid(position, 2));
    return pairs.join(QLatin1Char(':'));
}

QByteArray QueryDatagram(quint32 source)
{
    return DiscoverySockets::LintraDiscoveryQuery(source);
}

DeviceListRecord RecordOf(Device &device)
{
    DeviceListRecord record;
    record.macAddress = device.macAddress;
    record.serial = device.serial;
    record.model = device.model;
    record.deviceName = TextValue(device.deviceName);
    record.ipAddress = TextValue(device.ipAddress);
    record.subnetMask = TextValue(device.subnetMask);
    record.dhcp = Variant::ToBool(device.dhcp->value());
    record.gateway = TextValue(device.gateway);
    record.pingDisabled = device.pingDisabled;
    record.hasPassword = Variant::ToBool(device.hasPassword->value());
    record.firmware = quint32(Variant::ToInt64(device.firmware->value()));
    record.phyCount = device.phyCount;
    record.interfaceCount = Variant::ToInt64(device.interfaceCount->value());
    record.macAddressA = device.macAddressA;
    record.macAddressB = device.macAddressB;
    record.ipAddressA = TextValue(device.ipAddressA);
    record.ipAddressB = TextValue(device.ipAddressB);
    record.subnetMaskA = TextValue(device.subnetMaskA);
    record.subnetMaskB = TextValue(device.subnetMaskB);
    record.dhcpA = Variant::ToBool(device.dhcpA->value());
    record.dhcpB = Variant::ToBool(device.dhcpB->value());
    record.lastSeen = device.lastSeen;
    record.tag = device.tag;
    record.externalAddress = TextValue(device.externalAddress);
    record.editorType = TextValue(device.editorType);
    record.editorVersion = quint64(Variant::ToInt64(device.editorVersion->value()));
    record.editorSeconds = TextValue(device.editorSeconds);
    record.postFactoryLockout = device.postFactoryLockoutTime.isValid();
    return record;
}

// In the order the device list reader sets them; ipAddress last.
std::shared_ptr<Device> DeviceFrom(const DeviceListRecord &record)
{
    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(record.model);
    if (!device)
        return nullptr;
    device->macAddress = record.macAddress;
    device->serial = record.serial;
    device->model = record.model;
    device->deviceName->setValue(record.deviceName);
    device->subnetMask->setValue(record.subnetMask);
    device->dhcp->setValue(record.dhcp);
    device->gateway->setValue(record.gateway);
    device->pingDisabled = record.pingDisabled;
    device->hasPassword->setValue(record.hasPassword);
    device->firmware->setValue(qint64(record.firmware));
    device->phyCount = record.phyCount;
    device->interfaceCount->setValue(record.interfaceCount);
    device->macAddressA = record.macAddressA;
    device->macAddressB = record.macAddressB;
    device->ipAddressA->setValue(record.ipAddressA);
    device->ipAddressB->setValue(record.ipAddressB);
    device->subnetMaskA->setValue(record.subnetMaskA);
    device->subnetMaskB->setValue(record.subnetMaskB);
    device->dhcpA->setValue(record.dhcpA);
    device->dhcpB->setValue(record.dhcpB);
    device->lastSeen = record.lastSeen;
    device->tag = record.tag;
    device->externalAddress->setValue(record.externalAddress);
    device->editorType->setValue(record.editorType);
    if (record.editorVersion)
        device->editorVersion->setValue(QString::number(*record.editorVersion));
    device->editorSeconds->setValue(record.editorSeconds);
    device->onlineState = Device::kStateOffline;
    device->ipAddress->setValue(record.ipAddress);
    return device;
}

} // namespace

// ---- Construction

DeviceManager::DeviceManager(QObject *parent, DiscoveryTimer::Mode ticks, const QString &listFolder)
    : QObject(parent)
    , mListStore(std::make_unique<DeviceListStore>(listFolder))
{
    lintraSocket = new QUdpSocket(this);
    connect(lintraSocket, &QUdpSocket::readyRead, this, [this] {
        DebugExtensions::AtTop("NodeDiscoverySocketDataAvailable",
                               [this] { NodeDiscoverySocketDataAvailable(lintraSocket); });
    });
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
    bool placed = false;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        if (!SameText(devices[i]->macAddress, device->macAddress))
            continue;
        // A connected device stays; the new object is dropped.
        if (!devices[i]->IsConnected())
            devices[i] = device;
        placed = true;
        break;
    }
    if (!placed)
        devices.append(device);
    NotifyDeviceListUpdated();
}

void DeviceManager::Adopt(Device &device)
{
    // A node sends its configuration requests through the registry's sockets and
    // tells it when its row must be redrawn.
    if (auto *node = qobject_cast<Node *>(&device)) {
        node->setLintraNetwork(this);
        disconnect(node, &Node::DeviceUpdated, this, nullptr);
        connect(node, &Node::DeviceUpdated, this, [this](Node *updated) { NotifyDeviceUpdated(updated); });
    }
    if (auto *controller = qobject_cast<Morvantis *>(&device)) {
        disconnect(controller, &Morvantis::DeviceUpdated, this, nullptr);
        connect(controller, &Morvantis::DeviceUpdated, this,
                [this](Morvantis *updated) { NotifyDeviceUpdated(updated); });
    }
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

DeviceManagerDelegate *DeviceManager::Delegate::alive() const
{
    if (isObject && !guard)
        return nullptr;
    return delegate;
}

void DeviceManager::AddDeviceManagerDelegate(DeviceManagerDelegate *delegate)
{
    if (!delegate)
        throw RuntimeException(QStringLiteral("AddDeviceManagerDelegate: no listener"));
    Delegate entry;
    entry.delegate = delegate;
    QObject *object = dynamic_cast<QObject *>(delegate);
    entry.guard = object;
    entry.isObject = object != nullptr;
    mDelegates.append(entry);
}

void DeviceManager::RemoveDeviceManagerDelegate(DeviceManagerDelegate *delegate)
{
    if (!delegate)
        throw RuntimeException(QStringLiteral("RemoveDeviceManagerDelegate: no listener"));
    for (qsizetype i = 0; i < mDelegates.size(); ++i) {
        if (mDelegates[i].delegate == delegate) {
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
        if (DeviceManagerDelegate *delegate = mDelegates[i].alive())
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
    QObject *object = dynamic_cast<QObject *>(hook);
    mNoticeHookGuard = object;
    mNoticeHookIsObject = object != nullptr;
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

void DeviceManager::MorvantisDiscoverySocketDataAvailable(const QByteArray &datagram,
                                                          const QString &senderAddress)
{
    const DiscoveryText::Datagram text = DiscoveryText::Parse(datagram, senderAddress);
    if (text.kind == DiscoveryText::Kind::Reply) {
        ProcessPingReply(text.fields, text.lanIndex, QString());
    } else if (text.kind == DiscoveryText::Kind::FactoryNotice) {
        if (const std::shared_ptr<Device> device = GetDeviceByMACAddress(text.macAddress)) {
            device->postFactoryLockoutTime = SystemHooks::Now().addSecs(5);
            NotifyDeviceUpdated(device.get());
        }
    }
}

void DeviceManager::ProcessPingReply(const QStringList &fields, qint64 portIndex, const QString &address)
{
    if (fields.isEmpty())
        return;
    const QString serial = fields[0];
    const qint64 model = fields.size() >= 8 ? NumericValue(fields[7]) : -1;
    const qsizetype count = fields.size();

    QString mac;
    bool unknownModel = false;
    if (DeviceExtensions::IsMorvantis(model)) {
        if (count >= 19)
            mac = (portIndex == 2 ? fields[18] : fields[17]).toUpper();
        if (mac.isEmpty())
            mac = MACFromSerial(serial);
    } else if (DeviceExtensions::IsVeyra(model) || DeviceExtensions::IsQuelbox(model)) {
        if (count < 11)
            return;
        mac = fields[10].toUpper();
    } else if (model == 0) {
        if (count >= 19) {
            mac = (portIndex == 2 ? fields[18] : fields[17]).toUpper();
        } else if (count >= 11) {
            mac = fields[10].toUpper();
        } else {
            DebugExtensions::Log(QStringLiteral("Can't determine unknown device's MAC Address; Dropping"));
            return;
        }
        unknownModel = true;
    } else {
        DebugExtensions::Log(QStringLiteral("Dropping Unknown Device Model Responded to PING Request"));
        return;
    }

    // A device added by address that now names its model takes that kind.
    if (!address.isEmpty() && model > 0) {
        for (qsizetype i = 0; i < devices.size(); ++i) {
            const std::shared_ptr<Device> placeholder = devices[i];
            if (!dynamic_cast<UnknownDevice *>(placeholder.get())
                || !SameText(TextValue(placeholder->externalAddress), address))
                continue;
            const std::shared_ptr<Device> replacement = DeviceFactory::NewInstanceFromModel(model);
            if (replacement) {
                replacement->macAddress = mac;
                replacement->model = model;
                replacement->serial = serial;
                replacement->externalAddress->setValue(address);
                RemoveDevice(placeholder.get());
                AddDevice(replacement);
            }
            break;
        }
    }

    for (qsizetype i = 0; i < devices.size(); ++i) {
        const std::shared_ptr<Device> device = devices[i];
        if (!SameText(device->macAddress, mac))
            continue;
        const bool changed = device->UpdateFromPingString(fields, mac, portIndex, address);
        device->stateUnknown = false;
        device->refreshTimeout = kRefreshTimeout;
        RecomputeState(*device);
        if (changed)
            NotifyDeviceUpdated(device.get());
        if (unknownModel)
            device->autoRemoveWhenOffline = true;
        return;
    }

    if (internalStagedMode)
        return;
    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(model == 0 ? -1 : model);
    if (!device)
        return;
    Adopt(*device);
    device->UpdateFromPingString(fields, mac, portIndex, address);
    device->stateUnknown = false;
    device->refreshTimeout = kRefreshTimeout;
    devices.append(device);
    RecomputeState(*device);
    NotifyDeviceListUpdated();
}

void DeviceManager::NodeDiscoverySocketDataAvailable(QUdpSocket *socket)
{
    // Every waiting datagram: the socket tells of new data only once.
    while (socket && socket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket->receiveDatagram();
        if (!datagram.isValid())
            return;
        DebugExtensions::AtTop("NodeDiscoverySocketDataAvailable",
                               [&] { NodeDiscoverySocketDataAvailable(datagram.data()); });
    }
}

void DeviceManager::NodeDiscoverySocketDataAvailable(const QByteArray &datagram)
{
    using LintraDefinitions::LintraARPReplyMessage;
    using LintraDefinitions::LintraPacketHeader;
    if (datagram.size() < LintraPacketHeader::Size)
        return;
    LintraPacketHeader header;
    header.SetStringValue(true, datagram);
    const bool addressed = header.targetID() != LintraDefinitions::LintraNoID;
    if (header.magic() != LintraDefinitions::LintraMagic)
        return;
    const QByteArray payload = datagram.mid(LintraPacketHeader::Size);
    const bool isReply = header.messageCode() == kARPReply && payload.size() >= LintraARPReplyMessage::Size;

    // An answer to the query sent for a device added by address.
    if ((header.targetID() & kPlaceholderIDMask) == kPlaceholderID) {
        const QString placeholderMAC
            = StringConversions::UInt64ToMACString(0xFE0000000000ULL + (header.targetID() & 0xFFFF));
        for (qsizetype i = 0; i < devices.size(); ++i) {
            const std::shared_ptr<Device> placeholder = devices[i];
            if (!dynamic_cast<UnknownDevice *>(placeholder.get())
                || !SameText(placeholder->macAddress, placeholderMAC))
                continue;
            if (!isReply)
                return;
            LintraARPReplyMessage reply;
            reply.SetStringValue(true, payload);
            const std::shared_ptr<Device> replacement = DeviceFactory::NewInstanceFromModel(reply.modelID());
            if (!replacement)
                return;
            QStringList bytes;
            for (int b = 0; b < LintraARPReplyMessage::MacLength; ++b)
                bytes.append(StringConversions::Hex8(reply.macAddress(b)));
            replacement->macAddress = bytes.join(QLatin1Char(':'));
            replacement->model = reply.modelID();
            replacement->serial = QString::number(header.senderID());
            replacement->externalAddress->setValue(placeholder->externalAddress->value());
            if (addressed)
                replacement->unicastSuccessCounter = kUnicastSuccessCount;
            RemoveDevice(placeholder.get());
            AddDevice(replacement);
            break;
        }
    }

    const QString sender = QString::number(header.senderID());
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const std::shared_ptr<Device> device = devices[i];
        if (!SameText(device->serial, sender))
            continue;
        device->stateUnknown = false;
        if (addressed)
            device->unicastSuccessCounter = kUnicastSuccessCount;
        device->refreshTimeout = kRefreshTimeout;
        RecomputeState(*device);
        device->HandleLintraMessage(header, payload);
        return;
    }

    if (internalStagedMode || !isReply)
        return;
    LintraARPReplyMessage reply;
    reply.SetStringValue(true, payload);
    // Only a node takes its identity from the reply; any other kind would stay
    // without a serial and be added again with every datagram.
    if (!DeviceExtensions::IsQuelbox(reply.modelID()))
        return;
    const std::shared_ptr<Device> device = DeviceFactory::NewInstanceFromModel(reply.modelID());
    if (!device)
        return;
    Adopt(*device);
    device->HandleLintraMessage(header, payload);
    device->stateUnknown = false;
    if (addressed)
        device->unicastSuccessCounter = kUnicastSuccessCount;
    device->refreshTimeout = kRefreshTimeout;
    devices.append(device);
    RecomputeState(*device);
    NotifyDeviceListUpdated();
}

// ---- The device list file

void DeviceManager::DatabaseRead(const QString &file)
{
    const bool import = !file.isEmpty();
    DeviceListStore::ReadResult result;
    if (import) {
        result = DeviceListStore::ReadFile(file);
    } else {
        result = mListStore->ReadDefault();
        internalStagedMode = internalStagedMode || mListStore->stagedMode();
    }
    qint64 count = 0;
    for (const DeviceListRecord &record : std::as_const(result.records)) {
        if (const std::shared_ptr<Device> device = DeviceFrom(record)) {
            AddDevice(device);
            ++count;
        }
    }
    if (import)
        DeviceListStore::ShowImportOutcome(result, count);
}

void DeviceManager::DatabaseWrite(const QString &file, QList<std::shared_ptr<Device>> *list)
{
    if (file.isEmpty() && internalStagedMode)
        return;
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

QString DeviceManager::AddressOf(const QString &urlRest)
{
    const qsizetype slash = urlRest.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : urlRest.left(slash);
}

void DeviceManager::HandlePingReplyReceived(const QString &url, int httpStatus, const QByteArray &content)
{
    const QString rest = url.mid(7);
    if (!rest.contains(QLatin1Char('/')))
        return;
    const QString address = AddressOf(rest);
    if (httpStatus == 410) {
        try {
            for (qsizetype i = devices.size() - 1; i >= 0; --i) {
                if (i >= devices.size())
                    continue;
                const std::shared_ptr<Device> device = devices[i];
                if (SameText(TextValue(device->ipAddress), address)
                    || SameText(TextValue(device->externalAddress), address))
                    // Disposed too: a controller's connection and timers go with its row.
                    RemoveDevice(device.get());
            }
        } catch (const std::exception &error) {
            DebugExtensions::Log(QStringLiteral("HandlePingReplyReceived: ")
                                 + QString::fromUtf8(error.what()));
        }
        ShowNoLongerAvailable(address);
        return;
    }
    QStringList fields = QString::fromUtf8(content).split(QLatin1Char('|'));
    if (fields.size() < 12 || !SameText(fields[0], kPingMarker))
        return;
    fields.removeFirst();
    ProcessPingReply(fields, 0, address);
}

void DeviceManager::ShowNoLongerAvailable(const QString &address)
{
    const QString message = QStringLiteral("The Morvantis located at \"") + address
        + QStringLiteral("\" is no longer available.");
    const QString explanation
        = QStringLiteral("This unit will automatically be removed from your list of remote devices.");
    DeviceNoticeHook *hook = mNoticeHookIsObject && !mNoticeHookGuard ? nullptr : mNoticeHook;
    if (!hook) {
        DebugExtensions::Log(message);
        return;
    }
    // One notice per address while it is open, not one per pending reply.
    const QString key = address.toLower();
    if (mOpenNotices.contains(key))
        return;
    mOpenNotices.insert(key);
    QPointer<DeviceManager> self(this);
    hook->ShowDeviceNotice(message, explanation, [self, key] {
        if (self)
            self->mOpenNotices.remove(key);
    });
}

void DeviceManager::HandlePingReplyError(qint64 errorNumber, const QString &message)
{
    // A device that does not answer, or one that wants a password, is no news.
    switch (errorNumber) {
    case 22:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::AuthenticationRequiredError:
        return;
    default:
        DebugExtensions::Log(QStringLiteral("Unexpected PING Error ") + QString::number(errorNumber)
                             + QStringLiteral(": ") + message);
    }
}
