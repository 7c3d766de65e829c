#include "device/ReplyField.h"

#include "common/LocalTime.h"
#include "common/text/StringConversions.h"
#include "common/values/Variant.h"
#include "device/values/ValueController.h"

#include <QDateTime>
#include <QMetaType>

#include <algorithm>

namespace ReplyField {

QVariant Text(const QStringList &fields, qint64 index)
{
    if (index < 0 || index >= fields.size())
        return {};
    return fields[index];
}

QVariant Filled(const QStringList &fields, qint64 index)
{
    const QVariant text = Text(fields, index);
    return Variant::IsNil(text) || text.toString().isEmpty() ? QVariant() : text;
}

// The field's text without the blanks or line end around it, which are no
// part of an address, a flag or a number (a reply by address may end in a
// line feed); nil when absent.
QVariant Trimmed(const QStringList &fields, qint64 index)
{
    const QVariant text = Text(fields, index);
    return Variant::IsNil(text) ? text : QVariant(text.toString().trimmed());
}

QVariant Address(const QStringList &fields, qint64 index)
{
    const QVariant text = Trimmed(fields, index);
    return !Variant::IsNil(text) && ValueController::ValidateIPAddress(text) ? text : QVariant();
}

QVariant Flag(const QStringList &fields, qint64 index, const QString &onText, const QString &offText)
{
    const QVariant text = Trimmed(fields, index);
    if (Variant::IsNil(text))
        return {};
    const QString given = text.toString();
    if (given.compare(onText, Qt::CaseInsensitive) == 0)
        return true;
    if (given.compare(offText, Qt::CaseInsensitive) == 0)
        return false;
    return {};
}

QVariant NumberText(QStringView text, qint64 low, qint64 high)
{
    // Eighteen digits always fit in 64 bits; longer is out of every range here.
    if (text.isEmpty() || text.size() > 18)
        return {};
    qint64 number = 0;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9')
            return {};
        number = number * 10 + (character.unicode() - u'0');
    }
    if (number < low || number > high)
        return {};
    return number;
}

QVariant Number(const QStringList &fields, qint64 index, qint64 low, qint64 high)
{
    const QVariant text = Trimmed(fields, index);
    return Variant::IsNil(text) ? QVariant() : NumberText(text.toString(), low, high);
}

QVariant Version(const QStringList &fields, qint64 index)
{
    const QVariant text = Trimmed(fields, index);
    if (Variant::IsNil(text))
        return {};
    const QString given = text.toString();
    const QList<QStringView> parts = QStringView(given).split(u'.');
    if (parts.size() > 3)
        return {};
    for (qsizetype at = 0; at < parts.size(); ++at) {
        QStringView number = parts[at];
        if (at == 2) {
            // The kind letter and its build number end the third part.
            const auto letter = std::find_if(number.begin(), number.end(),
                                             [](QChar c) { return QStringView(u"dabDAB").contains(c); });
            if (letter != number.end()) {
                const qsizetype kind = letter - number.begin();
                if (Variant::IsNil(NumberText(number.mid(kind + 1), 0, 4095)))
                    return {};
                number = number.left(kind);
            }
        }
        if (Variant::IsNil(NumberText(number, 0, 63)))
            return {};
    }
    return quint32(StringConversions::VersionStringToUInt32(given));
}

QVariant Word(const QStringList &fields, qint64 index)
{
    const QVariant text = Trimmed(fields, index);
    if (Variant::IsNil(text))
        return {};
    const QString word = text.toString();
    if (word.isEmpty() || std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isSpace(); }))
        return {};
    return word;
}

QVariant HostText(QStringView text)
{
    const QVariant host = text.trimmed().toString();
    return ValueController::ValidateIPOrFQDN(host) ? host : QVariant();
}

QList<QStringView> Words(QStringView text)
{
    QList<QStringView> words;
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && text[at].isSpace())
            ++at;
        const qsizetype start = at;
        while (at < text.size() && !text[at].isSpace())
            ++at;
        if (at > start)
            words.append(text.mid(start, at - start));
    }
    return words;
}

namespace {

// Three numbers split by the separator, each in its range; false when the
// text is no such three.
bool Three(QStringView text, QChar separator, const qint64 (&ranges)[3][2], qint64 (&numbers)[3])
{
    qsizetype start = 0;
    for (int part = 0; part < 3; ++part) {
        qsizetype end = text.indexOf(separator, start);
        if ((end < 0) != (part == 2))
            return false;
        if (end < 0)
            end = text.size();
        const QVariant number = NumberText(text.mid(start, end - start), ranges[part][0], ranges[part][1]);
        if (Variant::IsNil(number))
            return false;
        numbers[part] = number.toLongLong();
        start = end + 1;
    }
    return true;
}

} // namespace

QVariant ClockText(QStringView text)
{
    const QList<QStringView> parts = Words(text);
    qint64 date[3];
    qint64 clock[3];
    QDate calendarDate;
    QTime timeOfDay;
    if (parts.size() == 3 && parts[0].indexOf(u'/', 1) >= 0) {
        // month/day/year hour:minute:second and the marker, on the 12-hour clock
        if (!Three(parts[0], u'/', { { 1, 12 }, { 1, 31 }, { 0, 9999 } }, date)
            || !Three(parts[1], u':', { { 1, 12 }, { 0, 59 }, { 0, 59 } }, clock))
            return {};
        const bool pm = parts[2].compare(u"PM", Qt::CaseInsensitive) == 0;
        if (!pm && parts[2].compare(u"AM", Qt::CaseInsensitive) != 0)
            return {};
        qint64 year = date[2];
        if (year < 70)
            year += 2000;
        else if (year <= 99)
            year += 1900;
        const qint64 hour = clock[0] % 12 + (pm ? 12 : 0);
        calendarDate = QDate(int(year), int(date[0]), int(date[1]));
        timeOfDay = QTime(int(hour), int(clock[1]), int(clock[2]));
    } else if (parts.size() == 2 && parts[0].size() == 10 && parts[1].size() == 8) {
        // yyyy-MM-dd HH:mm:ss
        if (!Three(parts[0], u'-', { { 1, 9999 }, { 1, 12 }, { 1, 31 } }, date)
            || !Three(parts[1], u':', { { 0, 23 }, { 0, 59 }, { 0, 59 } }, clock))
            return {};
        calendarDate = QDate(int(date[0]), int(date[1]), int(date[2]));
        timeOfDay = QTime(int(clock[0]), int(clock[1]), int(clock[2]));
    } else {
        return {};
    }
    if (!calendarDate.isValid() || !timeOfDay.isValid())
        return {};
    const QDateTime result = LocalTime::FromLocalClock(calendarDate, timeOfDay);
    return result.isValid() ? QVariant(result) : QVariant();
}

QVariant Clock(const QStringList &fields, qint64 index)
{
    const QVariant text = Text(fields, index);
    return Variant::IsNil(text) ? QVariant() : ClockText(text.toString());
}

std::optional<TimeInformation> ReadTimeInformation(const QByteArray &reply)
{
    const QStringList fields = QString::fromUtf8(reply).split(QLatin1Char('|'));
    if (fields.size() < 2)
        return std::nullopt;
    return TimeInformation { fields[0], Word(fields, 1) };
}

bool Store(ValueController &controller, const QVariant &reading)
{
    const QVariant before = controller.value();
    if (Variant::IsNil(reading)) {
        if (Variant::IsNil(before))
            return false;
        controller.forgetValue();
        return true;
    }
    bool changed = Variant::IsNil(before);
    if (!changed) {
        if (reading.metaType().id() == QMetaType::QString)
            changed = Variant::ToString(before).compare(reading.toString(), Qt::CaseInsensitive) != 0;
        else
            changed = !Variant::Equals(before, reading);
    }
    controller.setValue(reading);
    return changed;
}

} // namespace ReplyField
