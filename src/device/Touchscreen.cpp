#include "device/Touchscreen.h"

#include "common/DebugExtensions.h"
#include "common/SystemHooks.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/DeviceServices.h"
#include "device/DiscoveryReplyFields.h"
#include "device/ReplyField.h"
#include "device/values/ValueController.h"
#include "transport/multicast/DravishDatagram.h"

#include <QUrl>

namespace {

QString HexAddress(const QVariant &value)
{
    return StringConversions::Hex32(StringConversions::StringToIP(Variant::ToString(value)));
}

// The "#SET|" carries the name in 15 bytes of UTF-8.
constexpr qsizetype kNameBytes = 15;

} // namespace

Touchscreen::Touchscreen()
    : Device(RegisterOnly {})
{
    VC_VALUE(stationID);
    VC_VALUE(targetIP);
    InitializeValues();
    deviceName->setValidationType(ValueController::CString15NZ);
    gateway->setValidationType(ValueController::IPAddress);
    ipAddressA->setValidationType(ValueController::IPAddress);
    subnetMaskA->setValidationType(ValueController::IPAddress);
    stationID->setValidationType(ValueController::Integer1to999);
    // The host's address goes into the station page's address unconverted.
    targetIP->setValidationType(ValueController::IPAddress);
}

// ---- Drag and drop

bool Touchscreen::DragItemIsValid(const QMimeData *item)
{
    return !DroppedFirmwareFile(item, true, QLatin1String("v7f")).isEmpty();
}

void Touchscreen::DragItemDropped(const QMimeData *item)
{
    const QString file = DroppedFirmwareFile(item, false, QLatin1String("v7f"));
    if (file.isEmpty())
        return;
    DeviceServices::StartFirmwareUpdate(this, file);
}

// ---- Pictures and menus

QString Touchscreen::GetInspectorIcon()
{
    return QStringLiteral("VY_TPA7_48H");
}

QString Touchscreen::GetListIcon()
{
    return QStringLiteral("VY_TPA7_24H");
}

bool Touchscreen::MenuEnableIdentify()
{
    return onlineState == kStateOnline;
}

bool Touchscreen::MenuEnableOpenWeb()
{
    return onlineState == kStateOnline;
}

bool Touchscreen::MenuEnableUpdateFirmware()
{
    return onlineState == kStateOnline;
}

// ---- Station page

QUrl Touchscreen::StationPageUrl()
{
    const QVariant host = targetIP->value();
    if (!ValueController::ValidateIPAddress(host))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(Variant::ToString(host));
    url.setPath(QStringLiteral("/station/")
                    + QString::fromLatin1(QUrl::toPercentEncoding(Variant::ToString(stationID->value()))),
                QUrl::TolerantMode);
    return url.isValid() ? url : QUrl();
}

void Touchscreen::OpenEditorWindow()
{
    const QUrl url = StationPageUrl();
    if (url.isEmpty()) {
        DebugExtensions::Log(QStringLiteral("Touchscreen station page: the host is not an IPv4 address"));
        return;
    }
    SystemHooks::OpenUrl(url);
}

// ---- Discovery reply

bool Touchscreen::UpdateFromPingString(const QStringList &fields, const QString &macAddressArgument,
                                       qint64 portIndex, const QString &address)
{
    using namespace DiscoveryReply;
    const ValueController::NotTheUser report;
    bool changed = Device::UpdateFromPingString(fields, macAddressArgument, portIndex, address);
    macAddressA = UpdatePingParamUpper(fields, kPanelMACAddress, changed, macAddressA);
    // Host and station go back in the "#SET|" as text, exactly as read: what
    // the screen gives is its own (a host name too, or a station the page
    // would refuse typed), and a field cut off or empty is not read.
    changed |= ReplyField::Store(*targetIP, ReplyField::Filled(fields, kTargetIP));
    changed |= ReplyField::Store(*stationID, ReplyField::Filled(fields, kStationID));
    subnetMask->setValue(subnetMaskA->value());
    phyCount = 1;
    interfaceCount->setValue(qint64(1));
    // An address not read leaves the screen reached where it was.
    if (ipAddressA->valueKnown() && !Variant::Equals(ipAddress->value(), ipAddressA->value())) {
        ipAddress->setValue(ipAddressA->value());
        changed = true;
    }
    return changed;
}

bool Touchscreen::ForgetPingFields()
{
    bool changed = Device::ForgetPingFields();
    for (ValueController *setting : { targetIP.get(), stationID.get(), subnetMask.get() })
        changed |= ReplyField::Store(*setting, QVariant());
    return changed;
}

// ---- Apply

ValueController::ItemList Touchscreen::SettingsList() const
{
    return { deviceName, gateway, ipAddressA, subnetMaskA, dhcpA, targetIP, stationID };
}

QString Touchscreen::SettingsDatagram()
{
    return DravishDatagram::ComposeDravishDatagram(
        QStringLiteral("SET"),
        {
            serial,
            HexAddress(ipAddressA->userValue()),
            HexAddress(subnetMaskA->userValue()),
            HexAddress(gateway->userValue()),
            Variant::ToBool(dhcpA->userValue()) ? QStringLiteral("1") : QStringLiteral("0"),
            ValueController::CutText(Variant::ToString(deviceName->userValue()), kNameBytes),
            Variant::ToString(targetIP->userValue()),
            Variant::ToString(stationID->userValue()),
        });
}

void Touchscreen::InspectorApply()
{
    Device::InspectorApply();
    const ValueController::ItemList settings = SettingsList();
    if (!ValueController::IsChanged(settings))
        return;
    // Nothing would answer the datagram: the edits stay pending, told as an
    // unanswered Apply.
    if (ShownOffline()) {
        SystemHooks::ShowMessage(
            NotAppliedMessage(QStringLiteral("touchscreen"), OfflineReason(QStringLiteral("touchscreen"))));
        return;
    }
    // The one datagram carries all seven: an unedited one goes as last
    // reported, and one never reported is no guess; nor is the screen's own
    // name cut unsaid.
    const QList<ValueController::Member> members = {
        { deviceName.get(), QStringLiteral("Name"), RequestMember::Typed, kNameBytes },
        { gateway.get(), QStringLiteral("Gateway"), RequestMember::Typed },
        { ipAddressA.get(), QStringLiteral("IP Address"), RequestMember::Typed },
        { subnetMaskA.get(), QStringLiteral("Subnet Mask"), RequestMember::Typed },
        { dhcpA.get(), QStringLiteral("Configuration") },
        { targetIP.get(), QStringLiteral("Host"), RequestMember::Typed },
        { stationID.get(), QStringLiteral("Station"), RequestMember::Typed },
    };
    if (const QList<ValueController::Member> unknown = ValueController::UnknownAmong(members);
        !unknown.isEmpty()) {
        SystemHooks::ShowMessage(NotReadMessage(QStringLiteral("touchscreen"), unknown));
        return;
    }
    if (const QList<ValueController::Member> cut = ValueController::CutAmong(members); !cut.isEmpty()) {
        SystemHooks::ShowMessage(
            CutMessage(QStringLiteral("touchscreen"), QStringLiteral("touchscreen"), cut));
        return;
    }
    const QString text = SettingsDatagram();
    // A "|" in a name would shift every later field, the address included: such
    // settings are not sent and stay pending.
    if (text.isEmpty()) {
        SystemHooks::Message message;
        message.title = LastReadName();
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The touchscreen settings were not sent.");
        message.explanation = QStringLiteral("A setting contains the character \"|\" or a NUL character. "
                                             "Remove it and apply again.");
        SystemHooks::ShowMessage(message);
        return;
    }
    if (!DravishDatagram::SendDravishUDPMulticast(text)) {
        SystemHooks::Message message;
        message.title = LastReadName();
        message.icon = SystemHooks::MessageIcon::Caution;
        message.text = QStringLiteral("The touchscreen settings were not sent.");
        message.explanation = QStringLiteral("No network interface took the settings message.");
        SystemHooks::ShowMessage(message);
        return;
    }
    ValueController::CommitList(settings);
    ValueController::UpdateAllValues(this, false, 0);
}
