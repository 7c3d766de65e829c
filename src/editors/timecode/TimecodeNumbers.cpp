#include "editors/timecode/TimecodeNumbers.h"

#include <QStringList>
#include <algorithm>

namespace TimecodeNumbers {

quint32 ResIDToTimecode(qint64 number)
{
    const qint64 frames = number % 100;
    const qint64 seconds = (number / 100) % 100;
    const qint64 minutes = (number / 10000) % 100;
    const qint64 hours = number / 1000000;
    return quint32((quint64(hours) << 24) + (quint64(minutes) << 16) + (quint64(seconds) << 8) + quint64(frames));
}

qint64 TimecodeToResID(quint32 timecode)
{
    const qint64 hours = (timecode >> 24) & 0xFF;
    const qint64 minutes = (timecode >> 16) & 0xFF;
    const qint64 seconds = (timecode >> 8) & 0xFF;
    const qint64 frames = timecode & 0xFF;
    return hours * 1000000 + minutes * 10000 + seconds * 100 + frames;
}

QString NumberText(qint64 number)
{
    // The picture "00\:00\:00\:00": the hours take what the six last digits leave.
    const QChar zero(u'0');
    return QStringLiteral("%1:%2:%3:%4")
        .arg(number / 1000000, 2, 10, zero)
        .arg((number / 10000) % 100, 2, 10, zero)
        .arg((number / 100) % 100, 2, 10, zero)
        .arg(number % 100, 2, 10, zero);
}

std::optional<qint64> NumberOfText(const QString &text)
{
    const QStringList fields = text.trimmed().split(QLatin1Char(':'));
    if (fields.size() != 1 && fields.size() != 4)
        return std::nullopt;
    qint64 number = 0;
    for (qsizetype at = 0; at < fields.size(); ++at) {
        const QString &field = fields.at(at);
        const bool digits = !field.isEmpty() && std::all_of(field.begin(), field.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        if (!digits || (at > 0 && field.size() > 2) || field.size() > 12)
            return std::nullopt;
        number = (fields.size() == 1 ? 0 : number * 100) + field.toLongLong();
    }
    return number;
}

} // namespace TimecodeNumbers
