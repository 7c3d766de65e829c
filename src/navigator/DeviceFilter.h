// The navigator's filters without their controls: the state the side bar
// sets, the rule that hides a device, the counts beside the options and the
// last-seen intervals. The window fills a Facts record per device once per
// rebuild and hands the records here.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class Device;

namespace DeviceFilter {

// Bits of the type filter; 4 is never used.
enum TypeBit : qint64 {
    kTypeMorvantis = 1,
    kTypeNode = 2,
    kTypeTouchscreen = 8,
    kTypeUnknown = 16,
};
enum ConnectedBit : qint64 { kConnected = 1, kNotConnected = 2 };
enum RemoteBit : qint64 { kLocal = 1, kRemote = 2 };

// The category a recount leaves alone, the one the user just widened.
enum Category : qint64 {
    kCountAll = -1,
    kCategoryType = 1,
    kCategoryTag = 2,
    kCategoryConnection = 3,
    kCategoryGroup = 4,
};

enum class Kind { Morvantis, Node, Touchscreen, Unknown, Other };

// What the filter reads of one device.
struct Facts
{
    Kind kind = Kind::Other;
    QString name;   // the device-side name
    QString ip;     // the dotted address
    QString serial;
    QString mac;
    qint64 tag = 0;
    bool connected = false;
    QDateTime lastSeen; // invalid: never seen
};
Facts FactsOf(Device &device);

struct State
{
    qint64 type = 0;
    qint64 tag = 0;
    qint64 connected = 0;
    qint64 remote = 0;
    QString group; // checked group names joined by ","
    QString search;
    qint64 lastSeen = 0; // identifier of the last-seen choice
    // Names of the checked group rows, in row order.
    QStringList checkedGroups;
};

// ---- Last seen
// A calendar interval: months through QDateTime::addMonths, so "1 Month"
// from 31 January ends on the last day of February.
struct CalendarInterval
{
    int months = 0;
    int days = 0;
    int hours = 0;
};
// Months, then days on the calendar, then hours as elapsed time. A date in
// the system's zone is stepped on the local clock (Qt::LocalTime).
QDateTime AddCalendarInterval(const QDateTime &start, const CalendarInterval &interval);
// The lines of the last-seen menu: "0|Any", "-", "1|1 Hour" ... "7|6 Months".
QStringList LastSeenMenuLines();
// The window of a choice; an identifier above 7 adds nothing.
CalendarInterval LastSeenInterval(qint64 identifier);
// True when the choice does not hide a device seen at lastSeen.
bool PassesLastSeen(const QDateTime &lastSeen, qint64 identifier, const QDateTime &now);
// The last-seen timer's period for a choice: 0 off, else milliseconds.
int LastSeenTimerPeriod(qint64 identifier);

// ---- The predicate
// True when the device is hidden. groups: the group lines.
bool IsHidden(const Facts &device, const State &state, const QStringList &groups, const QDateTime &now);

// ---- Options
int CountOptions(qint64 mask);
int CountNames(const QString &joined);
// The Clear Filters button: every filter but the search text.
bool ClearEnabled(const State &state);
qint64 TagBit(qint64 tag); // 0 for a tag outside 1 to 7

struct Counts
{
    qint64 morvantis = 0;
    qint64 node = 0;
    qint64 touchscreen = 0;
    qint64 unknown = 0;
    qint64 connected = 0;
    qint64 notConnected = 0;
    std::array<qint64, 7> tags {};
    QList<qint64> groups; // one per group line
};
// Counts over the visible devices.
Counts Count(const QList<Facts> &visible, const QStringList &groups);
// The same, with the groups' members already indexed (DeviceGroups::memberIndex).
Counts Count(const QList<Facts> &visible, qsizetype groupCount, const QHash<QString, QList<qsizetype>> &memberIndex);
// The connection counts come from every device within the last-seen choice
// while no type, tag, local/remote or group filter is set.
bool CountsConnectionOverAll(const State &state);
void CountConnectionOverAll(Counts &counts, const QList<Facts> &all, qint64 lastSeen, const QDateTime &now);
QString CountText(qint64 count); // "(n)"

} // namespace DeviceFilter
