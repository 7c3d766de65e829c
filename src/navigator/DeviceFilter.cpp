/*
 * Decides which devices the navigator hides and counts the ones behind each filter option. FactsOf
 * copies what is needed out of a device, and the other functions work on those records and a
 * State, without touching the device again. IsHidden applies the filters one after the other, with
 * PassesLastSeen as its last test. Count tallies the devices that remain, and
 * CountConnectionOverAll may then replace the two connection counts.
 */
#include "navigator/DeviceFilter.h"

#include "common/LocalTime.h"
#include "common/text/StringExtensions.h"
#include "common/values/Variant.h"
#include "device/Device.h"
#include "device/Touchscreen.h"
#include "device/UnknownDevice.h"
#include "device/controller/Morvantis.h"
#include "device/node/Node.h"
#include "device/values/ValueController.h"
#include "navigator/DeviceGroups.h"

#include <bit>

namespace DeviceFilter {

namespace {

// An empty slot reads as empty text, so a device without that value can still be searched and
// compared.
QString ValueText(const ValueControllerSlot &controller)
{
    return controller ? Variant::ToString(controller->lastReadValue()) : QString();
}

// Kind::Other has no bit, and IsHidden takes the 0 to mean that the type filter does not apply.
qint64 KindBit(Kind kind)
{
    switch (kind) {
    case Kind::Morvantis: return kTypeMorvantis;
    case Kind::Node: return kTypeNode;
    case Kind::Touchscreen: return kTypeTouchscreen;
    case Kind::Unknown: return kTypeUnknown;
    case Kind::Other: break;
    }
    return 0;
}

} // namespace

// The first cast that succeeds decides the kind; a device that matches none keeps Kind::Other from
// the record's default.
Facts FactsOf(Device &device)
{
    Facts facts;
    if (qobject_cast<Morvantis *>(&device))
        facts.kind = Kind::Morvantis;
    else if (qobject_cast<Node *>(&device))
        facts.kind = Kind::Node;
    else if (qobject_cast<Touchscreen *>(&device))
        facts.kind = Kind::Touchscreen;
    else if (qobject_cast<UnknownDevice *>(&device))
        facts.kind = Kind::Unknown;
    facts.name = ValueText(device.deviceName);
    facts.ip = ValueText(device.ipAddress);
    facts.serial = device.serial;
    facts.mac = device.macAddress;
    facts.tag = device.tag;
    facts.connected = device.IsConnected();
    facts.lastSeen = device.lastSeen;
    return facts;
}

QDateTime AddCalendarInterval(const QDateTime &start, const CalendarInterval &interval)
{
    // A date in the system's zone (as the device list reads them) steps on
    // the local clock, as a device heard from does and as the list was read
    // before: the zone moves a clock time the change of the clock skips, and
    // on a change day past the zone file's rows gives the offset before the
    // change for the hours after it.
    QDateTime end = start.timeSpec() == Qt::TimeZone && start.timeZone() == LocalTime::SystemZone()
        ? start.toLocalTime()
        : start;
    // Months go before days, and the order matters: 30 January 2023 plus one month and one day is
    // 28 February and then 1 March, while days first would end on 28 February.
    if (interval.months != 0)
        end = end.addMonths(interval.months);
    if (interval.days != 0)
        end = end.addDays(interval.days);
    if (interval.hours != 0)
        end = end.addSecs(qint64(interval.hours) * 3600);
    return end;
}

// The number before each bar is the identifier that LastSeenInterval and LastSeenTimerPeriod
// switch on, so the three must change together.
QStringList LastSeenMenuLines()
{
    return {QStringLiteral("0|Any"),    QStringLiteral("-"),        QStringLiteral("1|1 Hour"),
            QStringLiteral("2|1 Day"),  QStringLiteral("3|3 Days"), QStringLiteral("4|1 Week"),
            QStringLiteral("5|2 Weeks"), QStringLiteral("6|1 Month"), QStringLiteral("7|6 Months")};
}

CalendarInterval LastSeenInterval(qint64 identifier)
{
    switch (identifier) {
    case 1: return {0, 0, 1};
    case 2: return {0, 1, 0};
    case 3: return {0, 3, 0};
    case 4: return {0, 7, 0};
    case 5: return {0, 14, 0};
    case 6: return {1, 0, 0};
    case 7: return {6, 0, 0};
    default: return {};
    }
}

bool PassesLastSeen(const QDateTime &lastSeen, qint64 identifier, const QDateTime &now)
{
    if (identifier <= 0)
        return true;
    if (!lastSeen.isValid())
        return false;
    const CalendarInterval interval = LastSeenInterval(identifier);
    // Hours are absolute time: plain milliseconds, without the local-time
    // arithmetic that a rebuild would pay for every device.
    if (interval.months == 0 && interval.days == 0)
        return lastSeen.toMSecsSinceEpoch() + qint64(interval.hours) * 3600000 >= now.toMSecsSinceEpoch();
    return AddCalendarInterval(lastSeen, interval) >= now;
}

// The shorter the window, the shorter the period: one second for the hour, one minute for the day
// and one hour for every longer choice.
int LastSeenTimerPeriod(qint64 identifier)
{
    if (identifier <= 0)
        return 0;
    return identifier == 1 ? 1000 : identifier == 2 ? 60000 : 3600000;
}

// The filters are joined by "and": the first one that fails hides the device. A mask of 0 means no
// filter, not that nothing is allowed.
bool IsHidden(const Facts &device, const State &state, const QStringList &groups, const QDateTime &now)
{
    if (!state.search.isEmpty()) {
        if (!device.name.contains(state.search, Qt::CaseInsensitive)
            && !device.ip.contains(state.search, Qt::CaseInsensitive)
            && !device.serial.contains(state.search, Qt::CaseInsensitive))
            return true;
    }
    // All bits set stands in for an unset filter, so one test serves both cases. Type 3 keeps
    // Morvantis (1) and Node (2) and hides Touchscreen (8).
    const qint64 types = state.type == 0 ? ~qint64(0) : state.type;
    const qint64 kindBit = KindBit(device.kind);
    if (kindBit != 0 && (types & kindBit) == 0)
        return true;
    if (state.tag != 0) {
        // Unlike a kind without a bit, a device without a valid tag is hidden as soon as any tag
        // is chosen.
        const qint64 bit = TagBit(device.tag);
        if (bit == 0 || (state.tag & bit) == 0)
            return true;
    }
    const qint64 connected = state.connected == 0 ? ~qint64(0) : state.connected;
    if ((connected & (device.connected ? kConnected : kNotConnected)) == 0)
        return true;
    // A device must belong to every checked group, not just to one of them. A checked name that
    // matches no group line hides nothing.
    for (const QString &name : state.checkedGroups) {
        for (const QString &line : groups) {
            if (DeviceGroups::NameOf(line).compare(name, Qt::CaseInsensitive) == 0
                && !DeviceGroups::IsMember(device.mac, line))
                return true;
        }
    }
    return !PassesLastSeen(device.lastSeen, state.lastSeen, now);
}

int CountOptions(qint64 mask)
{
    // std::popcount takes only unsigned types, hence the cast. Mask 11 is 8 + 2 + 1 and counts 3.
    return std::popcount(quint64(mask));
}

// Counts separators plus one, so "A,B" gives 2; the empty text needs its own case, as it would
// otherwise give 1.
int CountNames(const QString &joined)
{
    return joined.isEmpty() ? 0 : int(joined.count(QLatin1Char(',')) + 1);
}

bool ClearEnabled(const State &state)
{
    return state.type != 0 || state.tag != 0 || state.connected != 0 || !state.group.isEmpty()
           || state.remote != 0 || state.lastSeen != 0;
}

// Tags start at 1 and bits at 0: tag 3 gives 4. The range check also keeps the shift from being
// negative.
qint64 TagBit(qint64 tag)
{
    return tag >= 1 && tag <= 7 ? qint64(1) << (tag - 1) : 0;
}

Counts Count(const QList<Facts> &visible, const QStringList &groups)
{
    return Count(visible, groups.size(), DeviceGroups::IndexMembers(groups));
}

// Each position in groupsOf must be below groupCount, because it is used unchecked as an index
// into counts.groups. Both must therefore come from the same group lines.
Counts Count(const QList<Facts> &visible, qsizetype groupCount, const QHash<QString, QList<qsizetype>> &groupsOf)
{
    Counts counts;
    counts.groups.fill(0, groupCount);
    // One look-up per device, so the count grows with devices plus members,
    // not with devices times groups.
    for (const Facts &device : visible) {
        switch (device.kind) {
        case Kind::Morvantis: ++counts.morvantis; break;
        case Kind::Node: ++counts.node; break;
        case Kind::Touchscreen: ++counts.touchscreen; break;
        case Kind::Unknown: ++counts.unknown; break;
        case Kind::Other: break;
        }
        // The conditional yields the chosen counter itself, so the increment lands in counts.
        ++(device.connected ? counts.connected : counts.notConnected);
        if (device.tag >= 1 && device.tag <= 7)
            ++counts.tags[size_t(device.tag - 1)];
        // A device without a MAC address can be in no group, but it has already been counted by
        // kind, connection and tag.
        if (device.mac.isEmpty())
            continue;
        // The key is folded just as IndexMembers folds its fields; otherwise addresses that differ
        // only in case would be missed.
        const auto found = groupsOf.constFind(StringExtensions::FoldCase(device.mac));
        if (found == groupsOf.cend())
            continue;
        for (const qsizetype g : *found)
            ++counts.groups[g];
    }
    return counts;
}

// A connection, last-seen or search choice does not matter here and leaves the wider count in use.
bool CountsConnectionOverAll(const State &state)
{
    return state.type == 0 && state.tag == 0 && state.remote == 0 && state.group.isEmpty();
}

// Starts the two connection counts afresh and leaves the others alone, so it has to run after
// Count, whose result would otherwise overwrite it.
void CountConnectionOverAll(Counts &counts, const QList<Facts> &all, qint64 lastSeen, const QDateTime &now)
{
    counts.connected = 0;
    counts.notConnected = 0;
    for (const Facts &device : all) {
        if (PassesLastSeen(device.lastSeen, lastSeen, now))
            ++(device.connected ? counts.connected : counts.notConnected);
    }
}

QString CountText(qint64 count)
{
    return QLatin1Char('(') + QString::number(count) + QLatin1Char(')');
}

} // namespace DeviceFilter
