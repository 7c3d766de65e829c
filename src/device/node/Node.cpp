#include "device/node/Node.h"

#include "common/text/CaptionText.h"

#include "common/DebugExtensions.h"
#include "common/Exception.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/ReplyField.h"
#include "device/node/NodeModule.h"
#include "device/values/ValueController.h"
#include "transport/lintra/LintraARPReplyMessage.h"
#include "transport/lintra/LintraDefinitions.h"
#include "transport/lintra/LintraDeviceConfigV0.h"
#include "transport/lintra/LintraDeviceConfigV1.h"
#include "transport/lintra/LintraEndpointConfStationStruct.h"
#include "transport/lintra/LintraEndpointConfStreamStruct.h"
#include "transport/lintra/LintraModuleConfRequest.h"
#include "transport/lintra/LintraModuleConfV0.h"
#include "transport/lintra/LintraModuleConfV1.h"
#include "transport/lintra/LintraNetwork.h"
#include "transport/lintra/LintraPacketHeader.h"
#include "transport/lintra/LintraPortConfigDMXStruct.h"
#include "transport/lintra/LintraPortConfigStationStruct.h"
#include "transport/lintra/LintraPortEndpointStruct.h"
#include "transport/multicast/DravishDatagram.h"

#include <QCoreApplication>

using namespace LintraDefinitions;

namespace {

// The name field holds 64 bytes, the last one its terminating zero.
constexpr int kMaxNameBytes = 63;

qint64 UserInt(const ValueControllerSlot &controller)
{
    return Variant::ToInt64(controller->userValue());
}

bool UserBool(const ValueControllerSlot &controller)
{
    return Variant::ToBool(controller->userValue());
}

QString UserText(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->userValue());
}

QString ErrorText(const std::exception &error)
{
    if (const auto *runtime = dynamic_cast<const RuntimeException *>(&error))
        return runtime->message();
    return QString::fromUtf8(error.what());
}

QList<quint8> ByteList(const QByteArray &bytes)
{
    QList<quint8> list;
    list.reserve(bytes.size());
    for (const char byte : bytes)
        list.append(quint8(byte));
    return list;
}

QString ModuleLetter(qint64 index)
{
    return index >= 0 && index < 26 ? QString(QChar(char16_t(u'A' + index))) : QString::number(index + 1);
}

// The first endpoint whose protocol the module configuration cannot carry
// back as read, in words; empty when there is none.
QString UnreadEndpoint(const NodeModule &module)
{
    for (std::size_t i = 0; i < module.endpoint.size(); ++i) {
        const qint64 protocol = UserInt(module.endpoint[i]->protocolType);
        if (protocol != NodeEndpoint::ProtocolNone && protocol != NodeEndpoint::ProtocolOpalink
            && !NodeEndpoint::IsStreamProtocol(protocol))
            return QStringLiteral("the protocol of endpoint %1 (%2) could not be read from the node.")
                .arg(i + 1)
                .arg(protocol);
    }
    return QString();
}

QByteArray StreamConfig(const NodeEndpoint &e, qint64 protocol, quint8 moduleType)
{
    LintraEndpointConfStreamStruct stream;
    const bool custom = UserBool(e.customRange);
    const bool unicast = UserBool(e.broadcastType);
    if (protocol == NodeEndpoint::ProtocolSACN)
        stream.setOptions(quint8(UserInt(e.txPriority)));
    if (protocol == NodeEndpoint::ProtocolKiNETv1 || protocol == NodeEndpoint::ProtocolKiNETv2) {
        stream.setOptions(quint8(UserInt(e.port) + (UserBool(e.chromasic) ? 128 : 0)));
        stream.setUniverse(UserBool(e.universeAny) ? 0 : quint16(UserInt(e.universe)));
    } else {
        stream.setUniverse(quint16(UserInt(e.universe)));
    }
    if (custom) {
        stream.setStartChannel(quint16(UserInt(e.startChannel) - 1));
        stream.setCount(quint16(UserInt(e.count)));
        stream.setDstChannel(quint16(UserInt(e.dstChannel) - 1));
    } else {
        stream.setStartChannel(0);
        stream.setCount(512);
        stream.setDstChannel(0);
    }
    stream.setAddress(unicast ? StringConversions::StringToIP(UserText(e.address)) : 0);
    // The eight-channel I/O module patches eight points, the relay module four.
    const int points = moduleType == 20 ? 8 : moduleType == 21 ? 4 : 0;
    for (int j = 0; j < points; ++j) {
        const bool enabled = Variant::ToBool(e.patchEnabled[size_t(j)]->userValue());
        stream.setPatch(j, enabled ? quint16(Variant::ToInt64(e.patch[size_t(j)]->userValue())) : 0);
    }
    return stream.StringValue(true);
}

} // namespace

// ---- Construction

Node::Node()
    : Device(RegisterOnly {})
{
    VC_CHILDREN(modules);
    VC_VALUE(moduleCount);
    VC_VALUE(moduleLED);
    VC_VALUE(moduleMap);
    VC_VALUE(powerType);
    VC_VALUE(statusLED);
    VC_VALUE(uptimeSeconds);
    InitializeValues();
    // The first messages to a new node go by unicast until a reply keeps it up.
    unicastSuccessCounter = 2;
}

Node::~Node() = default;

// ---- Sending

void Node::setLintraNetwork(LintraNetwork *network)
{
    mNetwork = network;
}

LintraNetwork *Node::lintraNetwork() const
{
    return mNetwork.get();
}

void Node::NotifyUpdated()
{
    emit DeviceUpdated(this);
    if (auto *listener = dynamic_cast<NodeUpdateListener *>(lintraNetwork()))
        listener->NodeUpdated(this);
}

void Node::SendLintraMessage(quint16 code, const QByteArray &payload)
{
    LintraNetwork *network = lintraNetwork();
    if (!network)
        throw RuntimeException(QStringLiteral("No Lintra network"));
    if (!LintraDefinitions::SendLintraMessage(*network, *this, code, payload))
        throw RuntimeException(QStringLiteral("The message could not be sent"));
}

QString Node::lintraSerial() const
{
    return serial;
}

qint64 Node::lintraUnicastSuccessCounter() const
{
    return unicastSuccessCounter;
}

QString Node::lintraIPAddress() const
{
    // Reached where it last answered while a reading that failed left its
    // address setting not known.
    return Variant::ToString(ipAddress->lastReadValue());
}

// ---- Ping replies and online state

bool Node::UpdateFromPingString(const QStringList &fields, const QString &mac, qint64 portIndex,
                                const QString &address)
{
    const ValueController::NotTheUser report;
    bool changed = Device::UpdateFromPingString(fields, mac, portIndex, address);
    macAddressA = UpdatePingParamUpper(fields, 10, changed, macAddressA);
    phyCount = 1;
    interfaceCount->setValue(qint64(1));
    // A node has one network interface: what its text reply gives for LAN A
    // is its setting, a field not read leaving it not known.
    changed |= MirrorSettings(true);
    // The page shows what the node now says, as after its "AR".
    ValueController::UpdateAllValues(this, false, 0);
    return changed;
}

bool Node::MirrorSettings(bool fromLanA)
{
    bool changed = false;
    for (const auto &[main, lanA] :
         { std::pair(ipAddress.get(), ipAddressA.get()), std::pair(subnetMask.get(), subnetMaskA.get()),
           std::pair(dhcp.get(), dhcpA.get()) }) {
        ValueController *from = fromLanA ? lanA : main;
        ValueController *to = fromLanA ? main : lanA;
        changed |= ReplyField::Store(*to, from->value());
    }
    return changed;
}

bool Node::ForgetPingFields()
{
    bool changed = Device::ForgetPingFields();
    // The address the node is reached at stays its last read one (lintraIPAddress).
    for (ValueController *setting :
         { ipAddress.get(), subnetMask.get(), dhcp.get(), uptimeSeconds.get(), powerType.get() })
        changed |= ReplyField::Store(*setting, QVariant());
    return changed;
}

void Node::NoReading(const QString &why, Reading reading, int module)
{
    DebugExtensions::Log(why);
    switch (reading) {
    case Reading::Discovery:
        if (ForgetPingReading())
            NotifyUpdated();
        return;
    case Reading::NodeConfig:
        for (ValueController *setting : { editorType.get(), editorVersion.get(), editorSeconds.get() })
            ReplyField::Store(*setting, QVariant());
        mConfigLoaded = false;
        break;
    case Reading::ModuleConfig:
        // The module's record shown is no longer the node's: nothing of it is
        // sent until it is read again.
        if (module >= 0 && module < int(modules.size()))
            modules[size_t(module)]->setConfigLoaded(false);
        break;
    }
    ValueController::UpdateAllValues(this, false, 0);
}

qint64 Node::UpdateOnlineState()
{
    Device::UpdateOnlineState();
    if (onlineState == kStateOnline) {
        const quint32 version = quint32(Variant::ToInt64(firmware->value()));
        if (version < StringConversions::VersionStringToUInt32(MinimumFirmware()))
            onlineState = kStateFirmwareTooOld;
    }
    if (onlineState == kStateOffline)
        ResetConfigTags();
    return onlineState;
}

void Node::HandleBecameUnreachableLocally()
{
    const ValueController::NotTheUser report;
    Device::HandleBecameUnreachableLocally();
    // With the counter at 0 the requests go to the group.
    ResetConfigTags();
    ipAddress->setNeedsUpdate(true);
    ValueController::UpdateAllValues(this, false, 0);
}

void Node::ResetConfigTags()
{
    mConfigETag = -1;
    mConfigRequestAge = -1;
    for (qint64 &tag : mModuleETag)
        tag = -1;
    for (qint64 &age : mModuleRequestAge)
        age = -1;
}

// ---- Pictures, menus, drops

QString Node::GetInspectorIcon()
{
    return QStringLiteral("QB_410_48H");
}

QString Node::GetListIcon()
{
    return QStringLiteral("QB_410_24H");
}

bool Node::MenuEnableIdentify()
{
    return onlineState == kStateOnline;
}

bool Node::MenuEnableReboot()
{
    return onlineState == kStateOnline;
}

bool Node::MenuEnableUpdateFirmware()
{
    // A node that needs newer firmware can still be updated.
    return onlineState == kStateOnline || onlineState == kStateFirmwareTooOld;
}

bool Node::DragItemIsValid(const QMimeData *item)
{
    return !DroppedFirmwareFile(item, true, QLatin1String("q2f")).isEmpty();
}

void Node::DragItemDropped(const QMimeData *item)
{
    const QString file = DroppedFirmwareFile(item, false, QLatin1String("q2f"));
    if (file.isEmpty())
        return;
    DeviceServices::StartFirmwareUpdate(this, file);
}

void Node::Reboot(bool, bool factoryReset)
{
    SystemHooks::Message message;
    message.icon = SystemHooks::MessageIcon::Stop;
    message.text = factoryReset ? QStringLiteral("Do you want to reset this Quelbox to Factory Defaults?")
                                : QStringLiteral("Do you want to reboot this Quelbox?");
    message.explanation = QStringLiteral("This operation cannot be undone.");
    // Cancel is the default, so that a dialog nobody answers sends nothing.
    message.buttons = { QStringLiteral("Cancel"),
                        factoryReset ? QStringLiteral("Factory Reset") : QStringLiteral("Reboot") };
    message.cancelButton = 0;
    if (SystemHooks::ShowMessage(message) != 1)
        return;
    SendLintraMessage(factoryReset ? kCodeFactoryReset : kCodeReboot);
    if (!factoryReset)
        return;
    postFactoryLockoutTime = SystemHooks::Now().addSecs(5);
    NotifyUpdated();
    if (!DravishDatagram::SendDravishUDPMulticast(
            DravishDatagram::ComposeDravishDatagram(QStringLiteral("FACTORY"), { macAddress })))
        DebugExtensions::Log(QStringLiteral("Reboot: the factory reset datagram was not sent"));
}

// ---- Lintra messages

void Node::HandleLintraMessage(const LintraPacketHeader &header, const QByteArray &payload)
{
    Device::HandleLintraMessage(header, payload);
    switch (header.messageCode()) {
    case kCodeDiscoveryReply:
        HandleDiscoveryReply(header, payload);
        break;
    case kCodeNodeConfig:
        HandleNodeConfig(payload);
        break;
    case kCodeModuleConfig:
        HandleModuleConfig(payload);
        break;
    default:
        break;
    }
}

void Node::HandleDiscoveryReply(const LintraPacketHeader &header, const QByteArray &payload)
{
    const ValueController::NotTheUser report;
    if (payload.size() < LintraARPReplyMessage::Size) {
        NoReading(QStringLiteral("Discovery reply too short: %1 bytes").arg(payload.size()),
                  Reading::Discovery);
        return;
    }
    LintraARPReplyMessage reply;
    reply.SetStringValue(true, payload);

    // Older firmware reports its version in the older packed layout.
    quint32 version = reply.firmware();
    if ((version & 0xFFF00000) == 0x20000000)
        version
            = StringConversions::VersionStringToUInt32(StringConversions::UInt32OLDToVersionString(version));

    serial = QString::number(header.senderID());
    model = reply.modelID();
    const bool staged = DeviceServices::InternalStagedMode();
    bool changed = false;
    if (quint32(Variant::ToInt64(firmware->value())) != version && !staged) {
        firmware->setValue(version);
        changed = true;
    }
    if (Variant::IsNil(ipAddress->value())
        || StringConversions::StringToIP(Variant::ToString(ipAddress->value())) != reply.ipAddress()) {
        ipAddress->setValue(StringConversions::IPToString(reply.ipAddress()));
        changed = true;
    }
    subnetMask->setValue(StringConversions::IPToString(reply.subnetMask()));
    dhcp->setValue((reply.flags() & 0x02) != 0);
    gateway->setValue(StringConversions::IPToString(reply.gateway()));
    changed |= MirrorSettings(false);
    QStringList mac;
    for (int i = 0; i < LintraARPReplyMessage::MacLength; ++i)
        mac.append(StringConversions::Hex8(reply.macAddress(i)));
    macAddress = mac.join(QLatin1Char(':'));
    uptimeSeconds->setValue(StringConversions::SecondsToDuration(qint64(reply.uptimeSeconds()), true, true));
    powerType->setValue((reply.flags() & 0x01) != 0 ? QStringLiteral("Power-over-Ethernet")
                                                    : QStringLiteral("DC Input"));
    statusLED->setValue(quint32(reply.statusLED()));

    if (reply.configETag() != mConfigETag) {
        mConfigETag = reply.configETag();
        RequestNodeConfig();
    } else if (mConfigRequestAge >= 0 && ++mConfigRequestAge >= kRequestRetryReplies) {
        // The answer was lost: ask again.
        RequestNodeConfig();
    }

    // The reply's tables hold 16 slots.
    const int slotCount = qMin<int>(reply.moduleCount(), kMaxModules);
    if (modules.empty()) {
        for (int i = 0; i < slotCount; ++i) {
            modules.push_back(std::make_unique<NodeModule>(this, i));
            mModuleETag.append(-1);
            mModuleRequestAge.append(-1);
        }
    } else if (qsizetype(modules.size()) != slotCount) {
        DebugExtensions::Log(QStringLiteral("Error: ModuleCount changed from ")
                             + QString::number(modules.size()) + QStringLiteral(" to ")
                             + QString::number(reply.moduleCount()));
    }

    const QList<quint8> map = ByteList(reply.moduleMap());
    if (!Variant::IsNil(moduleMap->value())) {
        const QList<qint64> held = Variant::IntegerElements(moduleMap->value());
        for (qsizetype i = 0; i < map.size(); ++i) {
            if (i >= held.size() || held[i] != map[i]) {
                moduleCount->setNeedsUpdate(true);
                break;
            }
        }
    }
    moduleMap->setValue(QVariant::fromValue(map));
    moduleLED->setValue(QVariant::fromValue(ByteList(reply.moduleLED())));
    moduleCount->setValue(quint32(reply.moduleCount()));

    // A name without its terminating NUL is cut off, and an empty one is no
    // name: neither is read, the node's "N!" would send it.
    const qsizetype nul = payload.indexOf('\0', LintraARPReplyMessage::Size);
    if (!staged) {
        const QString name = nul < 0
            ? QString()
            : QString::fromUtf8(payload.mid(LintraARPReplyMessage::Size, nul - LintraARPReplyMessage::Size));
        if (name.isEmpty()) {
            if (deviceName->valueKnown()) {
                deviceName->forgetValue();
                changed = true;
            }
        } else if (Variant::IsNil(deviceName->value())
                   || Variant::ToString(deviceName->value()).compare(name, Qt::CaseInsensitive) != 0) {
            deviceName->setValue(name);
            changed = true;
        }
    }

    const QDateTime now = SystemHooks::Now();
    lastSeen = now;
    if (postFactoryLockoutTime.isValid() && now > postFactoryLockoutTime)
        postFactoryLockoutTime = QDateTime();

    ValueController::UpdateAllValues(this, false, 0);
    if (changed)
        NotifyUpdated();

    for (int i = 0; i < int(modules.size()); ++i) {
        if (mModuleETag[i] != reply.moduleETag(i)) {
            mModuleETag[i] = reply.moduleETag(i);
            RequestModuleConfig(i);
        } else if (mModuleRequestAge[i] >= 0 && ++mModuleRequestAge[i] >= kRequestRetryReplies) {
            RequestModuleConfig(i);
        }
    }
}

void Node::RequestNodeConfig()
{
    try {
        SendLintraMessage(kCodeNodeConfigRequest);
        mConfigRequestAge = 0;
    } catch (const RuntimeException &e) {
        // Forget the tag, so that the next reply asks again.
        DebugExtensions::Log(QStringLiteral("HandleLintraMessage: ") + e.message());
        mConfigETag = -1;
        mConfigRequestAge = -1;
    }
}

void Node::RequestModuleConfig(int index)
{
    // Counted as asked even when the send fails: it is asked again later.
    mModuleRequestAge[index] = 0;
    try {
        LintraModuleConfRequest request;
        request.setModuleIndex(quint8(index));
        SendLintraMessage(kCodeModuleConfigRequest, request.StringValue(true));
    } catch (const RuntimeException &e) {
        DebugExtensions::Log(QStringLiteral("HandleLintraMessage: ") + e.message());
    }
}

void Node::HandleNodeConfig(const QByteArray &payload)
{
    const ValueController::NotTheUser report;
    if (payload.size() < LintraDeviceConfigV0::Size) {
        NoReading(QStringLiteral("Node configuration too short: %1 bytes").arg(payload.size()),
                  Reading::NodeConfig);
        return;
    }
    LintraDeviceConfigV0 old;
    old.SetStringValue(true, payload);
    if (old.layoutVersion() != 0) {
        if (payload.size() < LintraDeviceConfigV1::Size) {
            NoReading(QStringLiteral("Node configuration too short: %1 bytes").arg(payload.size()),
                      Reading::NodeConfig);
            return;
        }
        LintraDeviceConfigV1 config;
        config.SetStringValue(true, payload);
        editorType->setValue(quint32(config.editorType()));
        editorVersion->setValue(quint32(config.editorVersion()));
        editorSeconds->setValue(quint32(config.editorSeconds()));
    }
    mConfigLoaded = true;
    mConfigRequestAge = -1;
    ValueController::UpdateAllValues(this, false, 0);
}

void Node::HandleModuleConfig(const QByteArray &payload)
{
    const ValueController::NotTheUser report;
    // Byte 3 tells the layout: 0 the older one of 156 bytes, else 192 bytes.
    const int size
        = payload.size() < 4 || payload.at(3) != 0 ? LintraModuleConfV1::Size : LintraModuleConfV0::Size;
    if (payload.size() < size) {
        // The slot is the first byte, where the answer holds one.
        NoReading(QStringLiteral("Module configuration too short: %1 bytes").arg(payload.size()),
                  Reading::ModuleConfig, payload.isEmpty() ? -1 : quint8(payload.at(0)));
        return;
    }
    const LintraModuleConfV1 config = LintraModuleConfV1::FromPayload(payload);
    const int index = config.moduleIndex();
    if (index >= int(modules.size())) {
        DebugExtensions::Log(QStringLiteral("Module configuration for no module: %1").arg(index));
        return;
    }
    std::optional<QString> name;
    const qsizetype nul = payload.indexOf('\0', size);
    if (nul >= 0)
        name = QString::fromUtf8(payload.mid(size, nul - size));
    NodeModule &module = *modules[size_t(index)];
    ReadModuleConfig(module, config, name);
    module.setConfigLoaded(true);
    mModuleRequestAge[index] = -1;
    ValueController::UpdateAllValues(this, false, 0);
}

// ---- Configuration payloads

QByteArray Node::GenerateDeviceConfig()
{
    LintraDeviceConfigV1 config;
    config.setIpAddress(StringConversions::StringToIP(UserText(ipAddress)));
    config.setSubnetMask(StringConversions::StringToIP(UserText(subnetMask)));
    config.setGateway(StringConversions::StringToIP(UserText(gateway)));
    config.setDhcp(UserInt(dhcp) != 0 ? 1 : 0);
    config.setLayoutVersion(1);
    config.setEditorType(1);
    config.setEditorVersion(StringConversions::VersionStringToUInt32(QCoreApplication::applicationVersion()));
    config.setEditorSeconds(quint32(SystemHooks::Now().toSecsSinceEpoch()));
    config.setDeviceName(ValueController::CutText(UserText(deviceName), kMaxNameBytes));
    return config.StringValue(true);
}

QByteArray Node::GenerateModuleConfig(NodeModule *module)
{
    if (!module)
        throw RuntimeException(QStringLiteral("GenerateModuleConfig: no module"));
    LintraModuleConfV1 config;
    config.setModuleIndex(quint8(module->index));
    config.setModuleType(quint8(UserInt(module->type)));
    config.setPortFunction(quint8(UserInt(module->fn)));
    config.setLayoutVersion(1);
    const quint8 function = config.portFunction();
    if (function == NodeModule::FunctionDMXInput || function == NodeModule::FunctionDMXOutput) {
        LintraPortConfigDMXStruct port;
        port.setPortRate(quint8(UserInt(module->portRate)));
        config.setPortConfigData(port.StringValue(true));
    } else if (function == NodeModule::FunctionStationBus) {
        LintraPortConfigStationStruct port;
        port.setPortThreshold(quint16(UserInt(module->portThreshold)));
        config.setPortConfigData(port.StringValue(true));
    }
    int chain = 255;
    for (int i = 0; i < NodeModule::kEndpointCount; ++i) {
        const NodeEndpoint &e = *module->endpoint.at(size_t(i));
        LintraPortEndpointStruct record = config.endpoints(i);
        const quint64 protocol = quint64(UserInt(e.protocolType));
        record.setProtocolHigh(quint8(protocol >> 8));
        record.setProtocolLow(quint8(protocol));
        record.setDirection(quint8(UserInt(e.direction)));
        if (NodeEndpoint::IsStreamProtocol(qint64(protocol))) {
            record.setEndpointConfig(StreamConfig(e, qint64(protocol), config.moduleType()));
            // A chained endpoint is a fall-back, used while the one above is offline.
            if (i > 0 && UserInt(e.chainMode) == 1)
                --chain;
        } else if (protocol == quint64(NodeEndpoint::ProtocolOpalink)) {
            LintraEndpointConfStationStruct station;
            station.setHubID(quint8(UserInt(e.hubID)));
            record.setEndpointConfig(station.StringValue(true));
        } else if (protocol != 0) {
            DebugExtensions::Log(QStringLiteral("Unknown EndpointConfig Type"));
        }
        record.setChainIndex(quint8(chain));
        config.setEndpoints(i, record);
    }
    return config.StringValue(true) + UserText(module->name).toUtf8() + '\0';
}

// ---- Apply and discard

void Node::InspectorApply()
{
    Device::InspectorApply();
    // Nothing would answer its messages: the edits stay pending, told as an
    // unanswered Apply.
    if (ShownOffline() && ValueController::CheckStateAll(this, 0) != 0) {
        SystemHooks::ShowMessage(
            NotAppliedMessage(QStringLiteral("node"), OfflineReason(QStringLiteral("node"))));
        return;
    }
    QStringList failures;
    bool moduleSent = false;
    for (const auto &module : modules) {
        if (!ValueController::IsChanged(module.get()))
            continue;
        const QString label = QStringLiteral("Module ") + ModuleLetter(module->index);
        // Its endpoints are not known yet; sending would wipe the node's.
        if (!module->configLoaded()) {
            failures.append(label + QStringLiteral(": the node has not reported its configuration yet."));
            continue;
        }
        // The "M!" carries the module's label: one not read is no guess.
        if (Variant::IsNil(module->name->userValue())) {
            failures.append(label + QStringLiteral(": its Name could not be read from the node."));
            continue;
        }
        // An endpoint of a protocol the program does not know holds a
        // configuration it could not read: the module would go with it zeroed.
        if (const QString unread = UnreadEndpoint(*module); !unread.isEmpty()) {
            failures.append(label + QStringLiteral(": ") + unread);
            continue;
        }
        try {
            SendLintraMessage(kCodeModuleConfigWrite, GenerateModuleConfig(module.get()));
            moduleSent = true;
            ValueController::CommitAllValues(module.get(), 0);
        } catch (const std::exception &e) {
            failures.append(label + QStringLiteral(": ") + ErrorText(e));
        }
    }
    const quint32 version = StringConversions::VersionStringToUInt32(QCoreApplication::applicationVersion());
    const bool versionDiffers
        = moduleSent && version != quint32(Variant::ToInt64(editorVersion->userValue()));
    const ValueController::ItemList settings = { deviceName, dhcp, ipAddress, subnetMask, gateway };
    // The node's configuration carries all five: none never read goes as a guess.
    const QList<ValueController::Member> members = {
        { deviceName.get(), QStringLiteral("Name"), RequestMember::Typed, kMaxNameBytes },
        { dhcp.get(), QStringLiteral("Configuration") },
        { ipAddress.get(), QStringLiteral("IP Address"), RequestMember::Typed },
        { subnetMask.get(), QStringLiteral("Subnet Mask"), RequestMember::Typed },
        { gateway.get(), QStringLiteral("Gateway"), RequestMember::Typed },
    };
    const QStringList unknown = ValueController::Names(ValueController::UnknownAmong(members));
    // Nor is the node's own name, longer than the configuration holds, cut unsaid.
    const QList<ValueController::Member> cut = ValueController::CutAmong(members);
    if ((ValueController::IsChanged(settings) || versionDiffers) && !unknown.isEmpty()) {
        failures.append(QStringLiteral("Node settings: %1 could not be read from the node.")
                            .arg(CaptionText::Listed(unknown)));
    } else if ((ValueController::IsChanged(settings) || versionDiffers) && !cut.isEmpty()) {
        failures.append(QStringLiteral("Node settings: ") + CutExplanation(QStringLiteral("node"), cut)
                        + QStringLiteral(" Type a shorter name."));
    } else if (ValueController::IsChanged(settings) || versionDiffers) {
        try {
            SendLintraMessage(kCodeNodeConfigWrite, GenerateDeviceConfig());
            ValueController::CommitList(settings);
        } catch (const std::exception &e) {
            failures.append(QStringLiteral("Node settings: ") + ErrorText(e));
        }
    }
    // Read back what the node really holds.
    ResetConfigTags();
    ValueController::UpdateAllValues(this, false, 0);
    if (!failures.isEmpty()) {
        SystemHooks::Message message;
        // Which node, as the quit's question names it.
        message.title = LastReadName();
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("Some changes could not be sent to the node.");
        message.explanation = failures.join(QLatin1Char('\n'))
            + QStringLiteral("\n\nThese changes are still pending; apply them again or cancel them.");
        SystemHooks::ShowMessage(message);
    }
}
