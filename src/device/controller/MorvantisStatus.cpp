// A show controller's own discovery fields and its online state, its firmware
// upload, and the packed settings (formats, network options, NTP sources, time
// zone) written back into their value controllers.
#include "device/controller/Morvantis.h"

#include "common/DebugExtensions.h"
#include "common/files/FileExtensions.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/DeviceExtensions.h"
#include "device/DeviceServices.h"
#include "device/DiscoveryReplyFields.h"
#include "device/ReplyField.h"
#include "device/controller/messages/ShowInfo.h"
#include "device/values/ValueController.h"
#include "transport/http/MVHTTPSocket.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace {

QString Text(const ValueControllerSlot &controller)
{
    return Variant::ToString(controller->value());
}

void SetSide(const ValueControllerSlot &controller, bool user, const QVariant &value)
{
    if (user)
        controller->setUserValue(true, value);
    else
        controller->setValue(value);
}

// A reading of the time information: the device value when read, not known
// when not. A reading of the user's text only ever makes an edit.
void ReadSide(const ValueControllerSlot &controller, bool user, const QVariant &reading)
{
    if (!user)
        ReplyField::Store(*controller, reading);
    else if (!Variant::IsNil(reading))
        controller->setUserValue(true, reading);
}

// The smallest NTP poll exponent whose interval holds the seconds; nil for
// one the Max Interval menu does not offer.
QVariant MaxPollOfSeconds(const QVariant &seconds)
{
    if (Variant::IsNil(seconds))
        return {};
    const qint64 given = Variant::ToInt64(seconds);
    qint64 exponent = 0;
    while (exponent < Morvantis::kLastMaxPoll && (qint64(1) << exponent) < given)
        ++exponent;
    if (exponent < Morvantis::kFirstMaxPoll || (qint64(1) << exponent) < given)
        return {};
    return exponent;
}

void Log(const QString &field, const QString &text)
{
    DebugExtensions::Log(QStringLiteral("UpdateFromPingString: ignoring address field ") + field
                         + QStringLiteral(", not an IPv4 address: ") + text);
}

} // namespace

// ---- Discovery reply

bool Morvantis::UpdateFromPingString(const QStringList &fields, const QString &macAddressArgument,
                                     qint64 portIndex, const QString &address)
{
    using namespace DiscoveryReply;
    const ValueController::NotTheUser report;
    bool changed = Device::UpdateFromPingString(fields, macAddressArgument, portIndex, address);

    // Each setting is this reply's reading of it, or not known: a field
    // absent, empty, unreadable or naming what the page does not offer is no
    // guess of what the controller holds (ReplyField).
    const QVariant interfaces = ReplyField::Number(fields, kInterfaceCount, 1, kMostInterfaces);
    changed |= ReplyField::Store(*interfaceCount, interfaces);
    // One port in use: LAN B's address, mask and MAC are not reported, and
    // are none. Its DHCP flag is still read.
    const bool onePort = Variant::ToInt64(interfaces) == 1;

    hasPassword->setValue(UpdatePingParam(fields, kPassword, changed, Variant::ToBool(hasPassword->value()),
                                          QStringLiteral("Y")));
    QStringList shown = fields;
    if (kActiveShow < shown.size())
        shown[kActiveShow] = ShowInfo::ShowRelativePath(shown[kActiveShow]);
    setActiveShowPath(UpdatePingParam(shown, kActiveShow, changed, activeShowPath()));
    phyCount = UpdatePingParam(fields, kPhyCount, changed, phyCount);

    for (const Field field : { kAddressB, kSubnetMaskB }) {
        const QVariant reading = onePort ? QVariant(QString()) : ReplyField::Address(fields, field);
        if (field == kAddressB && Variant::IsNil(reading) && !fields.value(field).trimmed().isEmpty())
            Log(QString::number(field), fields.value(field));
        changed |= ReplyField::Store(field == kAddressB ? *ipAddressB : *subnetMaskB, reading);
    }
    changed |= ReplyField::Store(*dhcpB,
                                 ReplyField::Flag(fields, kDHCPB, QStringLiteral("1"), QStringLiteral("0")));
    QStringList macs = fields;
    if (onePort && kMACAddressB < macs.size())
        macs[kMACAddressB].clear();
    macAddressA = UpdatePingParamUpper(macs, kMACAddressA, changed, macAddressA);
    macAddressB = UpdatePingParamUpper(macs, kMACAddressB, changed, macAddressB);

    // The options' bits 0-3 and the formats' 0-4 are settings; the others,
    // which the page does not show, go back as given. A byte that cannot be
    // read leaves every setting it packs not known.
    if (const QVariant options = ReplyField::Number(fields, kNetOptions, 0, 255); Variant::IsNil(options)) {
        mNetOptionsOtherBits = 0;
        for (ValueControllerSlot *option :
             { &netOptionIGMPQuerierA, &netOptionIGMPQuerierB, &netOptionGigabitA, &netOptionGigabitB })
            changed |= ReplyField::Store(**option, QVariant());
    } else {
        const bool before = netOptionIGMPQuerierA->valueKnown() && netOptionIGMPQuerierB->valueKnown()
            && netOptionGigabitA->valueKnown() && netOptionGigabitB->valueKnown();
        const quint8 given = quint8(Variant::ToInt64(options));
        changed |= !before || given != netOptionsValue();
        mNetOptionsOtherBits = given & 0xF0;
        setNetOptionsValue(given & 0x0F);
    }
    const QVariant flags = ReplyField::Number(fields, kFormatFlags, 0, 255);
    const qint64 flagBits = Variant::ToInt64(flags);
    changed |= quint8(flagBits & 0xE0) != mFormatFlagsOtherBits;
    mFormatFlagsOtherBits = quint8(flagBits & 0xE0);
    changed |= ReplyField::Store(*formatTime,
                                 Variant::IsNil(flags) ? QVariant() : QVariant(qint64((flagBits & 16) != 0)));
    // A date format the Date format menu lacks is not read.
    const qint64 dateCode = flagBits & 15;
    changed |= ReplyField::Store(
        *formatDate,
        Variant::IsNil(flags) || dateCode >= kDateFormatCount ? QVariant() : QVariant(quint64(dateCode)));

    // The port the reply came through gives the main network settings. Its
    // address not known, the controller is still reached where it was.
    const bool lanB = portIndex == 2;
    subnetMask->setValue((lanB ? subnetMaskB : subnetMaskA)->value());
    dhcp->setValue((lanB ? dhcpB : dhcpA)->value());
    const ValueControllerSlot &port = lanB ? ipAddressB : ipAddressA;
    if (port->valueKnown()) {
        const QString mainAddress = Text(port);
        if (mainAddress.compare(Text(ipAddress), Qt::CaseInsensitive) != 0)
            changed = true;
        // A new address reconnects the WebSocket (ipAddressChanging).
        ipAddress->setValue(mainAddress);
    }

    WebSocketEstablish();
    ValueController::UpdateAllValues(this, false, 0);
    return changed;
}

bool Morvantis::ForgetPingFields()
{
    bool changed = Device::ForgetPingFields();
    for (ValueControllerSlot *setting :
         { &interfaceCount, &ipAddressB, &subnetMaskB, &dhcpB, &netOptionIGMPQuerierA, &netOptionIGMPQuerierB,
           &netOptionGigabitA, &netOptionGigabitB, &formatTime, &formatDate, &subnetMask, &dhcp })
        changed |= ReplyField::Store(**setting, QVariant());
    mNetOptionsOtherBits = 0;
    mFormatFlagsOtherBits = 0;
    return changed;
}

void Morvantis::ForgetTimeInformation()
{
    const ValueController::NotTheUser answer;
    for (ValueControllerSlot *setting : { &ntpInterval, &ntpSource, &ntpMode, &timezoneRegion, &timezoneLocation })
        ReplyField::Store(**setting, QVariant());
    ValueController::UpdateAllValues(this, false, 0);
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
    // A firmware field not read says nothing of its age: the connection tells.
    else if (firmware->valueKnown() && quint32(Variant::ToInt64(firmware->value())) < firstEditableFirmware)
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
    // No source list (blanks and line ends are none): the clock is set by hand.
    const QList<QStringView> words = ReplyField::Words(text);
    if (words.isEmpty()) {
        SetSide(ntpMode, user, QVariant(qint64(0)));
        return;
    }
    // Each part is read or not known: an interval missing, unreadable or
    // not on the Max Interval menu is no 17; a list whose first host is no
    // host name or address leaves the server not known, and the source
    // whenever it hangs on either. Words are split at blanks and tabs alike.
    QVariant interval;
    QVariant source;
    if (const qsizetype plus = text.indexOf(QLatin1Char('+')); plus >= 0) {
        // Hosts, "+" and the seconds: the first host. Blanks alone before the
        // "+" give no host, as nothing there does: the server is not read.
        const QStringView hosts = QStringView(text).left(plus);
        const QStringView seconds = QStringView(text).mid(plus + 1).trimmed();
        interval = MaxPollOfSeconds(ReplyField::NumberText(seconds, 1, qint64(1) << kLastMaxPoll));
        if (const QList<QStringView> given = ReplyField::Words(hosts); !given.isEmpty())
            source = ReplyField::HostText(given.first());
    } else {
        // Lines of "server", the host and further words, "maxpoll" and its
        // exponent among them: the first server line gives both; a line that
        // is no server line gives nothing.
        for (const QStringView line : QStringView(text).split(u'\n')) {
            const QList<QStringView> parts = ReplyField::Words(line);
            if (parts.isEmpty() || parts[0].compare(u"server", Qt::CaseInsensitive) != 0)
                continue;
            if (parts.size() > 1)
                source = ReplyField::HostText(parts[1]);
            for (qsizetype at = 2; at + 1 < parts.size(); ++at) {
                if (parts[at].compare(u"maxpoll", Qt::CaseInsensitive) == 0) {
                    interval = ReplyField::NumberText(parts[at + 1], kFirstMaxPoll, kLastMaxPoll);
                    break;
                }
            }
            break;
        }
    }
    QVariant mode;
    if (!Variant::IsNil(source)) {
        const QString server = source.toString();
        const bool pool = server.compare(publicNTPPool(), Qt::CaseInsensitive) == 0
            || server.compare(publicNTPPoolMember(), Qt::CaseInsensitive) == 0;
        // The pool polled as the default interval is Automatic; polled at
        // another, or at one not read, it is Advanced or not known.
        if (!pool)
            mode = qint64(2);
        else if (!Variant::IsNil(interval))
            mode = qint64(Variant::ToInt64(interval) == 12 ? 1 : 2);
    }
    ReadSide(ntpInterval, user, interval);
    ReadSide(ntpSource, user, source);
    ReadSide(ntpMode, user, mode);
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
