// A show controller's own discovery fields and its online state, its firmware
// upload, and the packed settings (formats, network options, NTP sources, time
// zone) written back into their value controllers.
#include "device/controller/Morvantis.h"

#include "common/files/FileExtensions.h"
#include "common/DebugExtensions.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceServices.h"
#include "device/DiscoveryReplyFields.h"
#include "device/controller/messages/ShowInfo.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPSocket.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

// Reply fields of a show controller.
constexpr qint64 kFieldPassword = DiscoveryReply::kPassword;
constexpr qint64 kFieldActiveShow = DiscoveryReply::kActiveShow;
constexpr qint64 kFieldPhyCount = DiscoveryReply::kPhyCount;
constexpr qint64 kFieldInterfaceCount = DiscoveryReply::kInterfaceCount;
constexpr qint64 kFieldAddressB = DiscoveryReply::kAddressB;
constexpr qint64 kFieldSubnetMaskB = DiscoveryReply::kSubnetMaskB;
constexpr qint64 kFieldDHCPB = DiscoveryReply::kDHCPB;
constexpr qint64 kFieldMACA = DiscoveryReply::kMACAddressA;
constexpr qint64 kFieldMACB = DiscoveryReply::kMACAddressB;
constexpr qint64 kFieldNetOptions = DiscoveryReply::kNetOptions;
constexpr qint64 kFieldFormatFlags = DiscoveryReply::kFormatFlags;

QString Text(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->value());
}

// The framework's numeric reading: the leading number, 0 when there is none.
qint64 NumericValue(const QString &text)
{
    return Variant::ToInt64(QVariant(text));
}

QVariant SideValue(const ValueControllerSlot &controller, bool user)
{
    return user ? controller->userValue() : controller->value();
}

void SetSide(const ValueControllerSlot &controller, bool user, const QVariant &value)
{
    if (user)
        controller->setUserValue(true, value);
    else
        controller->setValue(value);
}

} // namespace

// ---- Discovery reply

bool Morvantis::UpdateFromPingString(const QStringList &fields, const QString &macAddressArgument,
                                     qint64 portIndex, const QString &address)
{
    const ValueController::NotTheUser report;
    QStringList reply = fields;
    // Addresses become URLs: anything but a dotted IPv4 address keeps the
    // stored one. The common reply reader checks port A's field; port B's is ours.
    if (kFieldAddressB < reply.size() && !reply[kFieldAddressB].isEmpty()
        && !ValueController::ValidateIPAddress(QVariant(reply[kFieldAddressB]))) {
        DebugExtensions::Log(QStringLiteral("UpdateFromPingString: ignoring address field ")
                             + QString::number(kFieldAddressB) + QStringLiteral(", not an IPv4 address: ")
                             + reply[kFieldAddressB]);
        reply[kFieldAddressB] = Text(ipAddressB);
    }

    bool changed = Device::UpdateFromPingString(reply, macAddressArgument, portIndex, address);
    for (const qint64 index : { kFieldMACA, kFieldMACB })
        if (index < reply.size())
            reply[index] = reply[index].toUpper();

    const qint64 interfaces
        = kFieldInterfaceCount < reply.size() ? NumericValue(reply[kFieldInterfaceCount]) : 1;
    if (Variant::ToInt64(interfaceCount->value()) != interfaces) {
        interfaceCount->setValue(interfaces);
        changed = true;
    }
    // One port in use: LAN B's address, mask and MAC are not reported. Its DHCP flag is kept.
    if (interfaces == 1)
        for (const qint64 index : { kFieldAddressB, kFieldSubnetMaskB, kFieldMACB })
            if (index < reply.size())
                reply[index].clear();

    hasPassword->setValue(UpdatePingParam(reply, kFieldPassword, changed,
                                          Variant::ToBool(hasPassword->value()), QStringLiteral("Y")));
    if (kFieldActiveShow < reply.size())
        reply[kFieldActiveShow] = ShowInfo::ShowRelativePath(reply[kFieldActiveShow]);
    setActiveShowPath(UpdatePingParam(reply, kFieldActiveShow, changed, activeShowPath()));
    phyCount = UpdatePingParam(reply, kFieldPhyCount, changed, phyCount);
    ipAddressB->setValue(UpdatePingParam(reply, kFieldAddressB, changed, Text(ipAddressB)));
    subnetMaskB->setValue(UpdatePingParam(reply, kFieldSubnetMaskB, changed, Text(subnetMaskB)));
    dhcpB->setValue(
        UpdatePingParam(reply, kFieldDHCPB, changed, Variant::ToBool(dhcpB->value()), QStringLiteral("1")));
    macAddressA = UpdatePingParam(reply, kFieldMACA, changed, macAddressA);
    macAddressB = UpdatePingParam(reply, kFieldMACB, changed, macAddressB);
    // Compared as stored: the options keep bits 0-3, the format flags bits 0-4.
    const auto keptBits = [&](qint64 index, quint8 kept, quint8 stored) {
        bool ignored = false;
        const quint8 value = quint8(UpdatePingParam(reply, index, ignored, qint64(0))) & kept;
        if (value != stored)
            changed = true;
        return value;
    };
    setNetOptionsValue(keptBits(kFieldNetOptions, 0x0F, netOptionsValue()));
    setFormatFlagsValue(keptBits(kFieldFormatFlags, 0x1F, formatFlagsValue()));

    // The port the reply came through gives the main network settings.
    const bool lanB = portIndex == 2;
    subnetMask->setValue((lanB ? subnetMaskB : subnetMaskA)->value());
    dhcp->setValue((lanB ? dhcpB : dhcpA)->value());
    const QString mainAddress = Text(lanB ? ipAddressB : ipAddressA);
    if (mainAddress.compare(Text(ipAddress), Qt::CaseInsensitive) != 0)
        changed = true;
    // A new address reconnects the WebSocket (ipAddressChanging).
    ipAddress->setValue(mainAddress);

    WebSocketEstablish();
    ValueController::UpdateAllValues(this, false, 0);
    return changed;
}

// ---- Online state

qint64 Morvantis::UpdateOnlineState()
{
    Device::UpdateOnlineState();
    if (onlineState != kStateOnline)
        return onlineState;
    static const quint32 firstEditableFirmware
        = StringConversions::VersionStringToUInt32(QStringLiteral("5.0.0d1"));
    if (DeviceExtensions::IsMorvantis1(model))
        onlineState = kStateFirstGeneration;
    else if (quint32(Variant::ToInt64(firmware->value())) < firstEditableFirmware)
        onlineState = kStateFirmwareTooOld;
    else
        onlineState = isWebSocketConnected() ? kStateOnline : kStateLiveConnectionClosed;
    return onlineState;
}

// ---- Firmware update

void Morvantis::UpdateFirmware(const QString &file, MVHTTPListener *listener)
{
    const QString address = GetPreferredAddress();
    QUrl url = WebPageUrl(address);
    if (url.isEmpty()) {
        DebugExtensions::Log(QStringLiteral("UpdateFirmware: not a device address: ") + address);
        FirmwareUploadNotStarted(listener);
        return;
    }
    url.setPath(QStringLiteral("/cgi-bin/mvupload.cgi"));

    PostFirmwareFile(url.toString(QUrl::FullyEncoded), file, listener);
}

// ---- Setting accessors

void Morvantis::ActiveShowPathChanged()
{
    DeviceServices::NavigatorRefreshDeviceList();
    // Editor windows are QObjects with the properties showPath and isActive.
    const QList<QPointer<QObject>> windows = editorWindows;
    for (const QPointer<QObject> &window : windows)
        if (window)
            window->setProperty("isActive", IsActiveShow(window->property("showPath").toString()));
}

void Morvantis::SetFormatFlags(bool user, quint8 flags)
{
    SetSide(formatDate, user, QVariant(quint64(flags & 15)));
    SetSide(formatTime, user, QVariant(qint64((flags & 16) != 0 ? 1 : 0)));
}

void Morvantis::SetNetOptions(bool user, quint8 options)
{
    const ValueControllerSlot *controllers[]
        = { &netOptionIGMPQuerierA, &netOptionIGMPQuerierB, &netOptionGigabitA, &netOptionGigabitB };
    for (int bit = 0; bit < 4; ++bit)
        SetSide(*controllers[bit], user, QVariant(qint64((options >> bit) & 1)));
}

QString Morvantis::publicNTPPoolMember()
{
    return QStringLiteral("0.") + publicNTPPool();
}

void Morvantis::SetNtpSourceList(bool user, const QString &text)
{
    if (text.isEmpty()) {
        SetSide(ntpMode, user, QVariant(qint64(0)));
        return;
    }
    qint64 interval = 17;
    QString source;
    bool hasSource = false;
    if (text.contains(QLatin1Char('+'))) {
        const QStringList parts = text.split(QLatin1Char('+'));
        interval = SecondsToMaxPoll(NumericValue(parts.value(1)));
        const QString hosts = parts[0];
        if (!hosts.isEmpty()) {
            source = hosts.split(QLatin1Char(' ')).constFirst();
            hasSource = true;
        }
    } else {
        static const QString keyword = QStringLiteral("maxpoll");
        const qsizetype at = text.indexOf(keyword, 0, Qt::CaseInsensitive);
        if (at >= 0)
            interval = NumericValue(text.mid(at + keyword.size()));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            const QString second = line.section(QLatin1Char(' '), 1, 1);
            if (!second.isEmpty()) {
                source = second;
                hasSource = true;
                break;
            }
        }
    }
    SetSide(ntpInterval, user, QVariant(interval));
    if (!hasSource)
        return;
    SetSide(ntpSource, user, QVariant(source));
    const bool pool = source.compare(publicNTPPool(), Qt::CaseInsensitive) == 0
        || source.compare(publicNTPPoolMember(), Qt::CaseInsensitive) == 0;
    const bool defaultInterval = Variant::ToInt64(SideValue(ntpInterval, user)) == 12;
    SetSide(ntpMode, user, QVariant(qint64(pool && defaultInterval ? 1 : 2)));
}

void Morvantis::SetTimezone(bool user, const QString &text)
{
    // The location is everything after the first "/": "America/Argentina/Buenos_Aires"
    // keeps "Argentina/Buenos Aires", so the full name comes back unchanged.
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    SetSide(timezoneRegion, user, QVariant(slash < 0 ? text : text.left(slash)));
    QString location = slash < 0 ? QString() : text.mid(slash + 1);
    SetSide(timezoneLocation, user, QVariant(location.replace(QLatin1Char('_'), QLatin1Char(' '))));
}

void Morvantis::setFormatFlagsValue(quint8 flags)
{
    SetFormatFlags(false, flags);
}

void Morvantis::setFormatFlagsUserValue(quint8 flags)
{
    SetFormatFlags(true, flags);
}

void Morvantis::setNetOptionsValue(quint8 options)
{
    SetNetOptions(false, options);
}

void Morvantis::setNetOptionsUserValue(quint8 options)
{
    SetNetOptions(true, options);
}

void Morvantis::setNtpSourceListValue(const QString &text)
{
    SetNtpSourceList(false, text);
}

void Morvantis::setNtpSourceListUserValue(const QString &text)
{
    SetNtpSourceList(true, text);
}

void Morvantis::setTimezoneValue(const QString &text)
{
    SetTimezone(false, text);
}

void Morvantis::setTimezoneUserValue(const QString &text)
{
    SetTimezone(true, text);
}
