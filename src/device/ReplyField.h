// The reading of one field of a device's reply (a discovery reply, of either
// generation and by address, or a part of the time information): its value,
// or nil, "not read", when the reply does not give it readably: the field
// absent (the reply ends before it), empty, unparsable, or a value outside
// what the setting can hold. Never a default: a field not read reaches the
// value model as not known (Store), and a request that carries it then sends
// nothing and names it (ValueController::UnknownAmong).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class ValueController;

namespace ReplyField {

// The field's text as given, empty included; nil when absent.
QVariant Text(const QStringList &fields, qint64 index);
// The field's text; nil when absent or empty.
QVariant Filled(const QStringList &fields, qint64 index);
// Blanks and line ends around the text are no part of what the readers
// below read.
// A dotted IPv4 address (ValueController::ValidateIPAddress); nil for
// anything else.
QVariant Address(const QStringList &fields, qint64 index);
// true for onText, false for offText, letter case ignored; nil for any
// other text ("yes", "maybe", empty).
QVariant Flag(const QStringList &fields, qint64 index, const QString &onText, const QString &offText);
// A whole number of decimal digits from low to high, as a signed 64-bit
// integer; nil for anything else ("x", "2a", "-1", a sign or blank).
QVariant Number(const QStringList &fields, qint64 index, qint64 low, qint64 high);
// The same reading of a text that is part of a field.
QVariant NumberText(QStringView text, qint64 low, qint64 high);
// A firmware version as the packed version holds it (StringConversions::
// VersionStringToUInt32), as a 32-bit unsigned number: one to three whole
// numbers of 0 to 63 between points, the third one's kind letter (d, a or
// b) and build number of 0 to 4095 after it ("5.2.0", "20.36.0d1"); nil
// for anything else ("x.y", "5.2.0x", "5..0", "64.0.0").
QVariant Version(const QStringList &fields, qint64 index);
// The field's one word (a time zone's name): nil when absent, empty, or
// when a blank stands inside it.
QVariant Word(const QStringList &fields, qint64 index);
// A host name or dotted IPv4 address (ValueController::ValidateIPOrFQDN);
// nil for anything else.
QVariant HostText(QStringView text);
// A clock on the device's local clock, as a QDateTime: "month/day/year
// hour:minute:second AM" (or "PM"; the hour 1 to 12; a year below 70 in
// the 2000s, 70 to 99 in the 1900s), or "yyyy-MM-dd HH:mm:ss". Each number
// whole digits in its range, the date one the calendar has, the marker AM
// or PM; nil for anything else ("01/03/x", "07:3x:00", "ZZ", a part
// missing or one too many).
QVariant Clock(const QStringList &fields, qint64 index);
QVariant ClockText(QStringView text);

// The words of a text, split at blanks, tabs and line ends, none empty.
QList<QStringView> Words(QStringView text);

// A controller's time information (get.cgi?req=ti): its NTP source list
// as given, and its time zone's name as a Word; "|" between, any further
// fields passed over. The list is whole only where the "|" follows it: an
// answer cut before is none (nullopt).
struct TimeInformation
{
    QString sources;
    QVariant zone;
};
std::optional<TimeInformation> ReadTimeInformation(const QByteArray &reply);

// The reading written as the controller's device value: nil makes it not
// known (forgetValue), a pending edit staying. True when the device value
// changed (texts compared without regard to letter case).
bool Store(ValueController &controller, const QVariant &reading);

} // namespace ReplyField
