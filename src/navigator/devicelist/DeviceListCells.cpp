/*
 * Turns a device and a column identifier into a cell's text, its sort key and its look.
 * GetCellText and NumericSortKey feed CellOf and SortKey; the text later comes back to LookOf as
 * cellText, where some columns parse it or compare it with fixed strings. The text formats are
 * therefore a contract between the two halves: changing one in GetCellText means checking the same
 * column in LookOf and VersionLook. Nothing is kept between calls.
 */
#include "navigator/devicelist/DeviceListCells.h"

#include "common/text/StringConversions.h"
#include "device/Device.h"
#include "device/DeviceExtensions.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceColumns.h"

#include <QLocale>
#include <optional>

namespace DeviceListCells {

namespace {

// The row shows what the device was last read to hold, a reading refused
// since included: the device stays named in its list.
QString Text(const ValueControllerSlot &slot)
{
    return slot ? slot->lastReadValue().toString() : QString();
}

// A filled external address wins over the device's own. The text, the sort key and the look all
// take the address from here, so they agree on which one is meant.
QString AddressText(Device *device)
{
    const QString external = Text(device->externalAddress);
    return external.isEmpty() ? Text(device->ipAddress) : external;
}

QString SQLDateTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// An invalid QDateTime stands both for a device without a time slot and for a value that is no
// date, so callers need only test isValid().
QDateTime DeviceClock(Device *device)
{
    if (!device->time)
        return {};
    const QVariant value = device->time->value();
    return value.canConvert<QDateTime>() ? value.toDateTime() : QDateTime();
}

// The numeric value of a text as the list reads it back: its leading digits.
qint64 LeadingNumber(const QString &text)
{
    // One sign and the digits after it count: " 12ab" gives 12. With no digits, as in "abc", "-"
    // or an empty text, toLongLong fails and the result is 0, which the Serial check in LookOf
    // relies on.
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed[end] == u'-' || trimmed[end] == u'+'))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    return trimmed.left(end).toLongLong();
}

} // namespace

bool IsPlaceholderMAC(const QString &mac)
{
    return mac.left(5).compare(QLatin1String("FE:00"), Qt::CaseInsensitive) == 0;
}

QString GetCellText(Device *device, int id)
{
    if (!device)
        return QString();
    using enum DeviceListColumn;
    switch (DeviceListColumn(id)) {
    case Status:
        // LookOf reads this number back to choose the status picture, so it has to stay at the
        // start of the text.
        return QString::number(device->onlineState);
    case Name:
        return Text(device->deviceName);
    case IPAddress: {
        const QString address = AddressText(device);
        const quint32 ip = StringConversions::StringToIP(address);
        // A conversion result of 0 means there is no usable number, and the address stays as text,
        // which keeps host names readable.
        return ip ? QString::number(ip) : address;
    }
    case Subnet:
        return Text(device->subnetMask);
    case Gateway:
        return Text(device->gateway);
    case DHCP:
        return device->dhcp && device->dhcp->lastReadValue().toBool() ? QStringLiteral("√") : QString();
    case Serial:
        // A single space marks a device that has no serial text. LookOf compares with exactly this
        // space to leave such a cell without the serial warning; an empty string would get the
        // warning.
        return device->serial.isEmpty() ? QStringLiteral(" ") : device->serial;
    case Model:
        return DeviceExtensions::GetModelFromID(device->model);
    case Version: {
        const qint64 firmware = device->firmware ? device->firmware->value().toLongLong() : 0;
        // Version 0 becomes an empty text, which VersionLook takes as a sign to draw nothing.
        return firmware == 0 ? QString() : StringConversions::UInt32ToVersionString(quint32(firmware));
    }
    case MACAddress:
        return IsPlaceholderMAC(device->macAddress) ? QString() : device->macAddress;
    case LastSeen:
        return device->lastSeen.isValid() ? SQLDateTime(device->lastSeen) : QStringLiteral("Never");
    case Password:
        return device->hasPassword && device->hasPassword->value().toBool() ? QStringLiteral("P") : QString();
    case DeviceTime: {
        const QDateTime time = DeviceClock(device);
        return time.isValid() ? SQLDateTime(time) : QString();
    }
    case Tag:
        return QString::number(device->tag);
    default:
        // The Icon column ends up here too. Its mark is not painted, because LookOf gives that
        // column a picture and leaves drawText false.
        return QStringLiteral("?");
    }
}

namespace {

// The key of a column that sorts by number; none where the cell's text is the key.
std::optional<QVariant> NumericSortKey(Device *device, int id)
{
    using enum DeviceListColumn;
    switch (DeviceListColumn(id)) {
    case Status:
        return device->onlineState;
    case IPAddress: {
        const QString address = AddressText(device);
        const quint32 ip = StringConversions::StringToIP(address);
        return ip ? QVariant(qulonglong(ip)) : QVariant(address);
    }
    case Version:
        // Cut to 32 bits just as the text is, so key and text describe the same version. A device
        // without a firmware slot sorts as 0.
        return qulonglong(quint32(device->firmware ? device->firmware->value().toLongLong() : 0));
    case LastSeen:
        // The smallest 64-bit value lies before any real time, so devices never seen sort together
        // at one end.
        return device->lastSeen.isValid() ? device->lastSeen.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    case DeviceTime: {
        const QDateTime time = DeviceClock(device);
        return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    }
    case Tag:
        return device->tag;
    default:
        return std::nullopt;
    }
}

} // namespace

QVariant SortKey(Device *device, int id)
{
    if (!device)
        return QString();
    std::optional<QVariant> key = NumericSortKey(device, id);
    return key ? std::move(*key) : QVariant(GetCellText(device, id));
}

Cell CellOf(Device *device, int id)
{
    if (!device)
        return { QString(), QString() };
    // The general path below would fetch and parse the address twice, once for the text and once
    // for the key. The results here must stay equal to those of GetCellText and NumericSortKey.
    if (DeviceListColumn(id) == DeviceListColumn::IPAddress) {
        const QString address = AddressText(device);
        const quint32 ip = StringConversions::StringToIP(address);
        if (ip)
            return { QString::number(ip), qulonglong(ip) };
        return { address, address };
    }
    QString text = GetCellText(device, id);
    std::optional<QVariant> key = NumericSortKey(device, id);
    // The key takes its copy of the text before the return moves the text away; the order of these
    // two lines matters.
    QVariant sortKey = key ? std::move(*key) : QVariant(text);
    return { std::move(text), std::move(sortKey) };
}

// The first matching condition wins, so the order is the priority: an offline device with pinging
// disabled gets colour 42 at full strength, not colour 4 at half. The device must not be null;
// LookOf checks that before calling.
void RowColour(Device *device, bool selected, int &colour, int &alpha)
{
    alpha = 255;
    if (device->pingDisabled)
        colour = 42;
    else if (device->autoRemoveWhenOffline)
        colour = kWarningColour;
    else if (device->postFactoryLockoutTime.isValid())
        colour = 40;
    else if (device->onlineState == Device::kStateOffline) {
        colour = 4;
        alpha = 128;
    } else
        colour = selected ? 0 : 4;
}

// Step 3 of state 2 gives "Spinner3", or "Spinner3Dark" in the dark appearance. StatusText words
// the states in a switch of its own, so a new state needs a case in both.
QString StatusPicture(qint64 state, int spinnerStep, bool dark)
{
    switch (state) {
    case 1:
    case 8:
        return QStringLiteral("Bullet_Green");
    case 2:
        return QStringLiteral("Spinner%1%2").arg(spinnerStep).arg(dark ? QStringLiteral("Dark") : QString());
    case 3:
        return QStringLiteral("Bullet_Warning");
    case 4:
        return QStringLiteral("Bullet_Invisible");
    case 5:
        return QStringLiteral("Bullet_Off");
    case 7:
        return QStringLiteral("Bullet_Question");
    default:
        return QString();
    }
}

QString TagName(qint64 tag)
{
    static const char *const kNames[] = { "Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Gray" };
    // Tags count from 1 and the array from 0: tag 1 reads entry 0, "Red", and tag 7 reads entry 6,
    // "Gray". The range test keeps 0, 8 and negative values from reading outside the array.
    return tag >= 1 && tag <= 7 ? QLatin1String(kNames[tag - 1]) : QString();
}

QString StatusText(Device *device)
{
    if (!device)
        return QString();
    // A running reset outranks the online state, as it does for the status picture in LookOf.
    if (device->postFactoryLockoutTime.isValid())
        return QStringLiteral("Resetting to factory settings");
    switch (device->onlineState) {
    case Device::kStateOnline:
    case Device::kStateFirstGeneration:
        return QStringLiteral("Online");
    case Device::kStateLiveConnectionClosed:
        return QStringLiteral("Connecting");
    case Device::kStateFirmwareTooOld:
        return QStringLiteral("Firmware too old");
    case Device::kStatePingDisabled:
        return QStringLiteral("Not searched for");
    case Device::kStateOffline:
        return QStringLiteral("Offline");
    case Device::kStateUnknown:
        return QStringLiteral("State unknown");
    default:
        return QString();
    }
}

namespace {

// Calendar parts from one time to another: a whole day or more apart.
bool DayOrMoreApart(const QDateTime &a, const QDateTime &b)
{
    const QDateTime early = a < b ? a : b;
    const QDateTime late = a < b ? b : a;
    // The times were put in order first, so a clock that is ahead counts like one that is behind.
    // From Monday 10:00, Tuesday 10:00 is a day apart and Tuesday 09:59 is not.
    return early.addDays(1) <= late;
}

// Fills the look in stages and returns as soon as one settles it, so each early return leaves the
// fields set up to that point. A row with isShow set is handed back to the list's own drawing.
void VersionLook(const CellInput &in, CellLook &look)
{
    Device *d = in.device;
    if (in.isShow) {
        look.painted = false;
        return;
    }
    look.drawText = true;
    look.text = in.cellText;
    // Leaving before setsTooltip is set means these controllers show their version plainly, with
    // neither an upgrade warning nor a tooltip.
    if (DeviceExtensions::IsMorvantis1(d) && dynamic_cast<Morvantis *>(d))
        return;
    look.setsTooltip = true;
    if (look.text.isEmpty()) {
        look.drawText = false;
        return;
    }
    if (!in.firmware)
        return;
    const AvailableFirmware &fw = *in.firmware;
    quint32 available = 0;
    QString message, version;
    // A device that passes both this test and the next one must be taken here; with the two
    // swapped it would be compared with fw.morvantis2.
    if (DeviceExtensions::IsMorvantis3(d)) {
        available = fw.morvantis3;
        version = fw.morvantis3Str;
        message = QStringLiteral("This Morvantis processor can be upgraded to firmware version ");
    } else if (DeviceExtensions::IsMorvantis2or3(d)) {
        available = fw.morvantis2;
        version = fw.morvantis2Str;
        message = QStringLiteral("This Morvantis processor can be upgraded to firmware version ");
    } else if (DeviceExtensions::IsVeyra(d)) {
        available = fw.veyra;
        version = fw.veyraStr;
        message = QStringLiteral("This Veyra touchscreen can be upgraded to firmware version ");
    } else if (DeviceExtensions::IsQuelbox(d)) {
        available = fw.node;
        version = fw.nodeStr;
        message = QStringLiteral("This Quelbox device can be upgraded to firmware version ");
    } else
        return;
    // The shown text is parsed back into a packed version. An equal version gives no warning, and
    // neither does an available version of 0, since no unsigned number is below it.
    if (StringConversions::VersionStringToUInt32(look.text) < available) {
        look.colour = kWarningColour;
        look.alpha = 255;
        look.tooltip = message + version;
    }
}

} // namespace

// Starts from the row's colour and lets the column's case override it, so RowColour has to run
// before the switch. Without a device, painted is false and the list draws the cell itself.
CellLook LookOf(const CellInput &in)
{
    CellLook look;
    Device *d = in.device;
    if (!d) {
        look.painted = false;
        return look;
    }
    RowColour(d, in.selected, look.colour, look.alpha);
    auto *controller = dynamic_cast<Morvantis *>(d);
    const bool unknown = dynamic_cast<UnknownDevice *>(d) != nullptr;
    // Full opacity is set along with the colour because an offline row starts at alpha 128, which
    // would leave the warning faint.
    const auto warn = [&look](int colour, const QString &tooltip) {
        look.colour = colour;
        look.alpha = 255;
        look.tooltip = tooltip;
    };
    using enum DeviceListColumn;
    switch (DeviceListColumn(in.id)) {
    case Status:
        // The state comes from the cell's text, so the picture matches the text the row holds,
        // while the factory reset is read from the device itself.
        look.picture = d->postFactoryLockoutTime.isValid()
            ? QStringLiteral("Validate_Bad")
            : StatusPicture(LeadingNumber(in.cellText), in.spinnerStep, in.dark);
        look.pictureShift = -6;
        look.pictureTop = 8;
        break;
    case Icon:
        look.picture = d->GetListIcon();
        look.pictureTop = 4;
        break;
    case Password:
        // The lock is drawn only for a Morvantis, although the cell text is "P" for any device
        // whose hasPassword is true.
        if (controller && controller->hasPassword && controller->hasPassword->value().toBool()) {
            look.picture = controller->httpUnlocked() ? QStringLiteral("Bullet_Unlock") : QStringLiteral("Bullet_Lock");
            look.pictureShift = -2;
            look.pictureTop = 8;
        }
        break;
    case Tag:
        if (d->tag >= 1)
            look.picture = d->GetTagIcon();
        look.pictureShift = -2;
        look.pictureTop = 10;
        break;
    case Name:
        look.drawText = true;
        look.text = in.cellText;
        look.setsTooltip = true;
        look.italic = unknown;
        if (controller && (controller->sdCardStatus() == 3 || controller->sdCardStatus() == 2)) {
            look.picture = QStringLiteral("Bullet_Exclamation");
            look.place = CellLook::Place::BeforeText;
            look.pictureTop = 9;
            look.tooltip = controller->sdCardStatus() == 3 ? QStringLiteral("There is no SD Card in this Morvantis")
                                                           : QStringLiteral("The SD Card in this Morvantis is not writable");
        }
        break;
    case IPAddress: {
        look.drawText = true;
        look.setsTooltip = true;
        // The address is fetched again because cellText holds an IPv4 address as one plain number,
        // not in its dotted form.
        look.text = AddressText(d);
        if (look.text == QLatin1String("0.0.0.0")) {
            look.colour = 40;
            look.alpha = 255;
            look.text = QStringLiteral("No IP Address");
        }
        // look.text may just have been replaced by "No IP Address", so the checks below work on
        // the address itself.
        const QString address = AddressText(d);
        if (address.startsWith(QLatin1String("169.254")) && (!controller || !controller->isWebSocketConnected()))
            warn(kWarningColour, QStringLiteral("This device is using a link-local address"));
        // Runs after the link-local check and overwrites its tooltip when both apply, so the
        // multicast message is the one shown.
        if (d->unicastSuccessCounter == 0 && d->IsConnected())
            warn(kWarningColour,
                 QStringLiteral("This device is not on a local subnet; using multicast for communication"));
        if (d->pingInterface == 1 || d->pingInterface == 2) {
            look.picture = d->pingInterface == 1 ? QStringLiteral("Interface_A") : QStringLiteral("Interface_B");
            look.place = CellLook::Place::AfterText;
            look.pictureTop = 11;
        }
        break;
    }
    case Gateway:
        look.drawText = true;
        look.setsTooltip = true;
        look.text = in.cellText;
        if (look.text == QLatin1String("0.0.0.0"))
            warn(kWarningColour,
                 QStringLiteral("This device has no Gateway address, preventing Internet access"));
        break;
    case Serial:
        look.drawText = true;
        look.setsTooltip = true;
        look.text = in.cellText;
        // A text such as "0" or one that starts with a letter counts as no serial number; "0012"
        // reads as 12 and is shown unchanged.
        if (look.text != QLatin1String(" ") && LeadingNumber(look.text) == 0) {
            warn(40, QStringLiteral("This device does not have a serial number"));
            look.text = unknown ? QStringLiteral("Unknown") : QStringLiteral("None");
        }
        break;
    case Model:
        look.drawText = true;
        look.setsTooltip = true;
        look.text = in.cellText;
        // The match is on the exact wording, so this warning depends on the text GetModelFromID
        // returns.
        if (look.text == QLatin1String("Unknown"))
            warn(40, QStringLiteral("This device is not reporting its model identification"));
        break;
    case Version:
        VersionLook(in, look);
        break;
    case DeviceTime: {
        look.setsTooltip = true;
        look.drawText = true;
        // A device that is not connected leaves the cell blank; "-" below is for a connected one
        // whose clock gives no valid time.
        if (!d->IsConnected())
            break;
        const QDateTime time = DeviceClock(d);
        if (!time.isValid()) {
            look.text = QStringLiteral("-");
            break;
        }
        const QLocale locale;
        look.text = locale.toString(time.date(), QLocale::ShortFormat) + u' '
            + locale.toString(time.time(), QLocale::ShortFormat);
        if (DayOrMoreApart(time, in.now))
            warn(kWarningColour,
                 QStringLiteral("The time on this device is more than 24 Hours from local time"));
        break;
    }
    // The order of the tests matters: a connected device shows "Now" whatever its stored time. The
    // others go by calendar date, so a device last seen at 23:50 shows "Yesterday" at 00:10, only
    // twenty minutes later.
    case LastSeen: {
        look.drawText = true;
        const QLocale locale;
        if (d->IsConnected())
            look.text = QStringLiteral("Now");
        else if (!d->lastSeen.isValid())
            look.text = QStringLiteral("Never");
        else if (d->lastSeen.date() == in.now.date())
            look.text = locale.toString(d->lastSeen.time(), QLocale::ShortFormat);
        else if (d->lastSeen.date() == in.now.addDays(-1).date())
            look.text = QStringLiteral("Yesterday");
        else
            look.text = locale.toString(d->lastSeen.date(), QLocale::ShortFormat);
        break;
    }
    // The remaining columns, such as Subnet, DHCP and MACAddress, show their cell text in the
    // row's colour without a check of their own.
    default:
        look.drawText = true;
        look.text = in.cellText;
        break;
    }
    return look;
}

} // namespace DeviceListCells
