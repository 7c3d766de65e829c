#include "pickers/dates/HourlySchedule.h"

#include "common/text/StringConversions.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace HourlySchedule {

namespace {

// The decimal number at the start of a text (a point as separator), 0 when none.
double LeadingNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0.0;
}

} // namespace

QString DisplayText(const QList<qint16> &schedule)
{
    QStringList texts;
    for (const qint16 entry : schedule)
        texts << StringConversions::SecondsToHourlyTime(entry);
    return texts.join(QStringLiteral(", "));
}

qint64 CellValue(const QString &text, bool *alert)
{
    *alert = false;
    const QStringList parts = text.split(QLatin1Char(':'));
    double value = 0;
    if (parts.size() == 1)
        value = LeadingNumber(parts[0]) * 60.0;
    else if (parts.size() == 2)
        value = LeadingNumber(parts[0]) * 60.0 + LeadingNumber(parts[1]);
    else
        *alert = true;
    value = std::trunc(value);
    if (value > 3599) {
        *alert = true;
        return 3599;
    }
    // A typed minus sign: a time before the hour is none of its moments.
    if (value < 0) {
        *alert = true;
        return 0;
    }
    return qint64(value);
}

bool RowValue(const QString &text, qint16 *value)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() != 2)
        return false;
    *value = qint16(qint64(std::trunc(LeadingNumber(parts[0]) * 60.0 + LeadingNumber(parts[1]))));
    return true;
}

} // namespace HourlySchedule
